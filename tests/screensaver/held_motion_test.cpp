// The show's pictures move while they hold: the settings line that asks for it, frames that
// follow the framing on every monitor in step, the next transition starting from the last
// frame, the pace on battery, a monitor too slow to keep up, and a close that stops it all.

#include "screensaver/show/motion_choice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "graphics/canvas.h"
#include "platform/application.h"
#include "platform/system_values.h"
#include "screensaver/forms/preview_window.h"
#include "screensaver/forms/show_window.h"
#include "tests/screensaver/windows_fixture.h"
#include "transition/view/held_motion.h"
#include "transition/view/motion_pace.h"

namespace {

using graphics::Bitmap;
using transition::Framing;
using namespace windows_test;

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// Waves of about 24 pixels: a shift of a pixel or two shows, and scaling loses little.
Bitmap Waves(int width = kWidth, int height = kHeight) {
  Bitmap bitmap(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      bitmap.SetPixel(x, y, {static_cast<std::uint8_t>(128 + 100 * std::sin(2 * std::numbers::pi * x / 24)),
                             static_cast<std::uint8_t>(128 + 100 * std::sin(2 * std::numbers::pi * y / 24)), 128});
    }
  }
  return bitmap;
}

// The root mean square of the colour differences between two bitmaps of one size.
double Rmse(const Bitmap& a, const Bitmap& b, const std::function<bool(int, int)>& counted = {}) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return HUGE_VAL;
  double sum = 0;
  int count = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      if (counted && !counted(x, y)) continue;
      const graphics::Color p = a.Pixel(x, y), q = b.Pixel(x, y);
      sum += std::pow(p.Red - q.Red, 2) + std::pow(p.Green - q.Green, 2) + std::pow(p.Blue - q.Blue, 2);
      count += 3;
    }
  }
  return count ? std::sqrt(sum / count) : 0;
}

// The picture cut to a framing and scaled into an area of the given size, the plain way.
Bitmap Framed(const Bitmap& picture, const Framing& framing, int width, int height) {
  Bitmap crop(static_cast<int>(std::lround(framing.Width)), static_cast<int>(std::lround(framing.Height)));
  graphics::Canvas(crop).Draw(-static_cast<int>(std::lround(framing.Left)), -static_cast<int>(std::lround(framing.Top)),
                              picture);
  Bitmap shown(width, height);
  graphics::Canvas(shown).SmoothStretchDraw({0, 0, width, height}, crop);
  return shown;
}

struct Drawn {
  const transition::TTransitionView* View;
  Framing At;
  std::uint32_t Tick;
};

class MotionShow : public ::testing::Test, protected Machine {
 public:
  // A show of the waves and then a red picture, each held for holdSeconds, with the motion
  // line given (none: the line missing).
  // keys: the keys line, none to leave it out.
  void CarryShow(std::optional<std::string> motion, const std::string& holdSeconds = "20",
                 std::optional<std::string> keys = std::nullopt) {
    std::vector<std::string> settings = Settings();
    settings.insert(settings.end(), {"0", "0"});  // every monitor, from the first picture
    if (motion) settings.push_back(*motion);
    if (keys) {
      // One picture at a time, the bands the background colour, no captions.
      settings.resize(static_cast<std::size_t>(screensaver::saver_dat::Keys.Line), "0");
      settings.back() = *keys;
    }
    CarrySettings(settings);
    CarryRecords({{"100", holdSeconds, "Swap"}, {"10", holdSeconds, "Expand from bottom"}});
    CarryBitmap("1.bmp", Waves());
    CarryBitmap("2.bmp", test_support::Filled(kWidth, kHeight, {255, 0, 0}));
    WriteFileList();
  }
  void Start() {
    Application.Initialize();
    Application.CreateForm(Saver);
    Saver->ShowView->SetThreaded(false);
    Application.Run();
    if (transition::HeldMotion* motion = Saver->Motion()) {
      motion->OnFrameDrawn = [this](const transition::TTransitionView& view, const Framing& framing, std::uint32_t tick) {
        Frames.push_back({&view, framing, tick});
        if (FrameCost) Desktop.TestClock().Advance(FrameCost);
      };
    }
    Desktop.PaintMarkedWindows();
  }
  const Bitmap& Painted() const { return Saver->ShowView->PaintBuffer(); }

  platform::TApplication Application{Desktop};
  screensaver::TSaver* Saver = nullptr;
  std::vector<Drawn> Frames;
  // How long the clock moves while a frame is drawn: a slow machine.
  std::uint32_t FrameCost = 0;
};

TEST_F(MotionShow, TheMotionLineChoosesStillGentleOrLivelyAndAnythingElseIsStill) {
  const struct {
    std::optional<std::string> Line;
    double MaxZoom;  // 0: no motion
  } cases[] = {{std::nullopt, 0}, {"0", 0}, {"1", 1.2}, {"2", 1.3}, {"7", 0}, {"gentle", 0}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Line.value_or("missing"));
    platform::TStringList lines;
    for (const std::string& line : Settings()) lines.Add(line);
    lines.Add("0");
    lines.Add("0");
    if (row.Line) lines.Add(*row.Line);
    platform::TApplication application(Desktop);
    const auto motion = screensaver::MotionForChoice(application, Read(lines, screensaver::saver_dat::Motion));
    EXPECT_EQ(motion ? motion->Style().MaxZoom : 0, row.MaxZoom);
  }
}

TEST_F(MotionShow, AStillShowDrawsAsBefore) {
  CarryShow(std::nullopt);
  Start();
  EXPECT_EQ(Saver->Motion(), nullptr);
  EXPECT_FALSE(Saver->ShowView->OnDrawHeld);
  const Bitmap first = Painted().Clone();
  Desktop.ElapseTimers(5000);
  EXPECT_TRUE(System().TimerPeriods().empty()) << "the system's timers left as they are";
  Desktop.PaintMarkedWindows();
  EXPECT_EQ(Rmse(Painted(), first), 0);
}

TEST_F(MotionShow, TheHeldPictureMovesAsItsFramingSaysAndStopsWhenItsMotionEnds) {
  CarryShow("1", "0");
  Start();
  transition::HeldMotion& motion = *Saver->Motion();
  EXPECT_EQ(motion.FrameRate(), 60u) << "the display refreshes 60 times a second";
  const Bitmap waves = Waves();

  Desktop.ElapseTimers(1000);
  ASSERT_TRUE(motion.Plan().Moves());
  ASSERT_FALSE(Frames.empty());
  EXPECT_NEAR(static_cast<double>(Frames.size()), 60, 3) << "a frame every 16 ms";
  EXPECT_EQ(System().TimerPeriods(), std::vector<std::uint32_t>{1}) << "the system's timers kept fine while it moves";
  const Bitmap early = Painted().Clone();
  // The plain reference cuts at whole pixels, the motion between them: they differ a little.
  EXPECT_LT(Rmse(early, Framed(waves, Frames.back().At, 160, 120)), 8);

  Desktop.ElapseTimers(5000);
  const Bitmap later = Painted().Clone();
  EXPECT_GT(Rmse(later, early), 20) << "the picture has moved";
  EXPECT_LT(Rmse(later, Framed(waves, Frames.back().At, 160, 120)), 8);

  // Held for good, the motion takes the shortest time the speed limit allows; then no frame
  // is drawn any more.
  ASSERT_GT(motion.Plan().Seconds, 6);
  Desktop.ElapseTimers(static_cast<std::uint32_t>(motion.Plan().Seconds * 1000) - 6000 + 100);
  const std::size_t drawn = Frames.size();
  Desktop.ElapseTimers(1000);
  EXPECT_EQ(Frames.size(), drawn);
  EXPECT_TRUE(System().TimerPeriods().empty()) << "and coarse again once it stands still";
  EXPECT_TRUE(Saver->ShowView->Visible());
}

TEST_F(MotionShow, TheNextTransitionStartsFromTheFrameLastShown) {
  CarryShow("1", "8");
  Start();
  std::optional<Bitmap> lastFrame, firstStep;
  Saver->Motion()->OnFrameDrawn = [&](const transition::TTransitionView&, const Framing&, std::uint32_t) {
    lastFrame = Painted().Clone();
  };
  const auto stepped = Saver->ShowView->OnProgress;
  Saver->ShowView->OnProgress = [&](platform::TObject& sender) {
    if (!firstStep) firstStep = Painted().Clone();
    stepped(sender);
  };
  Desktop.ElapseTimers(8000);
  ASSERT_TRUE(lastFrame && firstStep);
  ASSERT_EQ(Saver->Slides().PicIndex(), 1);

  // Where the red picture has not come in yet, the first step shows the last motion frame,
  // not the picture as it stood still.
  const auto old = [&](int x, int y) { return !(firstStep->Pixel(x, y) == graphics::Color{255, 0, 0}); };
  int oldPixels = 0;
  for (int y = 0; y < 120; ++y) {
    for (int x = 0; x < 160; ++x) oldPixels += old(x, y);
  }
  ASSERT_GT(oldPixels, 160 * 120 / 2);
  EXPECT_LT(Rmse(*firstStep, *lastFrame, old), 3);
  EXPECT_GT(Rmse(*firstStep, Framed(Waves(), {0, 0, kWidth, kHeight}, 160, 120), old), 20);
}

// A portrait starts at its top, zoomed: its transition brings in that part, and the motion's
// first frame shows what the transition's last one did.
TEST_F(MotionShow, TheMotionBeginsWhereItsTransitionEnds) {
  std::vector<std::string> settings = Settings();
  settings.insert(settings.end(), {"0", "0", "1"});
  CarrySettings(settings);
  CarryRecords({{"100", "3", "Swap"}, {"10", "20", "Expand from bottom"}});
  CarryBitmap("1.bmp", Waves());
  CarryBitmap("2.bmp", Waves(160, 320));
  WriteFileList();
  Start();
  std::optional<Bitmap> transitionEnd, firstFrame;
  const auto completed = Saver->ShowView->OnComplete;
  Saver->ShowView->OnComplete = [&](platform::TObject& sender) {
    if (Saver->Slides().PicIndex() == 1) transitionEnd = Painted().Clone();
    completed(sender);
  };
  Saver->Motion()->OnFrameDrawn = [&](const transition::TTransitionView&, const Framing&, std::uint32_t) {
    if (transitionEnd && !firstFrame) firstFrame = Painted().Clone();
  };
  Desktop.ElapseTimers(5000);
  ASSERT_TRUE(transitionEnd);
  ASSERT_TRUE(firstFrame);
  EXPECT_LT(Saver->ShowView->Picture().Height(), 320) << "the transition brought in the top, cropped";
  EXPECT_EQ(Saver->Motion()->Plan().FromY, 0) << "from the top";
  EXPECT_LT(Rmse(*firstFrame, *transitionEnd), 4);
  const auto band = [](int x, int) { return x < 40 || x >= 120; };
  EXPECT_EQ(Rmse(*firstFrame, test_support::Filled(160, 120, {0, 0, 0}), band), 0) << "the bands stay black";
}

// With blurred bands each monitor gets the picture made for its shape; a monitor of another
// shape than the primary moves its own, so its motion too begins where its transition ended.
TEST_F(MotionShow, AMonitorOfAnotherShapeMovesThePictureMadeForIt) {
  System().SetMonitors({{0, 0, 160, 120, true}, {160, 0, 280, 160, false}});  // a tall one beside
  std::vector<std::string> settings = Settings();
  // every monitor, from the first picture, moving gently, one picture at a time, blurred bands
  settings.insert(settings.end(), {"0", "0", "1", "0", "1"});
  CarrySettings(settings);
  CarryRecords({{"100", "20", "Swap"}});
  CarryBitmap("1.bmp", Waves());
  WriteFileList();
  Start();
  ASSERT_EQ(Saver->Monitors().Windows().size(), 1u);
  transition::TTransitionView& other = *Saver->Monitors().Windows().front()->View();
  // The first frame of the hold on the tall monitor: the picture its transition brought in.
  std::optional<Bitmap> first;
  Saver->Motion()->OnFrameDrawn = [&](const transition::TTransitionView& view, const Framing&, std::uint32_t) {
    if (&view == &other && !first) first = other.PaintBuffer().Clone();
  };
  Desktop.ElapseTimers(500);
  ASSERT_TRUE(first);
  const Bitmap& brought = *other.Picture().Graphic();
  EXPECT_NEAR(brought.Width() * 160.0 / (brought.Height() * 120.0), 1, 0.02) << "made for the tall monitor's shape";
  const Framing whole{0, 0, static_cast<double>(brought.Width()), static_cast<double>(brought.Height())};
  EXPECT_LT(Rmse(*first, Framed(brought, whole, 120, 160)), 8)
      << "the motion moves that picture, not the primary's squeezed into the monitor";
}

TEST_F(MotionShow, EveryMonitorMovesInStep) {
  System().SetMonitors({{0, 0, 160, 120, true}, {160, 0, 400, 180, false}});
  CarryShow("2");
  Start();
  Desktop.ElapseTimers(2000);
  std::map<std::uint32_t, std::vector<Drawn>> byTick;
  for (const Drawn& frame : Frames) byTick[frame.Tick].push_back(frame);
  int bothDrawn = 0;
  for (const auto& [tick, frames] : byTick) {
    if (frames.size() < 2) continue;  // a paint of one window alone
    ++bothDrawn;
    ASSERT_EQ(frames.size(), 2u) << "at " << tick;
    EXPECT_NE(frames[0].View, frames[1].View);
    EXPECT_EQ(frames[0].At, frames[1].At) << "at " << tick;
  }
  EXPECT_GT(bothDrawn, 100);
}

TEST_F(MotionShow, OnBatteryTheMotionRunsAtHalfTheRate) {
  EXPECT_EQ(transition::MotionFrameRate(0, false), 60u);
  EXPECT_EQ(transition::MotionFrameRate(144, false), 60u);
  EXPECT_EQ(transition::MotionFrameRate(50, false), 50u);
  EXPECT_EQ(transition::MotionFrameRate(60, true), 30u);
  EXPECT_EQ(transition::MotionFrameRate(30, true), 20u) << "never below the slowest rate";

  System().SetPowerStatus({platform::power_line::kOffline});
  CarryShow("1");
  Start();
  EXPECT_EQ(Saver->Motion()->FrameRate(), 30u);
  Desktop.ElapseTimers(1000);
  EXPECT_NEAR(static_cast<double>(Frames.size()), 30, 2);
}

TEST_F(MotionShow, AMonitorThatCannotKeepTwentyFramesASecondShowsItsPictureStill) {
  CarryShow("1");
  FrameCost = 60;
  Start();
  Desktop.ElapseTimers(1500);
  EXPECT_FALSE(Saver->Motion()->Moving(*Saver->ShowView));
  const std::size_t drawn = Frames.size();
  const Bitmap still = Painted().Clone();
  Desktop.ElapseTimers(3000);
  Desktop.PaintMarkedWindows();
  EXPECT_EQ(Frames.size(), drawn) << "no frames are asked for";
  EXPECT_EQ(Rmse(Painted(), still), 0);
}

TEST_F(MotionShow, AKeyEndsTheShowAtOnceAndNoMotionTimerIsLeft) {
  CarryShow("1");
  Start();
  Desktop.ElapseTimers(500);
  ASSERT_FALSE(Frames.empty());
  Desktop.KeyUpOn(*Saver, 'A');
  EXPECT_TRUE(Application.Terminated());
  const std::size_t drawn = Frames.size();
  for (const std::uint32_t interval : Desktop.RunningTimers()) EXPECT_NE(interval, 16u);
  EXPECT_TRUE(System().TimerPeriods().empty());
  Desktop.ElapseTimers(1000);
  EXPECT_EQ(Frames.size(), drawn);
}

TEST_F(MotionShow, SpaceStopsTheMotionWhereItStandsAndResumingGoesOnFromThere) {
  CarryShow("1", "20", "1");
  Start();
  transition::HeldMotion& motion = *Saver->Motion();
  Desktop.ElapseTimers(2000);
  ASSERT_TRUE(motion.Plan().Moves());
  Desktop.KeyUpOn(*Saver, platform::virtual_key::kSpace);
  ASSERT_TRUE(Saver->Slides().Paused());
  const double pausedAt = motion.Seconds();
  Saver->ShowView->Invalidate();
  Desktop.PaintMarkedWindows();
  const Bitmap paused = Painted().Clone();
  Desktop.ElapseTimers(30000);
  Desktop.PaintMarkedWindows();
  EXPECT_EQ(motion.Seconds(), pausedAt);
  const int width = paused.Width(), height = paused.Height();
  EXPECT_EQ(Rmse(Painted(), paused, [=](int x, int y) { return x < width / 2 || y > height / 2; }), 0)
      << "the picture stands where it was (the pause mark in the top right corner aside)";

  Desktop.KeyUpOn(*Saver, platform::virtual_key::kSpace);
  Desktop.ElapseTimers(1000);
  EXPECT_NEAR(motion.Seconds(), pausedAt + 1, 0.05) << "going on from where it stood";
  EXPECT_FALSE(Application.Terminated());
}

TEST(MotionPreview, ThePreviewMovesInItsMiniature) {
  Machine machine;
  machine.System().SetCommandLine("\"C:\\WINDOWS\\Saver.scr\" /p 1");
  const platform::WindowHandle host = machine.Desktop.AddForeignWindow("HostClass", "Display Properties", 152, 112);
  machine.System().SetCommandLine("\"C:\\WINDOWS\\Saver.scr\" /p " + std::to_string(host));
  std::vector<std::string> settings = Settings();
  settings.insert(settings.end(), {"0", "0", "1"});
  machine.CarrySettings(settings);
  machine.CarryRecords({{"100", "20", "Swap"}});
  machine.CarryBitmap("1.bmp", Waves());
  machine.WriteFileList();
  platform::TApplication application(machine.Desktop);
  screensaver::TPreview* preview = nullptr;
  application.Initialize();
  application.CreateForm(preview);
  preview->ShowView->SetThreaded(false);
  application.Run();
  ASSERT_NE(preview->Motion(), nullptr);
  machine.Desktop.ElapseTimers(1000);
  const Bitmap early = preview->ShowView->PaintBuffer().Clone();
  machine.Desktop.ElapseTimers(4000);
  EXPECT_GT(Rmse(preview->ShowView->PaintBuffer(), early), 10);
}

}  // namespace
