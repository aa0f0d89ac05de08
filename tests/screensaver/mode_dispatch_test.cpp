// The start of the screensaver: the mode its command line chooses, the unpacking before it, and
// a second full-screen show that brings the running one forward instead.

#include "screensaver/mode_dispatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/screensaver/password_components.h"
#include "platform/headless/desktop.h"
#include "platform/system_values.h"
#include "screensaver/forms/about_window.h"
#include "screensaver/forms/preview_window.h"
#include "screensaver/forms/show_window.h"
#include "tests/screensaver/shell_fixture.h"

namespace {

using namespace shell_test;
using platform::WindowHandle;
using platform::headless::HeadlessDesktop;
using platform::headless::WindowKind;

// The window class a form belongs to, by its type.
std::string FormClass(const platform::TControl* control) {
  // A control of none of these three types, and a null pointer too, falls through to "another
  // form", so an unexpected window spoils the string compared in the tests and is not silently
  // skipped.
  if (dynamic_cast<const screensaver::TSaver*>(control)) return "TSaver";
  if (dynamic_cast<const screensaver::TPreview*>(control)) return "TPreview";
  if (dynamic_cast<const screensaver::TAbout*>(control)) return "TAbout";
  return "another form";
}

// Keeps the windows of kind Form in the order the desktop lists them. The host window that
// StartMachine adds has to stay out of the result: the "/p {host}" case expects "TPreview" alone.
std::vector<std::string> FormsOn(const HeadlessDesktop& desktop) {
  std::vector<std::string> forms;
  for (const auto* window : desktop.Windows()) {
    if (window->Kind == WindowKind::Form) forms.push_back(FormClass(window->Control));
  }
  return forms;
}

// A start of the screensaver carrying a settings file, with the password component at hand and
// a host window for a preview.
class StartMachine : public ShellMachine {
 public:
  // The base class, Components and Host are built before this body runs, so the callbacks set here
  // can rely on them. They capture this, so the machine has to stay where it was built.
  StartMachine() {
    CarryFiles({{"saver.dat", "0\r\n1024\r\n768\r\n1\r\n1\r\n0\r\nGarden\r\n\r\n\r\n0\r\n0\r\n"}});
    Components.InstallMpr();
    Components.DuringChange = [this] { Saw("PwdChangePasswordA"); };
    Desktop.WhenIdle([this](HeadlessDesktop& shown) {
      for (const std::string& form : FormsOn(shown)) Saw(form);
    });
  }

  // Starts with these arguments, "{host}" standing for the host window's number.
  int Start(std::string arguments) {
    // Only the first "{host}" is replaced, the 6 being its length: with a host window numbered 7,
    // "/p {host}" becomes "/p 7".
    const auto host = arguments.find("{host}");
    if (host != std::string::npos) arguments.replace(host, 6, std::to_string(this->Host));
    SetArguments(arguments);
    const int exitCode = ShellMachine::Start();
    // When something ran, Saw has already noted whether the file was there at that moment, and
    // looking again now would replace that with the state after the end. A start that ran nothing
    // has no such moment, so the look is taken here.
    if (Ran.empty()) SettingsUnpacked = System().FileExists(Unpacked("saver.dat"));
    return exitCode;
  }

  // What ran, "+" between several; empty when nothing did.
  std::string Ran;
  // Whether the carried files were there when it ran (or at the end, when nothing ran).
  bool SettingsUnpacked = false;
  PasswordComponents Components{System()};
  WindowHandle Host = Desktop.AddForeignWindow("HostClass", "Display Properties", 152, 112);

 private:
  // Appends, so a start that wrongly ran two things gives "TSaver+TAbout" and fails the
  // comparison. SettingsUnpacked tells of the latest event, not the first.
  void Saw(const std::string& what) {
    Ran += (Ran.empty() ? "" : "+") + what;
    SettingsUnpacked = System().FileExists(Unpacked("saver.dat"));
  }
};

// The rows fix the edges: "--s" loses one dash and keeps the other, a slash at the end is no
// prefix, and a byte outside ASCII passes unchanged while the x after it is still upper-cased.
TEST(ModeArgument, UpperCasesTheLettersAndRemovesOnePrefix) {
  const struct {
    const char* Argument;
    const char* ModeArgument;
  } cases[] = {
      {"/screen", "SCREEN"}, {"-c:1234", "C:1234"}, {"--s", "-S"}, {"//p", "/P"},
      {"s/", "S/"},          {"\xe4-x", "\xe4-X"},  {"-", ""},     {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(screensaver::ModeArgument(c.Argument), c.ModeArgument) << c.Argument;
}

TEST(ModeDispatch, TheFirstLetterOfTheFirstArgumentChoosesWhatRunsAfterTheUnpacking) {
  const struct {
    const char* Arguments;
    const char* Ran;
  } cases[] = {
      {"/s", "TSaver"},
      {"-S", "TSaver"},
      {"s", "TSaver"},
      {"/Screen", "TSaver"},
      {"/c:1234", "TAbout"},
      {"-C", "TAbout"},
      {"/p {host}", "TPreview"},
      {"P {host}", "TPreview"},
      {"/a 1234", "PwdChangePasswordA"},
      {"--s", "TSaver"},  // "-S" is left: any other character
      {"/l", ""},
      {"-L 1234", ""},
      {"/x", "TSaver"},
      {"/1", "TSaver"},
      {"?", "TSaver"},
      {"\"\"", "TSaver"},  // counts as no argument
      {"-", "TSaver"},
      {"/", "TSaver"},
      {"", "TSaver"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Arguments);
    StartMachine machine;
    EXPECT_EQ(machine.Start(c.Arguments), 0);
    EXPECT_EQ(machine.Ran, c.Ran);
    // This holds for "/l" as well: that mode runs nothing, yet the unpacking comes before the mode
    // is acted on.
    EXPECT_TRUE(machine.SettingsUnpacked);
    EXPECT_TRUE(machine.LastChanceErrors().empty());
  }
}

TEST(RunningShow, ASecondFullScreenStartBringsItForwardAndEndsWithoutUnpacking) {
  StartMachine machine;
  WindowHandle runningShow = 0;
  int secondExitCode = -1;
  std::vector<std::string> formsAfterSecondStart;
  // The second start happens inside the idle time of the first, while its show is still open, and
  // on the same machine, so both see the same desktop and files.
  machine.Desktop.WhenIdle([&](HeadlessDesktop& desktop) {
    // A missing form gives 0 instead of a null dereference, and the ASSERT_NE below then reports
    // it.
    runningShow = desktop.FindForm("Saver") ? desktop.FindForm("Saver")->Handle : 0;
    // With the file taken away by hand, a second start that unpacked would put it back, which the
    // last check would notice.
    fs::remove(machine.Unpacked("saver.dat"));
    secondExitCode = machine.Start("");
    formsAfterSecondStart = FormsOn(desktop);
  });
  EXPECT_EQ(machine.Start("/s"), 0);

  ASSERT_NE(runningShow, 0u);
  EXPECT_EQ(secondExitCode, 0);
  EXPECT_EQ(machine.System().ForegroundCalls(), std::vector<WindowHandle>{runningShow});
  EXPECT_EQ(formsAfterSecondStart, std::vector<std::string>{"TSaver"}) << "no second show";
  EXPECT_FALSE(machine.System().FileExists(machine.Unpacked("saver.dat"))) << "the running show's files are left alone";
}

TEST(RunningShow, OnlyAFullScreenStartGivesWayToIt) {
  const struct {
    const char* Arguments;
    bool GivesWay;
    const char* Ran;
  } cases[] = {
      {"/s", true, ""},
      {"", true, ""},
      {"/c", false, "TAbout"},
      {"/p {host}", false, "TPreview"},
      {"/a 1234", false, "PwdChangePasswordA"},
      {"/l", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Arguments);
    StartMachine machine;
    // A foreign window with the form class and the title "Saver" is enough to stand for a running
    // show; no TSaver is behind it, so Ran stays empty when the start gives way.
    const WindowHandle show = machine.Desktop.AddForeignWindow(platform::window_class::kForm, "Saver", 640, 480);
    EXPECT_EQ(machine.Start(c.Arguments), 0);
    EXPECT_EQ(machine.Ran, c.Ran);
    EXPECT_EQ(machine.System().ForegroundCalls(), c.GivesWay ? std::vector<WindowHandle>{show}
                                                             : std::vector<WindowHandle>{});
    // This tells apart the rows where nothing ran: "/s" gives way before the unpacking, while "/l"
    // unpacks and then runs nothing.
    EXPECT_EQ(machine.SettingsUnpacked, !c.GivesWay);
  }
}

}  // namespace
