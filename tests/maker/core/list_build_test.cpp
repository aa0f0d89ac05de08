// A list file as the whole of a build: built alone it makes what the command line makes with
// every photo and option given, the command line's own options win, and a fault in it names
// the list and the line with nothing written.

#include <gtest/gtest.h>

#include <set>

#include "tests/maker/core/maker_fixture.h"

namespace {

using namespace maker_test;

// Runs the maker as a separate program through a shell, on list files written into a scratch
// folder, and judges it by its exit code, its output and the files left in out/. The fixture makes
// that folder the current one, so the paths in lists and on command lines are short and relative.
// One test builds the same screensaver twice, from the list alone and from spelled-out arguments,
// and compares the bytes; the others check refusals and what a list still gives once the command
// line names the photos.
Outcome RunMaker(const std::string& arguments) { return RunProgram(SAVER_MAKER_PATH, arguments); }

class ListBuild : public MakerFolder {
 protected:
  void SetUp() override {
    MakerFolder::SetUp();
    SaveJpeg(Photo("1.jpg"), Filled(12, 10, {10, 20, 30}));
    SaveJpeg(Photo("2.jpg"), Filled(12, 10, {30, 20, 10}));
    fs::create_directories(FFolder / "lists");
    // Named like an option: a photo still when the list names it.
    SaveJpeg(In("-3.jpg"), Filled(10, 12, {90, 20, 10}));
    // The list in lists/ names its photos relative to itself, so its -3.jpg has to exist here too.
    SaveJpeg(In("lists/-3.jpg"), Filled(10, 12, {90, 20, 10}));
    // The current folder belongs to the whole process, so it is kept here and put back in TearDown
    // for the tests that follow.
    FPrevious = fs::current_path();
    fs::current_path(FFolder);  // relative paths as a user in this folder gives them
  }
  void TearDown() override {
    fs::current_path(FPrevious);
    MakerFolder::TearDown();
  }
  // Starts with a blank so that it can be appended straight to other arguments.
  std::string Programs() const {
    return " --setup-program " + In("Setup.exe") + " --screensaver-program " + In("Saver.scr");
  }

  fs::path FPrevious;
};

TEST_F(ListBuild, BuiltAloneMakesWhatTheWholeCommandLineMakes) {
  // The caption line has extra blanks on purpose: those around the value must go and the one
  // inside stay, since the command line it is compared with gives 'Our garden'.
  const std::string options =
      "#= --title Garden\n#= --background #102030\n#= --no-stretch\n#= --quality 70\n"
      "#=   --link-caption   Our garden  \n#= --link-target https://example.org/\n";
  // Whole passes through the shell, so #102030 is quoted there or it would start a shell comment,
  // and -3.jpg gets a folder in front or it would read as an option. In the second case Whole
  // leaves out Garden, because the command line's Pond replaces it.
  const struct {
    const char* what;
    std::string ListPath;
    std::string List;
    std::string Alone;  // after build --list LIST
    std::string Whole;  // after build
  } cases[] = {
      {"the list beside the user", "list.txt",
       options + "photos/1.jpg | Fade | 5 | 3\n-3.jpg | Slide in from left\n" + Photo("2.jpg") + "\n", "",
       "photos/1.jpg ./-3.jpg " + Photo("2.jpg") +
           " --title Garden --background '#102030' --no-stretch --quality 70 --link-caption 'Our garden'"
           " --link-target https://example.org/"},
      {"the list in another folder, the command line's options winning", "lists/list.txt",
       options + "../photos/2.jpg | | 9\n-3.jpg\n../photos/1.jpg | Random | | 0\n", " --title Pond --fit 8x8",
       "photos/2.jpg lists/-3.jpg photos/1.jpg --background '#102030' --no-stretch --quality 70"
       " --link-caption 'Our garden' --link-target https://example.org/ --title Pond --fit 8x8"},
      {"photos alone, the defaults", "list.txt", "photos/2.jpg\nphotos/1.jpg\n", " --title Plain",
       "photos/2.jpg photos/1.jpg --title Plain"},
  };
  std::set<std::string> made;
  for (const auto& build : cases) {
    WriteBytes(build.ListPath, build.List);
    const Outcome alone = RunMaker("build --list " + build.ListPath + build.Alone + " --out out/alone.exe" + Programs());
    // Stops at a failed build; going on would compare a file left by an earlier case.
    ASSERT_EQ(alone.ExitCode, 0) << build.what << ":\n" << alone.Output;
    // The list is given here as well, for the styles and numbers after the photo names; its
    // options are not taken once photos are on the command line, so Whole repeats them.
    const Outcome whole =
        RunMaker("build " + build.Whole + " --list " + build.ListPath + " --out out/whole.exe" + Programs());
    ASSERT_EQ(whole.ExitCode, 0) << build.what << ":\n" << whole.Output;
    const std::string bytes = ReadBytes("out/alone.exe");
    EXPECT_EQ(bytes, ReadBytes("out/whole.exe")) << build.what;
    // Two equal builds would also result if both ignored the settings, so each case must differ
    // from those before it.
    EXPECT_TRUE(made.insert(bytes).second) << build.what << ": the same output as an earlier case";
  }
}

TEST_F(ListBuild, AFaultNamesTheListAndLineAndWritesNothing) {
  const struct {
    const char* what;
    std::string List;
    std::string Message;
  } cases[] = {
      {"an unknown option", "#= --title T\n#= --colour red\nphotos/1.jpg\n", "bad.txt line 2: unknown option --colour"},
      {"a bad value", "photos/1.jpg\n#= --quality 500\n", "bad.txt line 2: --quality takes a whole number from 1 to 100"},
      {"a value after a flag", "#= --no-stretch yes\nphotos/1.jpg\n", "bad.txt line 1: --no-stretch takes no value"},
      {"no option", "#= Garden\nphotos/1.jpg\n", "bad.txt line 1: a \"#=\" line holds one option"},
      {"a list inside the list", "#= --list other.txt\nphotos/1.jpg\n", "bad.txt line 1: --list cannot be given"},
      {"a missing photo", "#= --title T\nphotos/1.jpg\nphotos/9.jpg | Fade\n", "bad.txt line 3: ./photos/9.jpg is not there"},
      {"a folder", "#= --title T\nphotos\n", "bad.txt line 2: ./photos is a folder"},
      {"a bad style", "#= --title T\nphotos/1.jpg | Fade in\n", "bad.txt line 2: unknown style"},
      {"no photos", "#= --title T\n# only notes\n", "bad.txt names no photos"},
      {"no title anywhere", "photos/1.jpg\n", "--title TEXT is needed"},
      {"a caption without its link", "#= --title T\n#= --link-caption Home\nphotos/1.jpg\n",
       "--link-caption needs --link-target"},
  };
  for (const auto& refusal : cases) {
    WriteBytes("bad.txt", refusal.List);
    const Outcome outcome = RunMaker("build --list bad.txt --out out/S.exe" + Programs());
    EXPECT_NE(outcome.ExitCode, 0) << refusal.what;
    // A crash would also give a nonzero exit code; the message shows that the intended fault
    // stopped the build.
    EXPECT_NE(outcome.Output.find(refusal.Message), std::string::npos) << refusal.what << ":\n" << outcome.Output;
    EXPECT_TRUE(OutputFiles().empty()) << refusal.what;
  }
  // The title is given so that the unreadable list is the only fault.
  const Outcome missing = RunMaker("build --list nothing.txt --title T --out out/S.exe" + Programs());
  EXPECT_EQ(missing.ExitCode, 1);
  EXPECT_NE(missing.Output.find("cannot read the list nothing.txt"), std::string::npos) << missing.Output;
}

TEST_F(ListBuild, PhotosOnTheCommandLineTakeOnlyTheListsStyles) {
  // The "#=" lines are notes then, as they were before lists gave options: even a bad one.
  WriteBytes("list.txt", "#= --quality 500\n#= --title Other\n1.jpg | Fade\n");
  // No 1.jpg lies beside the list, yet the build must succeed: here the list's lines only style
  // photos named elsewhere.
  const Outcome built = RunMaker("build photos/1.jpg --title T --list list.txt --out out/S.exe" + Programs());
  ASSERT_EQ(built.ExitCode, 0) << built.Output;
  const Outcome listed = RunMaker("list out/S.exe");
  EXPECT_NE(listed.Output.find("Title             \"T\""), std::string::npos) << listed.Output;
}

}  // namespace
