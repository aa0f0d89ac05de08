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

TEST_F(SetupTest, TheDialogHasItsDesignedParts) {
  WriteProgram(CarryingProgram({{"Garden.scr", "saver"}}, 1));
  Start();

  const auto& form = WindowOf(*Dialog);
  EXPECT_EQ(form.Caption, "Setup");
  EXPECT_EQ(form.Bounds, (graphics::Rect{215, 165, 215 + 273, 165 + 141})) << "position and client area";
  EXPECT_EQ(form.BorderStyle, platform::TFormBorderStyle::bsDialog);
  EXPECT_EQ(form.Color, platform::clBtnFace);
  EXPECT_EQ(form.Font, (platform::TFont{"MS Sans Serif", -11, platform::TFontStyle::fsNormal}));

  const struct {
    const platform::TControl* control;
    graphics::Rect bounds;
    const char* caption;
  } buttons[] = {
      {Dialog->YesButton, {24, 104, 24 + 97, 104 + 25}, "&Yes"},
      {Dialog->NoButton, {152, 104, 152 + 97, 104 + 25}, "&No"},
      {Dialog->MessagePanel, {8, 8, 8 + 257, 8 + 81}, ""},
  };
  for (const auto& row : buttons) {
    EXPECT_EQ(WindowOf(*row.control).Bounds, row.bounds) << row.caption;
    EXPECT_EQ(WindowOf(*row.control).Caption, row.caption);
  }
  EXPECT_TRUE(WindowOf(*Dialog->YesButton).DefaultButton);
  EXPECT_TRUE(WindowOf(*Dialog->NoButton).CancelButton);
  EXPECT_EQ(WindowOf(*Dialog->MessagePanel).BevelOuter, platform::TBevelCut::bvRaised);
  EXPECT_EQ(WindowOf(*Dialog->MessagePanel).BevelInner, platform::TBevelCut::bvLowered);
  EXPECT_EQ(desktop.ChildrenOf(Dialog->Handle()).front()->Control, Dialog->YesButton) << "tab order";

  const struct {
    const platform::TLabel* label;
    int left;
    int top;
    const char* caption;
    platform::TFontStyle style;
  } labels[] = {
      {Dialog->IntroductionLabel, 8, 8, "This Program will install the Screensaver", platform::TFontStyle::fsNormal},
      {Dialog->NameLabel, 8, 32, "Garden", platform::TFontStyle::fsBold},
      {Dialog->QuestionLabel, 8, 56, "Do you want to continue?", platform::TFontStyle::fsNormal},
  };
  for (const auto& row : labels) {
    const auto& label = WindowOf(*row.label);
    EXPECT_EQ(label.Parent, Dialog->MessagePanel->Handle()) << row.caption;
    EXPECT_EQ(label.Caption, row.caption);
    EXPECT_EQ(label.Font.Style, row.style) << row.caption;
    const platform::TextExtent text = desktop.MeasureText(row.caption, label.Font);
    EXPECT_EQ(label.Bounds, (graphics::Rect{row.left, row.top, row.left + text.Width, row.top + text.Height}));
  }
}

TEST_F(SetupTest, ALongNameWidensItsLabelButNotTheDialog) {
  const std::string name(60, 'W');
  WriteProgram(CarryingProgram({{name + ".scr", "saver"}}, 1));
  Start();

  EXPECT_EQ(Dialog->NameLabel->Width(), desktop.MeasureText(name, Dialog->NameLabel->Font()).Width);
  EXPECT_GT(Dialog->NameLabel->Width(), Dialog->MessagePanel->Width());
  EXPECT_EQ(WindowOf(*Dialog).Bounds, (graphics::Rect{215, 165, 215 + 273, 165 + 141}));
}

// What the user does to the dialog, and what must follow.
struct Answer {
  const char* what;
  std::function<void(HeadlessDesktop&, setup::TSetupDialog&)> act;
  bool installs;
  bool deletes;
};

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
    WriteFile(machine.programPath, CarryingProgram({{"Garden.scr", "saver"}}, 1));
    setup::CarriedScreensaver carried(machine.desktop.System());
    platform::TApplication app(machine.desktop);
    setup::TSetupDialog* form = nullptr;
    app.CreateForm(form, carried);
    app.Run();

    answer.act(machine.desktop, *form);

    const std::string path = machine.systemDirectory + "\\Garden.scr";
    const auto& system = machine.desktop.System();
    if (answer.installs) {
      ASSERT_EQ(system.ShellExecutes().size(), 1u) << answer.what;
      EXPECT_EQ(system.ShellExecutes()[0], (platform::headless::ShellExecuteCall{
                                               app.Handle(), "open", "rundll32.exe",
                                               "desk.cpl,InstallScreenSaver " + path, std::nullopt, 1}))
          << answer.what;
    } else {
      EXPECT_TRUE(system.ShellExecutes().empty()) << answer.what;
    }
    EXPECT_EQ(system.DeletedFiles(), answer.deletes ? std::vector<std::string>{path} : std::vector<std::string>{})
        << answer.what;
    EXPECT_FALSE(form->Visible()) << answer.what;
    EXPECT_TRUE(app.Terminated()) << answer.what;
  }
}

// A 32-bit setup program on 64-bit Windows writes into the system directory, and the system puts
// the file into its 32-bit system folder: the installer must be told that folder, and the file
// stays where it was put ("&No" still deletes it by the path the program wrote).
TEST_F(SetupTest, TheInstallerIsToldTheFolderTheFileIsReallyIn) {
  const struct {
    const char* what;
    bool wow64;
    std::string wow64Directory;
    std::string installedFolder;  // empty: the system directory
  } cases[] = {
      {"32-bit Windows", false, "", ""},
      {"32-bit layer of 64-bit Windows", true, "C:\\WINDOWS\\SysWOW64", "C:\\WINDOWS\\SysWOW64\\"},
      {"32-bit folder ending in \\", true, "D:\\WIN\\SysWOW64\\", "D:\\WIN\\SysWOW64\\"},
      {"64-bit program on 64-bit Windows", false, "C:\\WINDOWS\\SysWOW64", ""},
      {"32-bit layer naming no folder", true, "", ""},
  };
  for (const auto& c : cases) {
    for (const bool yes : {true, false}) {
      Machine machine;
      machine.desktop.System().SetWow64(c.wow64, c.wow64Directory);
      WriteFile(machine.programPath, CarryingProgram({{"Garden.scr", "saver"}}, 1));
      setup::CarriedScreensaver carried(machine.desktop.System());
      platform::TApplication app(machine.desktop);
      setup::TSetupDialog* form = nullptr;
      app.CreateForm(form, carried);
      app.Run();
      const std::string written = machine.systemDirectory + "\\Garden.scr";
      EXPECT_EQ(ReadFile(written), "saver") << c.what;

      machine.desktop.Click((yes ? form->YesButton : form->NoButton)->Handle());

      const auto& system = machine.desktop.System();
      if (yes) {
        const std::string installed =
            (c.installedFolder.empty() ? machine.systemDirectory + "\\" : c.installedFolder) + "Garden.scr";
        ASSERT_EQ(system.ShellExecutes().size(), 1u) << c.what;
        EXPECT_EQ(system.ShellExecutes()[0].Parameters, "desk.cpl,InstallScreenSaver " + installed) << c.what;
        EXPECT_TRUE(system.DeletedFiles().empty()) << c.what;
      } else {
        EXPECT_EQ(system.DeletedFiles(), std::vector<std::string>{written}) << c.what;
      }
    }
  }
}

TEST_F(SetupTest, WithNothingExtractedTheButtonsOnlyCloseTheDialog) {
  const struct {
    const char* what;
    std::string program;
  } cases[] = {
      {"no container", "MZ a program without a container, longer than a trailer"},
      {"a failed extraction", CarryingProgram({{"Garden.scr", "short"}}, 1, 100)},
  };
  for (const auto& c : cases) {
    for (const Answer& answer : kAnswers) {
      Machine machine;
      WriteFile(machine.programPath, c.program);
      setup::CarriedScreensaver carried(machine.desktop.System());
      platform::TApplication app(machine.desktop);
      setup::TSetupDialog* form = nullptr;
      app.CreateForm(form, carried);
      app.Run();

      answer.act(machine.desktop, *form);

      EXPECT_TRUE(machine.desktop.System().ShellExecutes().empty()) << c.what << ", " << answer.what;
      EXPECT_TRUE(machine.desktop.System().DeletedFiles().empty()) << c.what << ", " << answer.what;
      EXPECT_TRUE(app.Terminated()) << c.what << ", " << answer.what;
    }
  }
}

TEST_F(SetupTest, TheProgramRunsFromStartToEnd) {
  WriteProgram(CarryingProgram({{"Garden.scr", "saver"}}, 1));
  std::vector<std::string> captions;
  std::string extracted;
  desktop.WhenIdle([&](HeadlessDesktop& d) {
    for (const auto* window : d.Windows()) captions.push_back(window->Caption);
    extracted = ReadFile(InSystemDirectory("Garden.scr"));
    d.PressKey(Key::Escape);
  });

  EXPECT_EQ(setup::RunSetup(desktop), 0);

  EXPECT_NE(std::find(captions.begin(), captions.end(), "Garden"), captions.end());
  EXPECT_EQ(extracted, "saver");
  EXPECT_EQ(System().DeletedFiles(), std::vector<std::string>{InSystemDirectory("Garden.scr")});
  EXPECT_FALSE(fs::exists(InSystemDirectory("Garden.scr"))) << "\"No\" deletes the extracted file";
  EXPECT_TRUE(desktop.Windows().empty()) << "every window is gone at the end";
}

}  // namespace
