// String lists and their text files: every line end the files may use, nothing trimmed, CR LF
// after every saved line, and the errors.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/errors.h"
#include "platform/string_list.h"
#include "tests/support/scratch_folder.h"

namespace {

using platform::TStringList;

class StringListFiles : public ::testing::Test {
 protected:
  std::string PathOf(const std::string& name) const { return FFolder / name; }
  // Binary mode keeps the bytes as given; text mode on Windows would turn "\n" into "\r\n" and
  // spoil the cases. The stream is a temporary, so it is flushed and closed before the next
  // statement loads the file.
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(PathOf(name), std::ios::binary) << bytes;
  }
  // A file that cannot be opened reads as "", the same as an empty one.
  std::string Read(const std::string& name) const {
    std::ifstream file(PathOf(name), std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
  }

 private:
  test_support::ScratchFolder FFolder{"string-list"};
};

TEST_F(StringListFiles, LoadEndsALineAtCrLfOrCrLfAndTrimsNothing) {
  const struct {
    std::string Bytes;
    std::vector<std::string> Lines;
  } cases[] = {
      {"1\r\n1024\r\n", {"1", "1024"}},
      {"a\nb\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},  // a last line without an end still counts
      {"a\r\rb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},  // LF CR is two line ends
      {"\r\n", {""}},
      {" 1 \r\n\t01\r\n", {" 1 ", "\t01"}},
      {"", {}},
  };
  for (const auto& c : cases) {
    Write("saver.dat", c.Bytes);
    TStringList list;
    // This line has to be gone after the load, in the row with the empty file too: loading
    // replaces the list and does not append to it.
    list.Add("left over");
    list.LoadFromFile(PathOf("saver.dat"));
    EXPECT_EQ(list.Lines(), c.Lines) << testing::PrintToString(c.Bytes);
  }
}

TEST_F(StringListFiles, SaveEndsEveryLineWithCrLfAndReplacesTheFile) {
  Write("filelist.tmp", "a much longer earlier content\r\n");
  TStringList list;
  list.Add("C:\\TEMP\\$saver.dat");
  // An empty line between two others becomes a bare CR LF and must come back as a line of its own,
  // or the reloaded list would have two lines.
  list.Add("");
  list.Add("C:\\TEMP\\$8.JPG");
  list.SaveToFile(PathOf("filelist.tmp"));
  EXPECT_EQ(Read("filelist.tmp"), "C:\\TEMP\\$saver.dat\r\n\r\nC:\\TEMP\\$8.JPG\r\n");

  TStringList reloaded;
  reloaded.LoadFromFile(PathOf("filelist.tmp"));
  EXPECT_EQ(reloaded.Lines(), list.Lines());

  list.Clear();
  // The file holds 38 bytes from the first save, so a save that did not cut it to nothing would
  // leave them to be read here.
  list.SaveToFile(PathOf("filelist.tmp"));
  EXPECT_EQ(Read("filelist.tmp"), "") << "an empty list is an empty file";
}

TEST_F(StringListFiles, FilesThatCannotBeOpenedOrCreatedAreNamedInTheError) {
  TStringList list;
  list.Add("kept");
  const std::string missing = PathOf("FileList.tmp");
  try {
    list.LoadFromFile(missing);
    // ADD_FAILURE records the failure without throwing, so the test still runs on to the checks
    // below.
    ADD_FAILURE() << "a missing file loaded";
  } catch (const saver::EFOpenError& error) {
    EXPECT_EQ(std::string(error.what()), "Cannot open file " + missing);
  }
  // The open must therefore fail before the old lines are dropped.
  EXPECT_EQ(list.Lines(), std::vector<std::string>{"kept"}) << "a failed load leaves the list as it was";

  const std::string uncreatable = PathOf("no such folder/filelist.tmp");
  try {
    list.SaveToFile(uncreatable);
    ADD_FAILURE() << "a file was created in a missing folder";
  } catch (const saver::EFCreateError& error) {
    EXPECT_EQ(std::string(error.what()), "Cannot create file " + uncreatable);
  }
}

TEST(TStringList, ALineOutsideTheListIsAnIndexError) {
  TStringList list;
  list.SetText("1\r\n1024\r\n");
  EXPECT_EQ(list.Strings(1), "1024");
  // Two lines give the indexes 0 and 1, so 2 is the first one past the end and -1 the first one
  // below.
  for (int index : {2, -1, 10}) {
    try {
      list.Strings(index);
      ADD_FAILURE() << index;
    } catch (const saver::EStringListError& error) {
      EXPECT_EQ(std::string(error.what()), "List index out of bounds (" + std::to_string(index) + ")");
    }
  }
}

}  // namespace
