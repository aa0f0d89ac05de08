// The packing tool's command line, run as the built program.
#ifdef PACK_FILES_PROGRAM

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/support/program_run.h"
#include "tests/container/test_files.h"

namespace {

using namespace container_test;

using ToolRun = test_support::ProgramRun;

// The arguments are joined on as they are, without quoting, so a test has to pass them already in
// command line form.
ToolRun PackFiles(const std::string& arguments) {
  return test_support::RunCommandLine(std::string(PACK_FILES_PROGRAM) + " " + arguments);
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(PackFiles, HelpShowsBothCommands) {
  const ToolRun run = PackFiles("--help");
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_TRUE(
      Contains(run.Output, "pack-files append --exe PROGRAM --out OUTPUT [FILE | NAME=FILE]..."))
      << run.Output;
  EXPECT_TRUE(Contains(run.Output, "pack-files list PACKED")) << run.Output;
}

// A bare FILE is stored under its base name, NAME=FILE under the given name with its letter case
// kept.
TEST(PackFiles, AppendsAndListsUnderBaseNamesOrGivenNames) {
  ScratchFolder folder;
  WriteFile(folder / "program.exe", "program");
  WriteFile(folder / "a.txt", "alpha");
  WriteFile(folder / "b.txt", "beta");
  const std::string packed = folder / "packed.exe";

  const ToolRun append = PackFiles("append --exe " + (folder / "program.exe") + " --out " + packed +
                                   " " + (folder / "a.txt") + " Saver.DAT=" + (folder / "b.txt"));
  ASSERT_EQ(append.ExitCode, 0) << append.Output;

  const ToolRun list = PackFiles("list " + packed);
  EXPECT_EQ(list.ExitCode, 0) << list.Output;
  // The whole output is compared. Offset 7 is the length of "program", and 5 and 4 are the data
  // sizes of "alpha" and "beta", without their headers.
  EXPECT_EQ(list.Output, packed +
                             ": 2 entries, the first at offset 7\n"
                             "           5  a.txt\n"
                             "           4  Saver.DAT\n");
}

// The exit status tells two kinds of failure apart: 1 where a well-formed command cannot do its
// work, 2 where the command line itself is wrong.
TEST(PackFiles, FailsWithAReasonAndWritesNothing) {
  ScratchFolder folder;
  WriteFile(folder / "program.exe", "program");
  // Only a path: the test never creates this file, so the check after each run holds across all
  // cases in the shared folder.
  const std::string packed = folder / "packed.exe";
  struct Case {
    std::string Arguments;
    int status;
    std::string Message;
  };
  // In the first case the name is what stands before the equals sign, so "C:x" is refused although
  // its source file exists.
  const Case cases[] = {
      {"append --exe " + (folder / "program.exe") + " --out " + packed +
           " C:x=" + (folder / "program.exe"),
       1, "\"C:x\" (for " + (folder / "program.exe") + ") is not a plain file name"},
      {"append --exe " + (folder / "program.exe") + " " + packed, 2, "append needs --out OUTPUT"},
      {"list " + (folder / "program.exe"), 1, (folder / "program.exe") + " carries no container"},
      {"list", 2, "list takes one file"},
      {"unpack " + packed, 2, "unknown command unpack"},
  };
  for (const Case& example : cases) {
    SCOPED_TRACE(example.Arguments);
    const ToolRun run = PackFiles(example.Arguments);
    EXPECT_EQ(run.ExitCode, example.status);
    EXPECT_TRUE(Contains(run.Output, example.Message)) << run.Output;
    EXPECT_FALSE(fs::exists(packed));
  }
}

}  // namespace

#endif
