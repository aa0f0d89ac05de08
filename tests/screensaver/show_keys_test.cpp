// The keys that steer the show where the settings say so: Left back to the picture before,
// Right on at once, Space pausing and resuming the hold; every other key still ends the show,
// through the password where the system asks for one.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/system_values.h"
#include "screensaver/forms/show_window.h"
#include "screensaver/show/kept_order.h"
#include "screensaver/show/show_order.h"
#include "tests/screensaver/windows_fixture.h"

namespace {

using namespace windows_test;
namespace key = platform::virtual_key;
namespace dat = screensaver::saver_dat;

constexpr int kFadeStyle = 118;

std::vector<std::string> SettingsWith(const std::string& keys, const std::string& order = "0") {
  std::vector<std::string> settings = Settings();
  settings.resize(static_cast<std::size_t>(dat::Keys.Line), "0");
  settings[dat::Order.Line - 1] = order;
  settings[dat::Keys.Line - 1] = keys;
  return settings;
}

class SteeredShow : public Machine {
 public:
  // Three pictures held two seconds each, in file-list order.
  explicit SteeredShow(const std::vector<std::string>& settings, int pictures = 3) {
    CarrySettings(settings);
    CarryRecords(std::vector<Record>(static_cast<std::size_t>(pictures), Record{"100", "2", "Slide in from top"}));
    CarryPictures(pictures);
    WriteFileList();
    Application.Initialize();
    Application.CreateForm(Saver);
    Saver->ShowView->SetThreaded(false);
    Application.Run();
  }
  int Shown() const { return Saver->ShowView->Picture().Width() - kPictureWidth; }
  bool Closed() const { return Application.Terminated(); }

  platform::TApplication Application{Desktop};
  screensaver::TSaver* Saver = nullptr;
};

TEST(ShowKeys, LeftAndRightStepThroughTheOrderWrappingAtBothEnds) {
  SteeredShow show(SettingsWith("1"));
  const struct {
    std::uint16_t Key;
    int Picture;
  } steps[] = {
      {key::kLeft, 2},   // back at the first picture: the last one
      {key::kRight, 0},  // forward at the last: the first
      {key::kRight, 1},  //
      {key::kRight, 2},  //
      {key::kLeft, 1},   //
  };
  for (const auto& step : steps) {
    SCOPED_TRACE("to picture " + std::to_string(step.Picture));
    show.Desktop.KeyUp(step.Key);
    EXPECT_FALSE(show.Closed());
    EXPECT_EQ(show.Shown(), step.Picture);
    EXPECT_EQ(show.Saver->Slides().PicIndex(), step.Picture);
    EXPECT_EQ(show.Saver->ShowView->Style(), kFadeStyle) << "a short transition";
    EXPECT_TRUE(show.Saver->HoldTimer->Enabled()) << "and then its hold";
  }
  // The hold of the picture a key brought runs whole, then the show goes on from there.
  show.Desktop.ElapseTimers(1999);
  EXPECT_EQ(show.Shown(), 1);
  show.Desktop.ElapseTimers(1);
  EXPECT_EQ(show.Shown(), 2);
  EXPECT_EQ(show.Saver->ShowView->Style(), 21) << "its record's style again";
}

TEST(ShowKeys, LeftBringsBackThePictureBeforeAsItWasShownWithoutDecodingItAgain) {
  SteeredShow show(SettingsWith("1"));
  show.Desktop.KeyUp(key::kRight);
  show.Desktop.KeyUp(key::kRight);
  ASSERT_EQ(show.Shown(), 2);
  // Gone from the disk, the picture before can only come from what the show kept of it.
  ASSERT_TRUE(show.System().DeleteFileA(show.Saver->Slides().Lists().PicFiles.Strings(1)));
  show.Desktop.KeyUp(key::kLeft);
  EXPECT_FALSE(show.Closed());
  EXPECT_EQ(show.Shown(), 1);
  show.Desktop.KeyUp(key::kRight);
  EXPECT_EQ(show.Shown(), 2) << "and the one shown after it as well";
}

TEST(ShowKeys, SpacePausesTheHoldAndResumingRunsWhatWasLeft) {
  SteeredShow show(SettingsWith("1"));
  show.Desktop.ElapseTimers(1500);
  show.Desktop.KeyUp(key::kSpace);
  EXPECT_TRUE(show.Saver->Slides().Paused());
  show.Desktop.ElapseTimers(60000);
  EXPECT_EQ(show.Shown(), 0) << "held past its hold time";
  EXPECT_FALSE(show.Closed());

  show.Desktop.KeyUp(key::kSpace);
  EXPECT_FALSE(show.Saver->Slides().Paused());
  show.Desktop.ElapseTimers(499);
  EXPECT_EQ(show.Shown(), 0);
  show.Desktop.ElapseTimers(1);
  EXPECT_EQ(show.Shown(), 1) << "the half second that was left";

  // Paused, a picture a key brings stays until the resume.
  show.Desktop.KeyUp(key::kSpace);
  show.Desktop.KeyUp(key::kRight);
  EXPECT_EQ(show.Shown(), 2);
  show.Desktop.ElapseTimers(60000);
  EXPECT_EQ(show.Shown(), 2);
  show.Desktop.KeyUp(key::kSpace);
  show.Desktop.ElapseTimers(2000);
  EXPECT_EQ(show.Shown(), 0);
}

TEST(ShowKeys, EveryOtherKeyEndsTheShowAndWithoutTheSettingEveryKeyDoes) {
  for (const std::uint16_t other : {key::kEscape, std::uint16_t{'A'}, key::kUp}) {
    SteeredShow show(SettingsWith("1"));
    show.Desktop.KeyUp(other);
    EXPECT_TRUE(show.Closed()) << other;
  }
  for (const std::vector<std::string>& settings : {SettingsWith("0"), Settings(), SettingsWith("7")}) {
    for (const std::uint16_t steering : {key::kLeft, key::kRight, key::kSpace}) {
      SteeredShow show(settings);
      show.Desktop.KeyUp(steering);
      EXPECT_TRUE(show.Closed()) << "lines " << settings.size() << ", key " << steering;
    }
  }
}

int gPrompts = 0;
int SAVER_WINAPI RefusingPassword(platform::WindowHandle) {
  ++gPrompts;
  return 0;
}

TEST(ShowKeys, TheSteeringKeysAskNoPasswordAndAnyOtherKeyAsksForIt) {
  SteeredShow show(SettingsWith("1"));
  show.System().SetPlatformId(platform::kPlatformWin32Windows);
  show.System().SetRegistryDword(platform::registry::kCurrentUser, "Control Panel\\desktop", "ScreenSaveUsePassword",
                                 1);
  show.System().AddLibrary("password.cpl",
                           {{"VerifyScreenSavePwd", reinterpret_cast<platform::ProcAddress>(&RefusingPassword)}});
  gPrompts = 0;
  show.Desktop.KeyUp(key::kRight);
  show.Desktop.KeyUp(key::kSpace);
  show.Desktop.KeyUp(key::kSpace);
  EXPECT_EQ(gPrompts, 0);
  show.Desktop.KeyUp('Q');
  EXPECT_EQ(gPrompts, 1);
  EXPECT_FALSE(show.Closed()) << "refused";
  show.Desktop.KeyUp(key::kLeft);
  EXPECT_EQ(show.Shown(), 0) << "and the show still steers";
}

// Going back keeps the order's kept place on the picture shown, so that the next start goes on
// after it; a shuffled show goes back into the deck before, and retraces it going on.
TEST(ShowKeys, GoingBackKeepsThePlaceAndRetracesTheShuffle) {
  {
    SteeredShow show(SettingsWith("1", "1"));
    show.Desktop.KeyUp(key::kRight);
    show.Desktop.KeyUp(key::kRight);
    show.Desktop.KeyUp(key::kLeft);
    ASSERT_EQ(show.Shown(), 1);
    const auto kept = screensaver::ReadKeptOrder(show.System(), "Garden");
    ASSERT_TRUE(kept);
    screensaver::ShowOrder next(screensaver::OrderChoice::Continue, 3,
                                screensaver::FileListDigest(show.Saver->Slides().Lists().FileList), kept, nullptr);
    EXPECT_EQ(next.Current(), 2) << *kept;
  }
  std::int32_t drawn = 0;
  screensaver::ShowOrder order(screensaver::OrderChoice::Shuffle, 4, 0, std::nullopt,
                               [&drawn](std::int32_t bound) { return (drawn++ * 7 + 3) % bound; });
  EXPECT_FALSE(order.GoBack()) << "nothing before the first picture of a shuffled show";
  std::vector<std::int32_t> shown = {order.Current()};
  for (int i = 0; i < 5; ++i) {
    order.Advance();
    shown.push_back(order.Current());
  }
  for (int i = 4; i >= 1; --i) {
    ASSERT_TRUE(order.GoBack());
    EXPECT_EQ(order.Current(), shown[static_cast<std::size_t>(i)]);
  }
  for (int i = 2; i <= 5; ++i) {
    order.Advance();
    EXPECT_EQ(order.Current(), shown[static_cast<std::size_t>(i)]) << "retraced";
  }
}

}  // namespace
