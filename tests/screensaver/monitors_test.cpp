// The show on every monitor the system reports: a window on each, sized to it, whose views all
// bring in the same picture with the same transition in the same step; input on any ends all;
// line 12 keeps the show to the primary monitor; a display change lays the windows out anew.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/library.h"
#include "platform/system_values.h"
#include "screensaver/forms/show_window.h"
#include "tests/screensaver/windows_fixture.h"

namespace {

using namespace windows_test;
using platform::MonitorArea;

// The tests' display is 160 x 120: the primary monitor.
constexpr MonitorArea kPrimary{0, 0, 160, 120, true};

// Runs a whole show on a chosen set of monitors and listens in on the primary view's events, so
// that a test can compare the other views with it at the very moment a transition starts or steps.
class MonitorShow : public Machine {
 public:
  // The order matters: the monitors and carried files are in place before the application is
  // initialized and the form created, and the recorders are hooked in before Run, because the
  // first transition already starts there and would otherwise be missing from Starts.
  void Start(const std::vector<MonitorArea>& monitors, const std::string& monitorsLine = "0", int pictures = 3) {
    System().SetMonitors(monitors);
    std::vector<std::string> settings = Settings();
    settings.push_back(monitorsLine);
    CarrySettings(settings);
    CarryRecords(std::vector<Record>(static_cast<std::size_t>(pictures), Record{"25", "1", "Slide in from top"}));
    CarryPictures(pictures);
    WriteFileList();
    Application.Initialize();
    Application.CreateForm(Saver);
    // The tests look at Busy and Progress right after ElapseTimers returns, without waiting, so
    // the transitions must not run on a thread of their own.
    Saver->ShowView->SetThreaded(false);
    RecordStarts();
    Application.Run();
  }
  // This is the show's own list, not a copy, so it has to be asked again after a display change.
  const std::vector<std::unique_ptr<screensaver::TMonitorWindow>>& Others() const {
    return Saver->Monitors().Windows();
  }
  // Both are needed: the application has ended and the show's window is hidden.
  bool Closed() const { return Application.Terminated() && !Desktop.WindowOf(*Saver).Visible; }

  // Each transition start of the show's view: its picture (by width), style and step, and
  // whether every other view started the same transition at the same progress.
  struct Started {
    // The pictures are told apart by width: picture i is kPictureWidth + i wide, so taking
    // kPictureWidth away leaves its index from 0.
    int Picture;
    int Style;
    bool Together;
  };
  std::vector<Started> Starts;
  // Steps at which some view showed another progress than the show's view.
  int StepsApart = 0;

  platform::TApplication Application{Desktop};
  // Null until Start has created the form.
  screensaver::TSaver* Saver = nullptr;

 private:
  // Wraps the handlers the form has already set, so it can be called only once the form exists.
  // The show's own handler runs first in both wrappers; whatever it does to the other views is
  // then done before they are compared.
  void RecordStarts() {
    auto started = Saver->ShowView->OnStart;
    Saver->ShowView->OnStart = [this, started](platform::TObject& sender) {
      started(sender);
      bool together = true;
      for (const auto& window : Others()) {
        const transition::TTransitionView* view = window->View();
        // A window kept black has no view and does not count against Together. With no other
        // monitor at all, Together is simply true.
        if (!view) continue;
        together = together && view->Busy() && view->Style() == Saver->ShowView->Style() &&
                   view->Step() == Saver->ShowView->Step() && view->Picture().Width() == Saver->ShowView->Picture().Width() &&
                   view->Progress() == Saver->ShowView->Progress();
      }
      Starts.push_back({Saver->ShowView->Picture().Width() - kPictureWidth, Saver->ShowView->Style(), together});
    };
    auto stepped = Saver->ShowView->OnProgress;
    Saver->ShowView->OnProgress = [this, stepped](platform::TObject& sender) {
      stepped(sender);
      for (const auto& window : Others()) {
        // Views that are not in a transition are left out. Two views that differ at the same step
        // add 2 to StepsApart.
        if (window->View() && window->View()->Busy() && window->View()->Progress() != Saver->ShowView->Progress()) {
          ++StepsApart;
        }
      }
    };
  }
};

graphics::Rect RectOf(const MonitorArea& monitor) { return {monitor.Left, monitor.Top, monitor.Right, monitor.Bottom}; }

TEST(Monitors, EachMonitorGetsAWindowOfItsOwnWhoseViewKeepsInStepWithTheShow) {
  const struct {
    const char* Name;
    std::vector<MonitorArea> Monitors;
  } cases[] = {
      {"two side by side, of different sizes", {kPrimary, {160, 0, 260, 80, false}}},
      {"one left of the primary, at negative x", {{-200, -20, 0, 130, false}, kPrimary}},
      {"a portrait one", {kPrimary, {160, -40, 220, 100, false}}},
      {"three", {{-90, 0, 0, 60, false}, kPrimary, {160, 0, 300, 90, false}}},
      {"the primary alone", {kPrimary}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Name);
    MonitorShow show;
    show.Start(row.Monitors);
    EXPECT_EQ(show.Desktop.WindowOf(*show.Saver).Bounds, RectOf(kPrimary)) << "the show's own window on the primary";

    // Comparing whole lists checks number, bounds and order at once. For "three" the expected list
    // is {-90, 0, 0, 60} and {160, 0, 300, 90}; for the primary alone it is empty, so no window
    // may have been made.
    std::vector<graphics::Rect> expected, laid;
    for (const MonitorArea& monitor : row.Monitors) {
      if (!monitor.Primary) expected.push_back(RectOf(monitor));
    }
    for (const auto& window : show.Others()) {
      const auto& record = show.Desktop.WindowOf(*window);
      laid.push_back(record.Bounds);
      EXPECT_TRUE(record.Visible);
      EXPECT_EQ(record.BorderStyle, platform::TFormBorderStyle::bsNone);
      EXPECT_TRUE(record.ExStyle & platform::window_style::kExTopmost);
      // An assertion that ends the test, since the next lines use the view.
      ASSERT_NE(window->View(), nullptr);
      EXPECT_EQ(window->View()->ClientWidth(), record.Bounds.Width()) << "the view fills its monitor";
      EXPECT_EQ(window->View()->ClientHeight(), record.Bounds.Height());
    }
    EXPECT_EQ(laid, expected);

    // One transition started in Run and each of these seconds starts one more, making four. With
    // three pictures the indexes are 0, 1, 2 and 0 again, which is the i % 3 below.
    show.Desktop.ElapseTimers(1000);
    show.Desktop.ElapseTimers(1000);
    show.Desktop.ElapseTimers(1000);
    ASSERT_EQ(show.Starts.size(), 4u);
    for (std::size_t i = 0; i < show.Starts.size(); ++i) {
      EXPECT_EQ(show.Starts[i].Picture, static_cast<int>(i % 3));
      EXPECT_TRUE(show.Starts[i].Together) << "transition " << i;
    }
    // The first transition has style 0 although every record names "Slide in from top".
    EXPECT_EQ(show.Starts[0].Style, 0) << "Swap on every monitor";
    EXPECT_EQ(show.StepsApart, 0);
    for (const auto& window : show.Others()) {
      EXPECT_EQ(window->View()->Picture().Width(), show.Saver->ShowView->Picture().Width());
      EXPECT_FALSE(window->View()->Busy()) << "each view ends its transition with the show's";
    }
  }
}

TEST(Monitors, AKeyOrAMouseMoveOnAnyMonitorEndsTheShowOnAllAndTheFilesGoOnce) {
  for (const char* input : {"key", "system key", "mouse"}) {
    SCOPED_TRACE(input);
    MonitorShow show;
    show.Start({kPrimary, {160, 0, 260, 80, false}});
    screensaver::TMonitorWindow& other = *show.Others().front();
    const std::string what = input;
    if (what == "key") {
      show.Desktop.KeyUpOn(other, platform::virtual_key::kSpace);
    } else if (what == "system key") {
      // The message is kept in a variable because the handler answers through it: PassOn is read
      // after the dispatch.
      platform::TWMKey message{platform::virtual_key::kF10, 0x20000001, false};
      show.Application.Dispatch([&] { other.WMSysKeyDown(message); });
      EXPECT_TRUE(message.PassOn);
    } else {
      // Positions are compared within one view only. From 50 on the show's view to 70 on the other
      // is no movement, as the second move is the first one on that view; going on from 70 to 81
      // there is a move of 11 and ends the show.
      show.Desktop.MoveMouse(*show.Saver->ShowView, 50, 50);
      show.Desktop.MoveMouse(*other.View(), 70, 50);  // another view: only records
      EXPECT_FALSE(show.Closed()) << "a move measured across two monitors' views";
      show.Desktop.MoveMouse(*other.View(), 81, 50);
    }
    EXPECT_TRUE(show.Closed());
    EXPECT_FALSE(show.Desktop.WindowOf(other).Visible);
    EXPECT_FALSE(other.View()->Busy());
    EXPECT_EQ(show.FilesInFolder(), std::vector<std::string>{});
    // A count of 0 means that every hiding of the cursor was matched by a showing.
    EXPECT_EQ(show.System().CursorCount(), 0);
    const auto deleted = show.System().DeletedFiles();
    // Two windows close here, but the clearing up must not run once for each of them.
    EXPECT_EQ(std::count(deleted.begin(), deleted.end(), show.Unpacked("1.bmp")), 1) << "deleted once";
  }
}

// The check is reached through a plain function pointer that can carry no state, so its answer and
// its count are globals. A test sets both before it relies on them.
int gAnswer = 0;
int gPrompts = 0;
int SAVER_WINAPI VerifyScreenSavePwd(platform::WindowHandle) {
  ++gPrompts;
  return gAnswer;
}

TEST(Monitors, ARefusedPasswordKeepsEveryMonitorShowingAndIsAskedOnce) {
  MonitorShow show;
  // The check needs all three of these set up before the start: a platform that is not NT, a
  // nonzero number in the desktop key, and a "password.cpl" that exports the function.
  show.System().SetPlatformId(platform::kPlatformWin32Windows);
  show.System().SetRegistryDword(platform::registry::kCurrentUser, "Control Panel\\desktop", "ScreenSaveUsePassword",
                                 1);
  show.System().AddLibrary("password.cpl",
                           {{"VerifyScreenSavePwd", reinterpret_cast<platform::ProcAddress>(&VerifyScreenSavePwd)}});
  show.Start({kPrimary, {160, 0, 260, 80, false}, {-100, 0, 0, 80, false}});
  gAnswer = 0;
  gPrompts = 0;
  // There are two other windows, and one key must still give one prompt, not one per window. The
  // last window is used here and the first one below, so neither position is special.
  show.Desktop.KeyUpOn(*show.Others().back(), platform::virtual_key::kSpace);
  EXPECT_EQ(gPrompts, 1);
  EXPECT_FALSE(show.Closed());
  for (const auto& window : show.Others()) EXPECT_TRUE(show.Desktop.WindowOf(*window).Visible);
  show.Desktop.ElapseTimers(1000);
  // One start from Run and one from the second just elapsed: the refusal neither stopped the show
  // nor restarted it.
  ASSERT_EQ(show.Starts.size(), 2u);
  EXPECT_TRUE(show.Starts.back().Together) << "the show goes on on every monitor";
  gAnswer = 1;
  show.Desktop.KeyUpOn(*show.Others().front(), platform::virtual_key::kSpace);
  EXPECT_TRUE(show.Closed());
}

TEST(Monitors, Line12Of1LeavesTheOtherMonitorsBlack) {
  MonitorShow show;
  show.Start({kPrimary, {160, 0, 260, 80, false}}, "1");
  ASSERT_EQ(show.Others().size(), 1u);
  const auto& window = *show.Others().front();
  // The window is still made for the monitor, but without a view, so code that walks through the
  // windows has to expect a null one.
  EXPECT_EQ(window.View(), nullptr);
  EXPECT_EQ(show.Desktop.WindowOf(window).Bounds, (graphics::Rect{160, 0, 260, 80}));
  EXPECT_EQ(show.Desktop.WindowOf(window).Color, platform::clBlack);
  EXPECT_TRUE(show.Desktop.WindowOf(window).Visible) << "black, covering what was there";
  show.Desktop.KeyUpOn(*show.Others().front(), platform::virtual_key::kSpace);
  EXPECT_TRUE(show.Closed()) << "a key there still ends the show";
}

TEST(Monitors, ADisplayChangeLaysTheWindowsOutForTheMonitorsThereNow) {
  MonitorShow show;
  show.Start({kPrimary, {160, 0, 260, 80, false}});
  // Moves the show on to its second picture, so that a new view which began with the first picture
  // would be noticed by its width.
  show.Desktop.ElapseTimers(1000);
  const MonitorArea added{-120, 0, 0, 90, false};
  show.Desktop.ChangeMonitors({added, kPrimary, {160, 0, 360, 150, false}});
  // The windows follow the order in which the monitors are reported now: the added one comes
  // first, and the one that was 100 x 80 is second at 200 x 150.
  ASSERT_EQ(show.Others().size(), 2u);
  EXPECT_EQ(show.Desktop.WindowOf(*show.Others()[0]).Bounds, RectOf(added));
  EXPECT_EQ(show.Desktop.WindowOf(*show.Others()[1]).Bounds, (graphics::Rect{160, 0, 360, 150}));
  for (const auto& window : show.Others()) {
    EXPECT_EQ(window->View()->Picture().Width(), show.Saver->ShowView->Picture().Width())
        << "a new monitor shows the picture of the moment";
  }
  show.Desktop.ChangeMonitors({kPrimary});
  EXPECT_TRUE(show.Others().empty());
  EXPECT_FALSE(show.Closed());
  show.Desktop.ElapseTimers(1000);
  // One start from Run and one from each of the two elapsed seconds; neither display change
  // started a transition of its own.
  EXPECT_EQ(show.Starts.size(), 3u) << "the show goes on";
}

}  // namespace
