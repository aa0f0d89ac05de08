/*
 * Runs a file replacement to each of its ends: committed, abandoned without a commit, and refused
 * by the file system. Each case compares the folder's regular files afterwards, so a leftover
 * temporary file shows up as an extra name.
 */
#include "container/file_replacement.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "tests/container/test_files.h"

namespace {

using container::FileReplacement;
using namespace container_test;

// A replacement whose temporary file holds "new", over a target that holds "old".
struct ReplacementCase {
  const char* Name;
  bool Commit;
  bool TargetIsFolder;  // a rename cannot put a file in a folder's place
  std::map<std::string, std::string> FilesAfter;
};

TEST(FileReplacement, TheTargetIsReplacedWholeOrLeftAsItWas) {
  const ReplacementCase kCases[] = {
      {"committed", true, false, {{"list.txt", "new"}}},
      {"abandoned", false, false, {{"list.txt", "old"}}},
      {"refused", true, true, {}},
  };
  for (const ReplacementCase& c : kCases) {
    const ScratchFolder folder("file-replacement");
    if (c.TargetIsFolder) {
      fs::create_directory(folder.Path() / "list.txt");
      WriteFile(folder / "list.txt/inside", "kept");
    } else {
      WriteFile(folder / "list.txt", "old");
    }
    // Stays empty where Commit is not called, so it is only dereferenced under c.Commit.
    std::optional<std::error_code> error;
    {
      FileReplacement replacement(folder.Path() / "list.txt.saving", folder.Path() / "list.txt");
      // WriteFile closes its stream before returning, so the content is complete before Commit
      // renames the file.
      WriteFile(replacement.Temporary().string(), "new");
      if (c.Commit) error = replacement.Commit();
      // A refused commit must drop the temporary file itself, before the destructor runs at the
      // end of this scope.
      if (c.TargetIsFolder) {
        EXPECT_EQ(FilesIn(folder.Path()), c.FilesAfter) << c.Name << ": removed at once";
      }
    }
    if (c.Commit) {
      EXPECT_EQ(static_cast<bool>(*error), c.TargetIsFolder) << c.Name;
    }
    EXPECT_EQ(FilesIn(folder.Path()), c.FilesAfter) << c.Name;
  }
}

}  // namespace
