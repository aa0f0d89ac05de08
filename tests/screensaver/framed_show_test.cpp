// A show that pairs portraits and blurs the bands: what the view is given at each turn, made
// to the monitor's size, on a wide and on a tall monitor, with the dates the records carry.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "graphics/blurred_cover.h"
#include "platform/application.h"
#include "screensaver/forms/show_window.h"
#include "screensaver/show/kept_order.h"
#include "screensaver/show/framed_picture.h"
#include "tests/screensaver/windows_fixture.h"

namespace {

using namespace windows_test;
using graphics::Color;

constexpr Color kRed{200, 40, 40}, kGreen{40, 200, 40}, kBlue{40, 40, 200}, kYellow{200, 200, 40},
    kWhite{250, 250, 250}, kBlack{0, 0, 0};

struct Photo {
  int Width;
  int Height;
  Color Colour;
  const char* Taken;  // the record's line 5
  const char* Hold = "1";
};

class FramedShow : public Machine {
 public:
  // portraits and fill: the settings' lines, empty to leave them out (fill only with portraits).
  void Start(const std::vector<Photo>& photos, const std::string& portraits, const std::string& fill,
             int width = 160, int height = 120, const std::string& order = "0") {
    System().SetDisplayMode({32, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), 60, 0});
    std::vector<std::string> settings = Settings();
    // every monitor; by default every start at the first picture; pictures that stand still
    settings.insert(settings.end(), {"0", order, "0"});
    for (const std::string& line : {portraits, fill}) {
      if (!line.empty()) settings.push_back(line);
    }
    CarrySettings(settings);
    std::vector<std::string> records;
    for (const Photo& photo : photos) records.insert(records.end(), {"100", photo.Hold, "Swap", " ", photo.Taken});
    Carry("saver.pic", Lines(records));
    for (std::size_t k = 0; k < photos.size(); ++k) {
      CarryBitmap(std::to_string(k) + ".bmp", Filled(photos[k].Width, photos[k].Height, photos[k].Colour));
    }
    WriteFileList();
    Application.Initialize();
    Application.CreateForm(Saver);
    Saver->ShowView->SetThreaded(false);
    Application.Run();
  }
  // The same in the order that goes on where the last start left off.
  void StartInOrder(const std::vector<Photo>& photos, const std::string& portraits, const std::string& fill) {
    Start(photos, portraits, fill, 160, 120, "1");
  }
  const graphics::Bitmap& Shown() const { return *Saver->ShowView->Picture().Graphic(); }
  Color At(int x, int y) const { return Shown().Pixel(x, y); }

  platform::TApplication Application{Desktop};
  screensaver::TSaver* Saver = nullptr;
};

constexpr int kWide = 160, kTall = 120;
const screensaver::Framing kWideFraming{kWide, kTall, true, false, kBlack};
const graphics::Rect kLeft = screensaver::LeftHalf(kWideFraming), kRight = screensaver::RightHalf(kWideFraming);
int MiddleOf(const graphics::Rect& half) { return (half.Left + half.Right) / 2; }

TEST(FramedShow, PortraitsOfTheSameDaysComeAsOnePictureThatHoldsForTheLongerHold) {
  FramedShow show;
  show.Start({{12, 20, kRed, "2024:06:01 10:00:00", "1"},
              {12, 20, kGreen, "2024:06:01 10:05:00", "3"},
              {20, 12, kBlue, "2024:06:01 11:00:00"},
              {12, 20, kYellow, "2024:06:05 10:00:00"},
              {12, 20, kWhite, "2024:06:09 10:00:00"}},
             "1", "0");
  ASSERT_EQ(show.Shown().Width(), kWide);
  ASSERT_EQ(show.Shown().Height(), kTall);
  EXPECT_EQ(show.At(MiddleOf(kLeft), 60), kRed);
  EXPECT_EQ(show.At(MiddleOf(kRight), 60), kGreen);
  EXPECT_EQ(show.At((kLeft.Right + kRight.Left) / 2, 60), kBlack) << "the gap";
  EXPECT_EQ(show.At(kLeft.Left + 1, 60), kBlack) << "beside the left photo, fitted to its half";

  show.Desktop.ElapseTimers(1000);
  EXPECT_EQ(show.At(MiddleOf(kRight), 60), kGreen) << "the pair holds for the longer hold";
  show.Desktop.ElapseTimers(2000);
  EXPECT_EQ(show.At(80, 60), kBlue) << "the partner's own turn is passed";
  show.Desktop.ElapseTimers(1000);
  EXPECT_EQ(show.At(80, 60), kYellow) << "four days from the next portrait: alone";
  EXPECT_EQ(show.At(MiddleOf(kRight), 60), kBlack);
  show.Desktop.ElapseTimers(1000);
  EXPECT_EQ(show.At(80, 60), kWhite) << "and so is the last one";
  show.Desktop.KeyUp(platform::virtual_key::kSpace);
  EXPECT_TRUE(show.Application.Terminated());
}

TEST(FramedShow, OnATallMonitorAndWithoutTheSettingPortraitsComeAlone) {
  const std::vector<Photo> photos = {{12, 20, kRed, "2024:06:01 10:00:00"}, {12, 20, kGreen, "2024:06:01 10:00:00"}};
  const struct {
    const char* Name;
    std::string Portraits;
    int Width, Height;
    bool Framed;  // made to the monitor's size
  } cases[] = {
      {"a tall monitor", "1", 120, 160, true},
      {"portraits single", "0", 160, 120, false},
      {"a file without the line", "", 160, 120, false},
  };
  for (const auto& c : cases) {
    FramedShow show;
    show.Start(photos, c.Portraits, "", c.Width, c.Height);
    EXPECT_EQ(show.Shown().Width(), c.Framed ? c.Width : 12) << c.Name;
    EXPECT_EQ(show.At(show.Shown().Width() / 2, show.Shown().Height() / 2), kRed) << c.Name;
    show.Desktop.ElapseTimers(1000);
    EXPECT_EQ(show.At(show.Shown().Width() / 2, show.Shown().Height() / 2), kGreen) << c.Name;
  }
}

// The bands show the photo's own blurred copy, whatever came before: a portrait after a
// landscape has no blue in its bands.
TEST(FramedShow, TheBandsBesideAPhotoShowItsOwnBlurredCopy) {
  FramedShow show;
  show.Start({{20, 12, kBlue, " "}, {12, 20, kRed, " "}}, "0", "1");
  const auto darkened = [](Color colour) {
    const auto dim = [](int value) { return static_cast<std::uint8_t>((value * graphics::kCoverBrightness + 128) >> 8); };
    return Color{dim(colour.Red), dim(colour.Green), dim(colour.Blue)};
  };
  const auto near = [](Color a, Color b) {
    return std::abs(a.Red - b.Red) <= 2 && std::abs(a.Green - b.Green) <= 2 && std::abs(a.Blue - b.Blue) <= 2;
  };
  EXPECT_EQ(show.At(80, 60), kBlue);
  EXPECT_TRUE(near(show.At(80, 2), darkened(kBlue))) << "above the landscape";
  show.Desktop.ElapseTimers(1000);
  EXPECT_EQ(show.At(80, 60), kRed);
  for (const int x : {2, 30, 130, 157}) {
    EXPECT_TRUE(near(show.At(x, 60), darkened(kRed))) << x;
    EXPECT_TRUE(near(show.At(x, 2), darkened(kRed))) << x;
  }
}

}  // namespace

namespace {

// A pair counts as its two pictures in the order kept between starts: the next start goes on
// after the partner.
TEST(FramedShow, TheNextStartGoesOnAfterThePair) {
  std::optional<platform::headless::RegistryValue> kept;
  const std::vector<Photo> photos = {{12, 20, kRed, " "}, {12, 20, kGreen, " "}, {20, 12, kBlue, " "}};
  for (const Color expected : {kRed, kBlue}) {
    FramedShow show;
    if (kept) show.System().SetRegistryValue(platform::registry::kCurrentUser, screensaver::kKeptOrderKey, "Garden", *kept);
    show.StartInOrder(photos, "1", "1");
    EXPECT_EQ(show.At(MiddleOf(kLeft), 60), expected);
    show.Desktop.KeyUp(platform::virtual_key::kSpace);
    const platform::headless::RegistryValue* value =
        show.System().RegistryValueAt(platform::registry::kCurrentUser, screensaver::kKeptOrderKey, "Garden");
    ASSERT_NE(value, nullptr);
    kept = *value;
  }
}

}  // namespace

namespace {

// Each monitor gets the turn made for its own size: beside the wide primary monitor, a tall one
// shows the pair's first photo alone, and a larger wide one the pair at its size. None keeps a
// picture made for a turn before.
TEST(FramedShow, EveryMonitorGetsTheTurnMadeForItsOwnSize) {
  FramedShow show;
  show.System().SetMonitors({{0, 0, 160, 120, true}, {160, 0, 280, 160, false}, {280, 0, 600, 240, false}});
  show.Start({{20, 12, kBlue, " "}, {12, 20, kRed, " "}, {12, 20, kGreen, " "}}, "1", "1");
  show.Desktop.ElapseTimers(1000);
  const auto& others = show.Saver->Monitors().Windows();
  ASSERT_EQ(others.size(), 2u);
  const graphics::Bitmap& tall = *others[0]->View()->Picture().Graphic();
  const graphics::Bitmap& large = *others[1]->View()->Picture().Graphic();
  EXPECT_EQ(show.At(MiddleOf(kLeft), 60), kRed);
  EXPECT_EQ(show.At(MiddleOf(kRight), 60), kGreen);
  ASSERT_EQ(tall.Width(), 120);
  ASSERT_EQ(tall.Height(), 160);
  EXPECT_EQ(tall.Pixel(60, 80), kRed) << "alone on the tall monitor";
  ASSERT_EQ(large.Width(), 320);
  ASSERT_EQ(large.Height(), 240);
  EXPECT_EQ(large.Pixel(80, 120), kRed);
  EXPECT_EQ(large.Pixel(240, 120), kGreen);
  show.Desktop.ElapseTimers(1000);
  EXPECT_EQ(others[0]->View()->Picture().Graphic()->Pixel(60, 80), kBlue) << "the next turn on the tall monitor";
  EXPECT_EQ(others[1]->View()->Picture().Graphic()->Pixel(160, 120), kBlue);
}

}  // namespace
