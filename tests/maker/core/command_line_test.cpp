// Runs the built maker as a user would: what it refuses, with which message, leaving nothing
// behind; and what its listing shows.

#include <gtest/gtest.h>

#include "tests/maker/core/maker_fixture.h"

namespace {

using namespace maker_test;

Outcome RunMaker(const std::string& arguments) { return RunProgram(SAVER_MAKER_PATH, arguments); }

// Adds two good pictures and an undecodable one to the folder the base fixture prepares. Because
// of broken.jpg a build of the whole photos folder fails, so most refusal cases name 1.jpg alone,
// and the test of a successful build removes the broken file first.
class MakerCommandLine : public MakerFolder {
 protected:
  void SetUp() override {
    MakerFolder::SetUp();
    SaveJpeg(Photo("1.jpg"), Filled(12, 10, {10, 20, 30}));
    SaveJpeg(Photo("2.jpg"), Filled(12, 10, {30, 20, 10}));
    WriteBytes(Photo("broken.jpg"), "these bytes are no JPEG picture");
  }
  // Everything a build needs but the pictures and the options under test.
  std::string Programs() const {
    // The leading space lets this text follow directly after "build" or stand at the end of a
    // command.
    return " --setup-program " + In("Setup.exe") + " --screensaver-program " + In("Saver.scr");
  }
};

TEST_F(MakerCommandLine, RefusesWithAMessageAndWritesNothing) {
  // The arguments rely on shell syntax: $(printf ...) puts real control characters into an option.
  // Command substitution strips trailing newlines but not a carriage return, so the one ending the
  // link target survives. OUT stands for an output path that is filled in below.
  const struct {
    const char* what;
    std::string Arguments;
    std::string Message;
  } cases[] = {
      {"no pictures", "build --title T --out OUT", "no pictures given"},
      {"an empty folder", "build " + In("out") + " --title T --out OUT", "no pictures found"},
      {"a picture that does not decode", "build " + In("photos") + " --title T --out OUT",
       "broken.jpg: Invalid JPEG picture"},
      {"a file that is no picture by name", "build " + In("Setup.exe") + " --title T --out OUT",
       "Setup.exe is not a picture the maker reads"},
      {"an unknown style", "build " + Photo("1.jpg") + " --title T --out OUT --style 'Fade in'",
       "unknown style \"Fade in\"; did you mean \"Fade\"?"},
      {"a style whose name an earlier style has", "build " + Photo("1.jpg") + " --title T --out OUT --style 34",
       "would show style 25"},
      {"a title with a line break", "build " + Photo("1.jpg") + " --title \"$(printf 'Two\\nlines')\" --out OUT",
       "the title \"Two\\nlines\" holds a line break"},
      {"a title the Windows code page cannot hold", "build " + Photo("1.jpg") + " --title 庭 --out OUT",
       "the title \"庭\" holds a character the screensaver cannot show"},
      {"a link with a carriage return", "build " + Photo("1.jpg") +
       " --title T --out OUT --link-caption Home --link-target \"$(printf 'http://a\\r')\"", "the link target"},
      {"--fit with a bad size", "build " + Photo("1.jpg") + " --title T --out OUT --fit 1920", "--fit takes a size"},
      {"--fit with a zero side", "build " + Photo("1.jpg") + " --title T --out OUT --fit 0x100", "--fit takes a size"},
      {"an output in a missing folder", "build " + Photo("1.jpg") + " --title T --out " + In("out/missing/S.exe"),
       "the folder of the output"},
      {"a list naming no picture given", "build " + Photo("1.jpg") + " --title T --out OUT --list " + In("list.txt"),
       "list.txt line 2: \"3.jpg\" is none of the pictures given"},
      {"a missing bare program", "build " + Photo("1.jpg") + " --title T --out OUT --screensaver-program " +
       In("nothing.scr"), "nothing.scr is not there"},
  };
  WriteBytes(In("list.txt"), "1.jpg | Swap\n3.jpg | Fade\n");
  for (const auto& refusal : cases) {
    std::string arguments = refusal.Arguments;
    // The search is case-sensitive, so " --out" is not taken for the placeholder. The
    // missing-folder case has no placeholder and keeps its own path. Each command starts with the
    // five letters of "build", which is where it is split to insert the programs.
    const auto at = arguments.find(" OUT");
    if (at != std::string::npos) arguments.replace(at, 4, " " + In("out/S.exe"));
    // The programs come first so that a case's own program option wins.
    const Outcome outcome = RunMaker(arguments.substr(0, 5) + Programs() + arguments.substr(5));
    EXPECT_NE(outcome.ExitCode, 0) << refusal.what;
    // The exit code alone would not show that the maker refused for the expected reason, so the
    // message is checked too.
    EXPECT_NE(outcome.Output.find(refusal.Message), std::string::npos) << refusal.what << ":\n" << outcome.Output;
    EXPECT_TRUE(OutputFiles().empty()) << refusal.what;
    // Cleared even after a failed check, so that one case's leftovers do not fail the next. The
    // empty-folder case also uses this folder as its input and needs it empty.
    for (const auto& left : fs::directory_iterator(FFolder / "out")) fs::remove_all(left.path());
  }
}

TEST_F(MakerCommandLine, BuildsQuietlyOffATerminalAndListsWhatItBuilt) {
  fs::remove(Photo("broken.jpg"));
  // The style is typed in mixed case on purpose; the listing below must show it in the table's
  // spelling, as "4 Slide in from left".
  const Outcome built = RunMaker("build " + In("photos") + " --title Garden --style 'slide in from LEFT' --out " +
                                 In("out/Garden-Setup.exe") + Programs());
  // Fatal, because the listing further down needs the file this build writes.
  ASSERT_EQ(built.ExitCode, 0) << built.Output;
  EXPECT_EQ(built.Output.find("Reading pictures"), std::string::npos) << "no progress bar when not on a terminal";
  EXPECT_NE(built.Output.find("1.jpg"), std::string::npos);
  // Swap was not asked for: it is the style the listing gives for the start of the show, and the
  // build must mention it as well.
  EXPECT_NE(built.Output.find("with Swap"), std::string::npos) << built.Output;
  EXPECT_NE(built.Output.find(In("out/Garden-Setup.exe")), std::string::npos);

  const Outcome listed = RunMaker("list " + In("out/Garden-Setup.exe"));
  ASSERT_EQ(listed.ExitCode, 0) << listed.Output;
  // The runs of spaces belong to the expected text, so changing the column widths of the listing
  // breaks these checks.
  for (const char* expected : {"Garden.scr", "saver.dat", "saver.pic", "ChangeResolution  \"0\"  (off)",
                               "Title             \"Garden\"", "LinkTextColor     \"16777215\"",
                               "4 Slide in from left; at the start of the show: 0 Swap"}) {
    EXPECT_NE(listed.Output.find(expected), std::string::npos) << expected << " in\n" << listed.Output;
  }
  // The bare screensaver program has no container behind it, so listing it must fail with exit
  // code 1 and say so instead of printing an empty list.
  const Outcome bare = RunMaker("list " + In("Saver.scr"));
  EXPECT_EQ(bare.ExitCode, 1);
  EXPECT_NE(bare.Output.find("carries no files"), std::string::npos) << bare.Output;
}

}  // namespace
