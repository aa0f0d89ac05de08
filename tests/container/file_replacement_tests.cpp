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
  const char* name;
  bool commit;
  bool targetIsFolder;  // a rename cannot put a file in a folder's place
  std::map<std::string, std::string> filesAfter;
};

TEST(FileReplacement, TheTargetIsReplacedWholeOrLeftAsItWas) {
  const ReplacementCase kCases[] = {
      {"committed", true, false, {{"list.txt", "new"}}},
      {"abandoned", false, false, {{"list.txt", "old"}}},
      {"refused", true, true, {}},
  };
  for (const ReplacementCase& c : kCases) {
    const ScratchFolder folder("file-replacement");
    if (c.targetIsFolder) {
      fs::create_directory(folder.Path() / "list.txt");
      WriteFile(folder / "list.txt/inside", "kept");
    } else {
      WriteFile(folder / "list.txt", "old");
    }
    std::optional<std::error_code> error;
    {
      FileReplacement replacement(folder.Path() / "list.txt.saving", folder.Path() / "list.txt");
      WriteFile(replacement.Temporary().string(), "new");
      if (c.commit) error = replacement.Commit();
      if (c.targetIsFolder) {
        EXPECT_EQ(FilesIn(folder.Path()), c.filesAfter) << c.name << ": removed at once";
      }
    }
    if (c.commit) {
      EXPECT_EQ(static_cast<bool>(*error), c.targetIsFolder) << c.name;
    }
    EXPECT_EQ(FilesIn(folder.Path()), c.filesAfter) << c.name;
  }
}

}  // namespace
