// The about window: the banner or the carried bitmap, the link panel set from the settings,
// when a click opens the link, and what a failing step leaves on the screen.

#include "screensaver/forms/about_window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/system_values.h"
#include "tests/screensaver/windows_fixture.h"

namespace {

using namespace windows_test;
using platform::TCursor;
using platform::headless::ShellExecuteCall;
using ::testing::Contains;

// Kept apart from the fixture so that the table tests can build a new machine for each row, with
// no calls or boxes left from the row before.
class AboutMachine : public Machine {
 public:
  // Settings and bitmaps have to be carried before this call, and About is null until it. The
  // tests look at the window after Run has returned.
  void Start() {
    Application.Initialize();
    Application.CreateForm(About);
    Application.Run();
  }
  const platform::headless::Window& WindowOf(const platform::TControl& control) const {
    return Desktop.WindowOf(control);
  }
  graphics::Rect ClientArea() const { return Desktop.WindowOf(*About).Bounds; }
  // The top left corner stays put whatever the size: 320 by 236 gives {177, 157, 497, 393}.
  graphics::Rect AtDesignedPlace(int width, int height) const { return {177, 157, 177 + width, 157 + height}; }

  platform::TApplication Application{Desktop};
  screensaver::TAbout* About = nullptr;
};

// Inheriting from the machine lets the test bodies call its helpers directly.
class AboutTest : public ::testing::Test, protected AboutMachine {};

TEST_F(AboutTest, TheBannerAboveALinkPanelSetFromTheSettings) {
  CarrySettings(Settings());
  Start();

  const auto& window = WindowOf(*About);
  EXPECT_EQ(window.Caption, "Garden");
  EXPECT_EQ(window.BorderStyle, platform::TFormBorderStyle::bsDialog);
  // The height is the banner's 200 plus 36 for the link panel below it.
  EXPECT_EQ(window.Bounds, AtDesignedPlace(320, 236));
  EXPECT_EQ(About->BannerImage->BoundsRect(), (graphics::Rect{0, 0, 320, 200}));

  const auto& panel = WindowOf(*About->LinkPanel);
  EXPECT_EQ(panel.Bounds, (graphics::Rect{0, 200, 320, 236}));
  EXPECT_EQ(panel.Caption, "Visit the garden");
  EXPECT_EQ(panel.Color, platform::clBlack);
  EXPECT_EQ(panel.Font, (platform::TFont{"Arial", -13, platform::TFontStyle::fsBold, true, platform::clWhite,
                                         platform::kAnsiCharset}));
  EXPECT_EQ(panel.BevelOuter, platform::TBevelCut::bvNone);
  EXPECT_EQ(panel.Cursor, TCursor::crHandPoint);
  EXPECT_EQ(About->LinkTarget(), "http://example.com/garden");
  EXPECT_THAT(System().ShowWindowCalls(), Contains(platform::headless::ShowWindowCall{Application.Handle(), 0}))
      << "the taskbar button goes";
  EXPECT_TRUE(System().MessageBoxes().empty());
  EXPECT_TRUE(System().DeletedFiles().empty());
}

TEST_F(AboutTest, ACarriedAboutBitmapReplacesTheBannerAndSizesTheWindow) {
  std::vector<std::string> settings = Settings();
  settings[9] = "$FF00";  // LinkTextColor: green
  settings[10] = "255";   // LinkPanelColor: red
  CarrySettings(settings);
  CarryBitmap("about.bmp", Filled(400, 300, {0, 0, 255}));
  Start();

  // The panel keeps its height of 36 under the larger picture: 300 + 36 = 336.
  EXPECT_EQ(ClientArea(), AtDesignedPlace(400, 336));
  EXPECT_EQ(About->BannerImage->Picture().Graphic()->Pixel(5, 5), (graphics::Color{0, 0, 255}));
  EXPECT_EQ(WindowOf(*About->LinkPanel).Bounds, (graphics::Rect{0, 300, 400, 336}));
  EXPECT_EQ(WindowOf(*About->LinkPanel).Font.Color, platform::TColor::Fixed({0, 255, 0}));
  EXPECT_EQ(WindowOf(*About->LinkPanel).Color, platform::TColor::Fixed({255, 0, 0}));
}

TEST(About, AClickOpensTheLinkOnlyWhenCaptionAndTargetAreBothThere) {
  // The cursor follows the caption alone, while the click needs both texts: with an empty target
  // the hand is shown but nothing opens.
  const struct {
    const char* Caption;
    const char* Target;
    TCursor Cursor;
    bool Opens;
  } cases[] = {
      {"Visit the garden", "http://example.com/garden", TCursor::crHandPoint, true},
      {"", "http://example.com/garden", TCursor::crDefault, false},
      {"Visit the garden", "", TCursor::crHandPoint, false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(std::string(row.Caption) + " / " + row.Target);
    AboutMachine about;
    std::vector<std::string> settings = Settings();
    settings[7] = row.Caption;
    settings[8] = row.Target;
    about.CarrySettings(settings);
    about.Start();
    EXPECT_EQ(about.WindowOf(*about.About->LinkPanel).Cursor, row.Cursor);

    about.Desktop.Click(about.About->LinkPanel->Handle());
    // Stays empty for the rows that open nothing. Comparing whole lists also catches a second call
    // for one click.
    std::vector<ShellExecuteCall> expected;
    // No verb: the shell's default action, maximized.
    if (row.Opens) expected.push_back({about.About->Handle(), "", row.Target, "", std::nullopt, 3});
    EXPECT_EQ(about.System().ShellExecutes(), expected);
  }
}

TEST(About, AFailingStepLeavesWhatTheStepsBeforeItSet) {
  enum class Bitmap { None, Broken };
  const struct {
    const char* Name;
    // Eight lines leave the indexes 0 to 7: the caption at 7 is read and set, then the target at 8
    // fails, which is the index in the error.
    int Lines;                 // of the carried settings; -1 for no settings file
    const char* PanelColour;   // line 11
    Bitmap bitmap;
    std::string Error;         // "" stands for the path of the missing settings file
    const char* Caption;
    // 536 by 348 is the size the window keeps when the failure comes before it is fitted to the
    // picture; 320 by 236 is the size once that step is done.
    graphics::Rect ClientArea;
    const char* PanelCaption;
    // True for the bad colour alone: the target at index 8 is read before the colour at index 10.
    bool LinkSet;  // the link target was read before the failure
  } cases[] = {
      {"no settings file", -1, "0", Bitmap::None, "", "About", {177, 157, 177 + 536, 157 + 348}, "Panel1", false},
      {"eight lines", 8, "0", Bitmap::None, "List index out of bounds (8).", "Garden", {177, 157, 177 + 320, 157 + 236},
       "Visit the garden", false},
      {"a bad panel colour", 11, "$GG", Bitmap::None, "'$GG' is not a valid integer value.", "Garden",
       {177, 157, 177 + 320, 157 + 236}, "Visit the garden", true},
      {"a broken about.bmp", 11, "0", Bitmap::Broken, "?", "Garden", {177, 157, 177 + 536, 157 + 348}, "Panel1",
       false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Name);
    AboutMachine about;
    if (row.Lines >= 0) {
      std::vector<std::string> settings = Settings();
      // Set before the resize, while index 10 still exists; with eight lines the resize cuts it
      // off again.
      settings[10] = row.PanelColour;
      settings.resize(static_cast<std::size_t>(row.Lines));
      about.CarrySettings(settings);
    }
    // The right two first letters and then no valid header, so the file is found but fails to
    // decode.
    if (row.bitmap == Bitmap::Broken) about.Carry("about.bmp", "BM but not a bitmap");
    about.Start();

    // One box and no more: the first failure ends the remaining steps. The assertion also guards
    // the index 0 below.
    ASSERT_EQ(about.ErrorBoxes().size(), 1u);
    // The path depends on the machine's own folder, so this text can't stand in the table. The "?"
    // row checks just that there was one box.
    if (row.Error.empty()) {
      EXPECT_EQ(about.ErrorBoxes()[0], "Cannot open file " + about.Unpacked("saver.dat") + ".");
    } else if (row.Error != "?") {
      EXPECT_EQ(about.ErrorBoxes()[0], row.Error);
    }
    EXPECT_EQ(about.WindowOf(*about.About).Caption, row.Caption);
    EXPECT_EQ(about.ClientArea(), row.ClientArea);
    EXPECT_EQ(about.WindowOf(*about.About->LinkPanel).Caption, row.PanelCaption);
    // Even the bad colour row, with caption and target both set, keeps the default cursor, so the
    // hand is set after the colours.
    EXPECT_EQ(about.WindowOf(*about.About->LinkPanel).Cursor, TCursor::crDefault);
    EXPECT_TRUE(about.System().ShowWindowCalls().empty()) << "the taskbar button stays";
    EXPECT_TRUE(about.WindowOf(*about.About).Visible) << "the window is shown all the same";

    about.Desktop.Click(about.About->LinkPanel->Handle());
    // The click depends on the stored target and not on a complete start: the bad colour row still
    // opens its link.
    EXPECT_EQ(about.System().ShellExecutes().size(), row.LinkSet ? 1u : 0u);
  }
}

}  // namespace
