// The preview: a captionless child of the host window, showing either the preview bitmap or
// the slide show in miniature, and ending (files deleted) when closed or when the host goes.

#include "screensaver/forms/preview_window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/system_values.h"
#include "tests/screensaver/windows_fixture.h"

namespace {

using namespace windows_test;
using ::testing::Contains;
namespace window_style = platform::window_style;

// A test carries its files first and then calls Start, which creates the form and runs the
// program. Only after that may Preview be used.
class PreviewMachine : public Machine {
 public:
  // The host's handle goes into the command line as a decimal number. Host has its value by now,
  // because member initialisers run before the constructor's body.
  PreviewMachine() { System().SetCommandLine("\"C:\\WINDOWS\\Saver.scr\" /p " + std::to_string(Host)); }

  // Two pictures, each with its own record: the first holds for 2 seconds, the second for 3.
  void CarryShow() {
    CarrySettings(Settings());
    CarryRecords({{"100", "2", "Swap"}, {"100", "3", "Expand from bottom"}});
    CarryPictures(2);
    WriteFileList();
  }
  // Starts the preview as the program does; the view steps its transitions in the loop, or
  // leaves them to the test in manual mode.
  void Start(bool manual = false) {
    Application.Initialize();
    Application.CreateForm(Preview);
    // These two settings need the form, so they come after CreateForm has set Preview, and before
    // Run, so that the first transition already follows them.
    Preview->ShowView->SetThreaded(false);
    Preview->ShowView->SetManual(manual);
    Application.Run();
  }
  // Tells the pictures apart by their width: the first carried is kPictureWidth wide and the
  // second one pixel wider, so this gives 0 or 1.
  int ShownPicture() const { return Preview->ShowView->Picture().Width() - kPictureWidth; }

  platform::WindowHandle Host = Desktop.AddForeignWindow("HostClass", "Display Properties", 152, 112);
  platform::TApplication Application{Desktop};
  screensaver::TPreview* Preview = nullptr;
};

class PreviewTest : public ::testing::Test, protected PreviewMachine {};

TEST_F(PreviewTest, ItRunsTheSlideShowInACaptionlessChildOfTheHostReadingOnlyTheBackground) {
  std::vector<std::string> settings = Settings();
  // Lines are changed so that reading any of them would show: display calls from the first, a
  // conversion error from "wide", and the opposite of the expected stretching from the next two.
  // Only the colour should take effect.
  settings[0] = "1";     // ChangeResolution
  settings[1] = "wide";  // a width that would fail
  settings[3] = "0";     // StretchPictures
  settings[4] = "1";     // FineStretch
  settings[5] = "$FF";   // BackgroundColor: red
  CarrySettings(settings);
  CarryRecords({{"100", "2", "Reveal from left"}, {"100", "3", "Expand from bottom"}});
  CarryPictures(2);
  WriteFileList();
  Start();

  const auto& window = Desktop.WindowOf(*Preview);
  EXPECT_EQ(window.Caption, "Preview");
  EXPECT_EQ(window.Parent, Host);
  EXPECT_TRUE(window.Style & window_style::kChild);
  EXPECT_FALSE(window.Style & window_style::kBorder);
  EXPECT_FALSE(window.Style & window_style::kDialogFrame);
  EXPECT_EQ(window.ExStyle, 0u);
  EXPECT_GE(window.Repaints, 1);
  EXPECT_EQ(window.Bounds, (graphics::Rect{0, 0, 152, 112})) << "it fills the host";

  EXPECT_TRUE(System().MessageBoxes().empty());
  EXPECT_TRUE(System().EnumDisplayCalls().empty());
  EXPECT_TRUE(System().ChangeDisplayCalls().empty());
  EXPECT_TRUE(System().SystemParametersCalls().empty());
  EXPECT_TRUE(System().ShowCursorCalls().empty());
  // Both are the reverse of what the settings lines say, so neither came from the file.
  EXPECT_TRUE(Preview->ShowView->Stretch());
  EXPECT_FALSE(Preview->ShowView->StretchFine());
  EXPECT_EQ(Preview->ShowView->Color(), platform::TColor::Fixed({255, 0, 0}));

  EXPECT_TRUE(Preview->ShowView->Visible());
  EXPECT_FALSE(Preview->PreviewImage->Visible());
  EXPECT_FALSE(Exists(screensaver::kFileListOpenName));
  EXPECT_THAT(System().ShowWindowCalls(), Contains(platform::headless::ShowWindowCall{Application.Handle(), 0}))
      << "the taskbar button goes";
  EXPECT_EQ(ShownPicture(), 0);
  EXPECT_EQ(Preview->ShowView->Style(), 0) << "Swap first";

  // The first record's 2 seconds run out, and the second picture comes in with its own style,
  // Expand from bottom, which is 18.
  Desktop.ElapseTimers(2000);
  EXPECT_EQ(ShownPicture(), 1);
  EXPECT_EQ(Preview->ShowView->Style(), 18);
  EXPECT_EQ(Preview->HoldTimer->Interval(), 3000u);
  // After the second record's 3 seconds the show wraps round to the first picture. This time its
  // record's style is used, Reveal from left or 5, where the opening used Swap.
  Desktop.ElapseTimers(3000);
  EXPECT_EQ(ShownPicture(), 0);
  EXPECT_EQ(Preview->ShowView->Style(), 5);

  // Input does nothing.
  Desktop.KeyUp(platform::virtual_key::kEscape);
  Desktop.SysKeyDown(platform::virtual_key::kMenu);
  // The second position is 130 pixels across and 90 down from the first, so a rule that ends the
  // saver on movement would have enough to act on.
  Desktop.MoveMouse(*Preview->ShowView, 10, 10);
  Desktop.MoveMouse(*Preview->ShowView, 140, 100);
  EXPECT_TRUE(window.Visible);
  EXPECT_FALSE(Application.Terminated());
}

TEST_F(PreviewTest, APreviewBitmapIsShownStretchedInsteadAndNothingIsDeleted) {
  // A complete show is carried as well, so its absence below is due to the bitmap and not to a
  // lack of pictures.
  CarryShow();
  CarryBitmap("preview.bmp", Filled(64, 48, {0, 128, 0}));
  Start();

  EXPECT_TRUE(Preview->PreviewImage->Visible());
  EXPECT_FALSE(Preview->ShowView->Visible());
  EXPECT_TRUE(Preview->PreviewImage->Stretch());
  EXPECT_EQ(Preview->PreviewImage->BoundsRect(), (graphics::Rect{0, 0, 152, 112}));
  EXPECT_EQ(Preview->PreviewImage->Picture().Width(), 64);
  EXPECT_EQ(Preview->PreviewImage->Picture().Height(), 48);
  EXPECT_FALSE(Preview->ShowView->Picture().HasGraphic());
  EXPECT_TRUE(Exists(screensaver::kFileListOpenName)) << "no file list is read";
  EXPECT_TRUE(System().ShowWindowCalls().empty()) << "the taskbar button stays";

  Preview->Close();
  EXPECT_TRUE(Application.Terminated());
  EXPECT_TRUE(System().DeletedFiles().empty());
  EXPECT_TRUE(Exists("1.bmp"));
}

// Each way of ending needs a fresh machine, so this test builds its own in the loop instead of
// using the fixture.
TEST(Preview, ClosingOrLosingTheHostStopsTheTransitionAndDeletesTheUnpackedFilesOnce) {
  for (const bool hostGoes : {false, true}) {
    SCOPED_TRACE(hostGoes ? "the host goes" : "closed");
    PreviewMachine run;
    run.CarryShow();
    // In manual mode nothing but the test steps the transition, so it is still under way when the
    // end comes.
    run.Start(/*manual=*/true);
    ASSERT_TRUE(run.Preview->ShowView->Busy()) << "a transition under way";
    ASSERT_TRUE(run.Exists("2.bmp"));

    if (hostGoes) {
      run.Desktop.DestroyForeignWindow(run.Host);
    } else {
      run.Preview->Close();
    }
    EXPECT_TRUE(run.Application.Terminated());
    EXPECT_FALSE(run.Preview->ShowView->Busy());
    EXPECT_EQ(run.FilesInFolder(), std::vector<std::string>{});
    // The empty folder alone would not reveal a file deleted twice; the number of deletions does.
    EXPECT_EQ(run.System().DeletedFiles().size(), run.Listed.size() + 1) << "the list file, then each file once";
  }
}

}  // namespace
