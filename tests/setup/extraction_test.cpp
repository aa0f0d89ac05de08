// Unpacking the carried screensaver into the system directory when the dialog is shown.

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <optional>

#include "tests/setup/setup_fixture.h"
#include "tests/support/file_size_limit.h"

namespace {

using namespace setup_test;
using setup::CarriedScreensaver;
using setup::WithoutExtension;

TEST(WithoutExtension, RemovesEverythingFromTheLastDotOn) {
  const struct {
    const char* Name;
    const char* BaseName;
  } cases[] = {
      {"Garden.scr", "Garden"},
      {"a.b.scr", "a.b"},
      {"Plain", "Plain"},
      {".scr", ""},
      {"Garden.", "Garden"},
      // A dot before a folder or drive separator starts no extension.
      {"old.d\\Garden", "old.d\\Garden"},
      {"x.y:stream", "x.y:stream"},
  };
  for (const auto& c : cases) EXPECT_EQ(WithoutExtension(c.Name), c.BaseName) << c.Name;
}

TEST_F(SetupTest, WritesTheFirstEntryIntoTheSystemDirectoryAndNamesIt) {
  // The entry count is not consulted: the first entry is read whatever it says.
  for (const std::int32_t entryCount : {2, 1, 0, -5}) {
    WriteProgram(CarryingProgram({{"Garden.scr", "the screensaver"}, {"second.scr", "not read"}}, entryCount));
    WriteFile(InSystemDirectory("Garden.scr"), "an older, longer screensaver file that is replaced");

    CarriedScreensaver carried(System());
    carried.ExtractCarriedScreensaver();

    EXPECT_EQ(ReadFile(InSystemDirectory("Garden.scr")), "the screensaver") << entryCount;
    EXPECT_EQ(WrittenFiles(), std::vector<std::string>{"system32\\Garden.scr"}) << "only the first entry";
    EXPECT_EQ(carried.SystemDir, SystemDirectory + "\\");
    EXPECT_EQ(carried.BaseName, "Garden");
    EXPECT_TRUE(carried.Extracted());
    EXPECT_EQ(carried.ExtractedPath(), InSystemDirectory("Garden.scr"));
  }
}

TEST_F(SetupTest, ShowsTheExtractedNameInTheDialog) {
  WriteProgram(CarryingProgram({{"a.b.scr", "saver"}}, 1));
  Start();

  EXPECT_EQ(WindowOf(*Dialog->NameLabel).Caption, "a.b");
  EXPECT_TRUE(Dialog->Visible());
  EXPECT_TRUE(System().MessageBoxes().empty());
  EXPECT_EQ(ReadFile(InSystemDirectory("a.b.scr")), "saver");
}

TEST(CarriedScreensaver, EndsTheSystemDirectoryInOneBackslash) {
  const struct {
    const char* Reported;
    const char* SystemDir;
  } cases[] = {
      {"C:\\WINDOWS\\system32", "C:\\WINDOWS\\system32\\"},
      {"C:\\", "C:\\"},
  };
  for (const auto& c : cases) {
    platform::headless::HeadlessSystem system;
    system.SetSystemDirectory(c.Reported);
    system.SetModuleFileName("/proc/self/exe");  // a program without a container
    CarriedScreensaver carried(system);
    carried.ExtractCarriedScreensaver();
    EXPECT_EQ(carried.SystemDir, c.SystemDir);
    EXPECT_FALSE(carried.Extracted());
  }
}

TEST_F(SetupTest, WithoutAContainerWritesNothingAndShowsAnEmptyName) {
  WriteProgram("MZ a program without a container, longer than a trailer");
  Start();

  EXPECT_EQ(WindowOf(*Dialog->NameLabel).Caption, "");
  EXPECT_TRUE(System().MessageBoxes().empty());
  EXPECT_TRUE(WrittenFiles().empty());
  EXPECT_FALSE(Screensaver.Extracted());
}

TEST_F(SetupTest, AFailedExtractionIsShownAndTheDialogKeepsItsDesignText) {
  const struct {
    const char* what;
    std::string Program;
    const char* SystemDirectory;
    const char* Message;
    const char* BaseName;
  } cases[] = {
      {"data past the end", CarryingProgram({{"Garden.scr", "short"}}, 1, 100), nullptr, "Read beyond end of file.",
       "Garden"},
      {"a header cut short", CarryingProgram({}, 1), nullptr, "Read beyond end of file.", ""},
      {"no system directory", CarryingProgram({{"Garden.scr", "saver"}}, 1), "",
       "Cannot find the Windows system directory; nothing was installed.", ""},
  };
  for (const auto& c : cases) {
    Machine machine;
    WriteFile(machine.ProgramPath, c.Program);
    if (c.SystemDirectory) machine.Desktop.System().SetSystemDirectory(c.SystemDirectory);
    setup::CarriedScreensaver carried(machine.Desktop.System());
    platform::TApplication app(machine.Desktop);
    setup::TSetupDialog* form = nullptr;
    app.CreateForm(form, carried);
    app.Run();

    const auto& boxes = machine.Desktop.System().MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u) << c.what;
    EXPECT_EQ(boxes[0].Text, c.Message) << c.what;
    EXPECT_EQ(boxes[0].Caption, "Setup") << c.what;
    EXPECT_EQ(machine.Desktop.WindowOf(*form->NameLabel).Caption, "Label2") << c.what;
    EXPECT_TRUE(form->Visible()) << c.what;
    EXPECT_EQ(carried.BaseName, c.BaseName) << c.what;
    EXPECT_FALSE(carried.Extracted()) << c.what;
  }
}

// A system directory that refuses the file, or a disk that fills up while it is written: the
// error box, the dialog with its design text, and buttons that neither install nor delete.
TEST(CarriedScreensaver, ASystemDirectoryThatRefusesTheFileOrFillsUpLeavesButtonsThatTouchNothing) {
  const std::string saver(3000, 's');
  const struct {
    const char* what;
    std::function<void(Machine&)> Prepare;
    std::size_t DiskSpace;  // the largest file the disk takes; 0: no limit
    const char* Message;
    bool PartlyWritten;  // else the file stays as it was
  } cases[] = {
      // A folder in the way refuses the file as a directory without write access does.
      {"refused", [](Machine& machine) { fs::create_directory(machine.SystemDirectory + "\\Garden.scr"); }, 0,
       "File access denied.", false},
      {"full half way", nullptr, 1000, "I/O error 112.", true},
  };
  for (const auto& c : cases) {
    for (const bool yes : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (yes ? ", Yes" : ", No"));
      Machine machine;
      WriteFile(machine.ProgramPath, CarryingProgram({{"Garden.scr", saver}}, 1));
      if (c.Prepare) c.Prepare(machine);
      setup::CarriedScreensaver carried(machine.Desktop.System());
      platform::TApplication app(machine.Desktop);
      setup::TSetupDialog* form = nullptr;
      {
        std::optional<test_support::FileSizeLimit> disk;
        if (c.DiskSpace > 0) disk.emplace(c.DiskSpace);
        app.CreateForm(form, carried);
        app.Run();
      }

      const auto& system = machine.Desktop.System();
      ASSERT_EQ(system.MessageBoxes().size(), 1u);
      EXPECT_EQ(system.MessageBoxes()[0].Text, c.Message);
      EXPECT_EQ(machine.Desktop.WindowOf(*form->NameLabel).Caption, "Label2");
      EXPECT_TRUE(form->Visible());
      EXPECT_EQ(carried.BaseName, "Garden");
      EXPECT_FALSE(carried.Extracted());
      const fs::path target = machine.SystemDirectory + "\\Garden.scr";
      if (c.PartlyWritten) {
        EXPECT_EQ(ReadFile(target), saver.substr(0, c.DiskSpace));
      }

      machine.Desktop.Click((yes ? form->YesButton : form->NoButton)->Handle());
      EXPECT_TRUE(system.ShellExecutes().empty());
      EXPECT_TRUE(system.DeletedFiles().empty());
      EXPECT_TRUE(app.Terminated());
      EXPECT_TRUE(c.PartlyWritten ? fs::is_regular_file(target) : fs::is_directory(target));
    }
  }
}

}  // namespace
