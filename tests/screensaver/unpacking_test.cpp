// Unpacking the carried files into the temporary folder at every start, and the list file
// that names them.

#include "screensaver/unpacking.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/container/test_files.h"
#include "platform/string_list.h"
#include "tests/screensaver/shell_fixture.h"
#include "tests/support/file_size_limit.h"

namespace {

using namespace shell_test;
using container_test::Trailer;

class UnpackingTest : public ::testing::Test, protected ShellMachine {
 protected:
  // The start's unpacking: the paths it listed.
  std::vector<std::string> Unpack() {
    platform::TStringList FileList;
    screensaver::UnpackCarriedFiles(System(), FileList);
    return FileList.Lines();
  }
  // What the temporary folder should hold after unpacking these files.
  std::map<std::string, std::string> Expected(const std::vector<CarriedFile>& files) {
    std::map<std::string, std::string> expected;
    std::string list;
    for (const CarriedFile& file : files) {
      expected["$" + file.Name] = file.Data;
      list += Unpacked(file.Name) + "\r\n";
    }
    expected["$filelist.tmp"] = list;
    return expected;
  }
};

TEST_F(UnpackingTest, WritesEveryEntryBehindADollarAndListsThePathsInContainerOrder) {
  const std::vector<CarriedFile> carried = {
      {"saver.dat", "0\r\n1024\r\n768\r\n"}, {"saver.pic", "100\r\n2\r\nSwap\r\n \r\n \r\n"},
      {"1.jpg", "first picture"},           {"2.JPG", "second picture"},
      {"Three.Jpg", "third picture"},       {"4.jpg", ""},  // an empty entry makes an empty file
      {"5.jpg", "fifth"},                   {"6.jpg", "sixth"},
      {"7.jpg", "seventh"},                 {"8.JPG", "eighth"},
  };
  CarryFiles(carried);

  std::vector<std::string> paths;
  for (const CarriedFile& file : carried) paths.push_back(Unpacked(file.Name));
  EXPECT_EQ(Unpack(), paths) << "names keep their case";
  EXPECT_EQ(TempFiles(), Expected(carried));
}

TEST_F(UnpackingTest, AContainerWithoutEntriesWritesAnEmptyListFileAndNothingElse) {
  for (const std::int32_t entryCount : {0, -1}) {
    const std::string image = "MZ a program image";
    WriteProgram(image + Trailer(static_cast<std::uint32_t>(image.size()), entryCount));

    EXPECT_TRUE(Unpack().empty()) << entryCount;
    EXPECT_EQ(TempFiles(), (std::map<std::string, std::string>{{"$filelist.tmp", ""}})) << entryCount;
  }
}

TEST_F(UnpackingTest, ASecondStartReplacesTheFilesAndTheListOfTheFirst) {
  CarryFiles({{"saver.dat", "the first start's settings, longer"}, {"1.jpg", "first"}});
  Unpack();
  const std::vector<CarriedFile> second = {{"1.jpg", "new"}, {"saver.dat", "settings"}};
  CarryFiles(second);

  EXPECT_EQ(Unpack(), (std::vector<std::string>{Unpacked("1.jpg"), Unpacked("saver.dat")}));
  EXPECT_EQ(TempFiles(), Expected(second));
}

TEST_F(UnpackingTest, AProgramWithoutAContainerWritesNothing) {
  WriteProgram("MZ a program without a container, longer than a trailer");
  EXPECT_TRUE(Unpack().empty());
  EXPECT_TRUE(TempFiles().empty()) << "not even a list file";
}

// Errors end the start before any window opens: the last-chance box, exit code 1, no list file.
TEST(UnpackingErrors, EndTheProgramInTheLastChanceBoxWithoutAListFile) {
  const std::string image = "MZ a program image";
  const struct {
    const char* Description;
    std::function<void(ShellMachine&)> Prepare;
    std::function<std::string(ShellMachine&)> Message;
    std::map<std::string, std::string> Left;  // in the temporary folder afterwards
  } cases[] = {
      {"an entry name that would leave the folder",
       [&](ShellMachine& machine) {
         // With a folder "$" present, "/../../escaped.txt" would name a file beside the
         // temporary folder: the reader refuses it before anything is written.
         fs::create_directory(machine.Temp / "$");
         machine.WriteProgram(image + container_test::Entry("saver.dat", "settings") +
                              container_test::Entry("/../../escaped.txt", "escaped") +
                              Trailer(static_cast<std::uint32_t>(image.size()), 2));
       },
       [](ShellMachine&) { return std::string("EInOutError: Invalid filename."); },
       // A show start reads every entry header before it writes anything.
       {{"$", "<folder>"}}},
      {"more entries counted than the file holds",
       [&](ShellMachine& machine) {
         machine.WriteProgram(image + container_test::Entry("saver.dat", "settings") +
                              Trailer(static_cast<std::uint32_t>(image.size()), 2));
       },
       [](ShellMachine&) { return std::string("EInOutError: Read beyond end of file."); },
       {}},
      {"an entry whose data reaches past the end of the file",
       [&](ShellMachine& machine) {
         machine.WriteProgram(image + container_test::Entry("saver.dat", "settings") +
                              container_test::Header("1.jpg", 1000) + "short" +
                              Trailer(static_cast<std::uint32_t>(image.size()), 2));
       },
       [](ShellMachine&) { return std::string("EInOutError: Read beyond end of file."); },
       {}},
      {"a list file that cannot be created",
       [](ShellMachine& machine) {
         fs::create_directory(machine.Temp / "$filelist.tmp");
         machine.CarryFiles({{"saver.dat", "settings"}});
       },
       [](ShellMachine& machine) {
         return "EFCreateError: Cannot create file " + machine.Unpacked("filelist.tmp") + ".";
       },
       {{"$filelist.tmp", "<folder>"}, {"$saver.dat", "settings"}}},
      {"a system that reports no temporary folder",
       [](ShellMachine& machine) {
         machine.CarryFiles({{"saver.dat", "settings"}});
         machine.System().SetTempPath("");
       },
       [](ShellMachine&) { return std::string("EOSError: Cannot find the temporary folder."); },
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Description);
    ShellMachine machine;
    c.Prepare(machine);
    machine.SetArguments("/s");

    EXPECT_EQ(machine.Start(), 1);
    EXPECT_EQ(machine.LastChanceErrors(), std::vector<std::string>{c.Message(machine)});
    EXPECT_TRUE(machine.Desktop.Windows().empty()) << "no window opens";
    EXPECT_EQ(machine.TempFiles(), c.Left);
    EXPECT_FALSE(fs::exists(machine.Folder / "escaped.txt"));
  }
}

// A folder that refuses a file, or a disk that fills up, while an earlier start's files and list
// are still there: the start ends in the last-chance box, and no list file is left behind that
// names a file this start did not write whole, the earlier start's list included.
TEST(UnpackingErrors, LeaveNoListFileWhenTheFolderRefusesAFileOrTheDiskFillsUp) {
  const std::vector<CarriedFile> carried = {
      {"saver.dat", "settings"}, {"1.jpg", std::string(100, '1')}, {"2.jpg", std::string(3000, '2')}};
  const struct {
    const char* Description;
    std::function<void(ShellMachine&)> Prepare;
    std::size_t DiskSpace;  // the largest file the disk takes; 0: no limit
    std::string Message;
    std::map<std::string, std::string> Left;  // in the temporary folder afterwards
  } cases[] = {
      {"a file the folder refuses", [](ShellMachine& machine) {
         fs::remove(machine.Temp / "$2.jpg");
         fs::create_directory(machine.Temp / "$2.jpg");
       },
       0, "EInOutError: File access denied.",
       {{"$saver.dat", "settings"}, {"$1.jpg", std::string(100, '1')}, {"$2.jpg", "<folder>"}}},
      {"a disk that fills up half way through a picture", nullptr, 1000, "EInOutError: I/O error 112.",
       {{"$saver.dat", "settings"}, {"$1.jpg", std::string(100, '1')}, {"$2.jpg", std::string(1000, '2')}}},
      {"a disk that fills up while the list file is written",
       [&](ShellMachine& machine) { machine.CarryFiles({carried[0], {"1.jpg", "1"}, {"2.jpg", "2"}}); }, 100,
       "EInOutError: Disk full.", {{"$saver.dat", "settings"}, {"$1.jpg", "1"}, {"$2.jpg", "2"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Description);
    ShellMachine machine;
    machine.CarryFiles(carried);
    machine.SetArguments("/l");
    ASSERT_EQ(machine.Start(), 0) << "the earlier start";
    if (c.Prepare) c.Prepare(machine);

    int exitCode = 0;
    {
      std::optional<test_support::FileSizeLimit> disk;
      if (c.DiskSpace > 0) disk.emplace(c.DiskSpace);
      exitCode = machine.Start();
    }
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(machine.LastChanceErrors(), std::vector<std::string>{c.Message});
    EXPECT_TRUE(machine.Desktop.Windows().empty()) << "no window opens";
    EXPECT_EQ(machine.TempFiles(), c.Left);
  }
}

}  // namespace
