// The setup dialog: its parts, and what its buttons, keys and title bar do to the file.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/headless/desktop.h"
#include "setup/program.h"
#include "tests/setup/setup_fixture.h"

namespace {

using namespace setup_test;
using platform::headless::HeadlessDesktop;
using platform::headless::Key;

// Opens the setup dialog on a headless desktop for a program file that carries a screensaver,
// answers it by button, key or title bar, and reads the outcome from the calls the system
// recorded. The program file has to be written before the dialog is created, and the carried file
// is already in the system directory when the dialog waits for an answer. Yes then starts the
// installer, No deletes the file, and closing by the title bar does neither. Tests that loop over
// cases build a separate machine for each, because any answer ends the application.
TEST_F(SetupTest, TheDialogHasItsDesignedParts) {
  WriteProgram(CarryingProgram({{"Garden.scr", "saver"}}, 1));
  Start();

  const auto& form = WindowOf(*Dialog);
  EXPECT_EQ(form.Caption, "Setup");
  // Left, top, right and bottom, so the sums come to 215, 165, 488 and 306.
  EXPECT_EQ(form.Bounds, (graphics::Rect{215, 165, 215 + 273, 165 + 141})) << "position and client area";
  EXPECT_EQ(form.BorderStyle, platform::TFormBorderStyle::bsDialog);
  EXPECT_EQ(form.Color, platform::clBtnFace);
  // A negative font height is the height of the characters in pixels; 11 is what 8 points come to
  // at 96 dots per inch.
  EXPECT_EQ(form.Font, (platform::TFont{"MS Sans Serif", -11, platform::TFontStyle::fsNormal}));

  // The & marks the letter that works as the button's shortcut, and it is part of the stored
  // caption.
  const struct {
    const platform::TControl* Control;
    graphics::Rect Bounds;
    const char* Caption;
  } buttons[] = {
      {Dialog->YesButton, {24, 104, 24 + 97, 104 + 25}, "&Yes"},
      {Dialog->NoButton, {152, 104, 152 + 97, 104 + 25}, "&No"},
      {Dialog->MessagePanel, {8, 8, 8 + 257, 8 + 81}, ""},
  };
  for (const auto& row : buttons) {
    EXPECT_EQ(WindowOf(*row.Control).Bounds, row.Bounds) << row.Caption;
    EXPECT_EQ(WindowOf(*row.Control).Caption, row.Caption);
  }
  // These two flags are what make Enter act as Yes and Esc as No in the answers table below.
  EXPECT_TRUE(WindowOf(*Dialog->YesButton).DefaultButton);
  EXPECT_TRUE(WindowOf(*Dialog->NoButton).CancelButton);
  EXPECT_EQ(WindowOf(*Dialog->MessagePanel).BevelOuter, platform::TBevelCut::bvRaised);
  EXPECT_EQ(WindowOf(*Dialog->MessagePanel).BevelInner, platform::TBevelCut::bvLowered);
  // The first child comes first in tab order, so the order in which the controls are created
  // matters.
  EXPECT_EQ(Desktop.ChildrenOf(Dialog->Handle()).front()->Control, Dialog->YesButton) << "tab order";

  // Only the position is fixed; the size follows from the text. The name is the carried file's
  // name without its ".scr".
  const struct {
    const platform::TLabel* Label;
    int Left;
    int Top;
    const char* Caption;
    platform::TFontStyle Style;
  } labels[] = {
      {Dialog->IntroductionLabel, 8, 8, "This Program will install the Screensaver", platform::TFontStyle::fsNormal},
      {Dialog->NameLabel, 8, 32, "Garden", platform::TFontStyle::fsBold},
      {Dialog->QuestionLabel, 8, 56, "Do you want to continue?", platform::TFontStyle::fsNormal},
  };
  for (const auto& row : labels) {
    const auto& label = WindowOf(*row.Label);
    // The labels lie on the panel, so their positions count from its corner and not from the
    // dialog's.
    EXPECT_EQ(label.Parent, Dialog->MessagePanel->Handle()) << row.Caption;
    EXPECT_EQ(label.Caption, row.Caption);
    EXPECT_EQ(label.Font.Style, row.Style) << row.Caption;
    // Measured in the label's own font, because the bold name is not as wide as the same text in
    // the normal style.
    const platform::TextExtent text = Desktop.MeasureText(row.Caption, label.Font);
    EXPECT_EQ(label.Bounds, (graphics::Rect{row.Left, row.Top, row.Left + text.Width, row.Top + text.Height}));
  }
}

TEST_F(SetupTest, ALongNameWidensItsLabelButNotTheDialog) {
  // Sixty of a wide letter, to be sure of passing the panel's 257 pixels.
  const std::string name(60, 'W');
  WriteProgram(CarryingProgram({{name + ".scr", "saver"}}, 1));
  Start();

  EXPECT_EQ(Dialog->NameLabel->Width(), Desktop.MeasureText(name, Dialog->NameLabel->Font()).Width);
  // Guards the test itself: if the name fitted into the panel, the unchanged dialog size below
  // would prove nothing.
  EXPECT_GT(Dialog->NameLabel->Width(), Dialog->MessagePanel->Width());
  EXPECT_EQ(WindowOf(*Dialog).Bounds, (graphics::Rect{215, 165, 215 + 273, 165 + 141}));
}

// What the user does to the dialog, and what must follow.
struct Answer {
  const char* what;
  std::function<void(HeadlessDesktop&, setup::TSetupDialog&)> Act;
  // Never set together with Deletes. With both false, as for the title bar, the file stays in the
  // system directory without being installed.
  bool Installs;
  bool Deletes;
};

// Shared by two tests, so the actions take the desktop and dialog as arguments and keep nothing
// themselves. The flags apply only where a file was extracted.
const Answer kAnswers[] = {
    {"Yes clicked", [](HeadlessDesktop& d, setup::TSetupDialog& f) { d.Click(f.YesButton->Handle()); }, true, false},
    {"Enter", [](HeadlessDesktop& d, setup::TSetupDialog&) { d.PressKey(Key::Enter); }, true, false},
    {"No clicked", [](HeadlessDesktop& d, setup::TSetupDialog& f) { d.Click(f.NoButton->Handle()); }, false, true},
    {"Esc", [](HeadlessDesktop& d, setup::TSetupDialog&) { d.PressKey(Key::Escape); }, false, true},
    {"title bar", [](HeadlessDesktop& d, setup::TSetupDialog& f) { d.CloseByTitleBar(f.Handle()); }, false, false},
};

TEST_F(SetupTest, EachAnswerActsOnTheExtractedFileAndClosesTheDialog) {
  for (const Answer& answer : kAnswers) {
    Machine machine;
    // Has to come before the dialog is created, since the screensaver is extracted from this file.
    WriteFile(machine.ProgramPath, CarryingProgram({{"Garden.scr", "saver"}}, 1));
    // Declared before the application and therefore destroyed after it, which keeps it alive for
    // as long as the application that was given it.
    setup::CarriedScreensaver carried(machine.Desktop.System());
    platform::TApplication app(machine.Desktop);
    setup::TSetupDialog* form = nullptr;
    app.CreateForm(form, carried);
    app.Run();

    answer.Act(machine.Desktop, *form);

    const std::string path = machine.SystemDirectory + "\\Garden.scr";
    const auto& system = machine.Desktop.System();
    if (answer.Installs) {
      // Stops the test here if the count is wrong, as the next check reads element 0.
      ASSERT_EQ(system.ShellExecutes().size(), 1u) << answer.what;
      // The installer is called through the control panel's library, with the path as the rest of
      // the command line. No working directory is given, and the 1 asks for a normal window.
      EXPECT_EQ(system.ShellExecutes()[0], (platform::headless::ShellExecuteCall{
                                               app.Handle(), "open", "rundll32.exe",
                                               "desk.cpl,InstallScreenSaver " + path, std::nullopt, 1}))
          << answer.what;
    } else {
      EXPECT_TRUE(system.ShellExecutes().empty()) << answer.what;
    }
    EXPECT_EQ(system.DeletedFiles(), answer.Deletes ? std::vector<std::string>{path} : std::vector<std::string>{})
        << answer.what;
    // Closing hides the form but does not destroy it, so it can still be asked here.
    EXPECT_FALSE(form->Visible()) << answer.what;
    EXPECT_TRUE(app.Terminated()) << answer.what;
  }
}

// A 32-bit setup program on 64-bit Windows writes into the system directory, and the system puts
// the file into its 32-bit system folder: the installer must be told that folder, and the file
// stays where it was put ("&No" still deletes it by the path the program wrote).
TEST_F(SetupTest, TheInstallerIsToldTheFolderTheFileIsReallyIn) {
  // The 32-bit folder counts only when the program runs in the 32-bit layer and the system names
  // one; otherwise the system directory is used. A folder that already ends in a backslash must
  // not get a second one.
  const struct {
    const char* what;
    bool Wow64;
    std::string Wow64Directory;
    std::string InstalledFolder;  // empty: the system directory
  } cases[] = {
      {"32-bit Windows", false, "", ""},
      {"32-bit layer of 64-bit Windows", true, "C:\\WINDOWS\\SysWOW64", "C:\\WINDOWS\\SysWOW64\\"},
      {"32-bit folder ending in \\", true, "D:\\WIN\\SysWOW64\\", "D:\\WIN\\SysWOW64\\"},
      {"64-bit program on 64-bit Windows", false, "C:\\WINDOWS\\SysWOW64", ""},
      {"32-bit layer naming no folder", true, "", ""},
  };
  for (const auto& c : cases) {
    // Both answers are tried because they use different paths: Yes hands over the folder the file
    // is really in, No deletes by the path the program wrote.
    for (const bool yes : {true, false}) {
      Machine machine;
      machine.Desktop.System().SetWow64(c.Wow64, c.Wow64Directory);
      WriteFile(machine.ProgramPath, CarryingProgram({{"Garden.scr", "saver"}}, 1));
      setup::CarriedScreensaver carried(machine.Desktop.System());
      platform::TApplication app(machine.Desktop);
      setup::TSetupDialog* form = nullptr;
      app.CreateForm(form, carried);
      app.Run();
      const std::string written = machine.SystemDirectory + "\\Garden.scr";
      EXPECT_EQ(ReadFile(written), "saver") << c.what;

      machine.Desktop.Click((yes ? form->YesButton : form->NoButton)->Handle());

      const auto& system = machine.Desktop.System();
      if (yes) {
        // For the second row this gives C:\WINDOWS\SysWOW64\Garden.scr; for a row with an empty
        // folder, the path that was written.
        const std::string installed =
            (c.InstalledFolder.empty() ? machine.SystemDirectory + "\\" : c.InstalledFolder) + "Garden.scr";
        ASSERT_EQ(system.ShellExecutes().size(), 1u) << c.what;
        EXPECT_EQ(system.ShellExecutes()[0].Parameters, "desk.cpl,InstallScreenSaver " + installed) << c.what;
        // The installer still needs the file, so nothing may be deleted after Yes.
        EXPECT_TRUE(system.DeletedFiles().empty()) << c.what;
      } else {
        EXPECT_EQ(system.DeletedFiles(), std::vector<std::string>{written}) << c.what;
      }
    }
  }
}

TEST_F(SetupTest, WithNothingExtractedTheButtonsOnlyCloseTheDialog) {
  // In both cases the program leaves the dialog no file to act on, once because it carries none
  // and once because extracting it failed.
  const struct {
    const char* what;
    std::string Program;
  } cases[] = {
      {"no container", "MZ a program without a container, longer than a trailer"},
      {"a failed extraction", CarryingProgram({{"Garden.scr", "short"}}, 1, 100)},
  };
  for (const auto& c : cases) {
    // Two programs with five answers each make ten runs. The flags in the table are ignored, since
    // none of the answers may install or delete anything here.
    for (const Answer& answer : kAnswers) {
      Machine machine;
      WriteFile(machine.ProgramPath, c.Program);
      setup::CarriedScreensaver carried(machine.Desktop.System());
      platform::TApplication app(machine.Desktop);
      setup::TSetupDialog* form = nullptr;
      app.CreateForm(form, carried);
      app.Run();

      answer.Act(machine.Desktop, *form);

      EXPECT_TRUE(machine.Desktop.System().ShellExecutes().empty()) << c.what << ", " << answer.what;
      EXPECT_TRUE(machine.Desktop.System().DeletedFiles().empty()) << c.what << ", " << answer.what;
      EXPECT_TRUE(app.Terminated()) << c.what << ", " << answer.what;
    }
  }
}

TEST_F(SetupTest, TheProgramRunsFromStartToEnd) {
  WriteProgram(CarryingProgram({{"Garden.scr", "saver"}}, 1));
  std::vector<std::string> captions;
  std::string extracted;
  // Registered beforehand because RunSetup returns only when the dialog has closed. The captions
  // and the file's content are copied here, while both still exist, and the Esc then lets the run
  // end.
  Desktop.WhenIdle([&](HeadlessDesktop& d) {
    for (const auto* window : d.Windows()) captions.push_back(window->Caption);
    extracted = ReadFile(InSystemDirectory("Garden.scr"));
    d.PressKey(Key::Escape);
  });

  EXPECT_EQ(setup::RunSetup(Desktop), 0);

  // The name label is a window of its own on this desktop, so its caption shows that the dialog
  // had found the carried file.
  EXPECT_NE(std::find(captions.begin(), captions.end(), "Garden"), captions.end());
  EXPECT_EQ(extracted, "saver");
  EXPECT_EQ(System().DeletedFiles(), std::vector<std::string>{InSystemDirectory("Garden.scr")});
  EXPECT_FALSE(fs::exists(InSystemDirectory("Garden.scr"))) << "\"No\" deletes the extracted file";
  EXPECT_TRUE(Desktop.Windows().empty()) << "every window is gone at the end";
}

}  // namespace
