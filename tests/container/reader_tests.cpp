/*
 * Feeds hand-built packed files to the container reader and checks positions, unpacked files and
 * errors. Reading starts at the trailer in the last 16 bytes, which leads to the first entry;
 * headers and data are then read in turn from the same open file. The malformed cases run that
 * sequence through UnpackAll and pin how far it gets before it stops. The last tests check the
 * error numbers and texts of the file operations underneath.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/errors.h"
#include "container/binary_file.h"
#include "container/io_error.h"
#include "container/reader.h"
#include "tests/container/test_files.h"

namespace {

using namespace container;
using namespace container_test;

const std::string kImage = "PROGRAM";  // the executable part; the first entry starts at 7

TEST(ContainerReader, ReadsEveryEntryBackToBackAndReplacesExistingTargets) {
  ScratchFolder folder;
  // The fillers 'q' and '#' sit behind the names in their fixed fields, and 0xA5 is the last
  // trailer byte. None of them may affect what is read.
  const std::string packed = kImage + Entry("saver.dat", "settings", 'q') +
                             Entry("8.JPG", "jpeg bytes", '#') +
                             Trailer(7, 2, std::string("\6XRT1.0\xA5", 8));
  WriteFile(folder / "packed.exe", packed);
  fs::create_directory(folder.Path() / "out");
  const std::string prefix = folder / "out/";
  // Longer than the 10 bytes that replace it, so a target opened without truncation would keep an
  // old tail and fail the comparison.
  WriteFile(prefix + "8.JPG", "an older and longer file of the same name");

  auto container = ReadContainerTrailer(folder / "packed.exe");
  ASSERT_TRUE(container);
  EXPECT_EQ(container->FirstEntryOffset, 7u);
  EXPECT_EQ(container->EntryCount, 2);
  // Reading the trailer leaves the file at the first entry, so the first header can be read
  // without a seek.
  EXPECT_EQ(container->File.Position(), 7);

  const EntryHeader first = ReadEntryHeader(container->File);
  EXPECT_EQ(first.Name, "saver.dat");
  EXPECT_EQ(first.DataSize, 8u);
  // A header takes 260 bytes: 1 length byte, 255 for the name field and 4 for the data size.
  EXPECT_EQ(container->File.Position(), 7 + 260);
  CopyEntryData(container->File, first.DataSize, prefix + first.Name);
  const EntryHeader second = ReadEntryHeader(container->File);
  EXPECT_EQ(second.Name, "8.JPG");
  CopyEntryData(container->File, second.DataSize, prefix + second.Name);
  // The entries take 268 and 270 bytes, so the second copy ends at 7 + 268 + 270 = 545, exactly
  // where the trailer starts.
  EXPECT_EQ(container->File.Position(), static_cast<std::int64_t>(packed.size() - 16));

  EXPECT_EQ(FilesIn(prefix), (std::map<std::string, std::string>{{"8.JPG", "jpeg bytes"},
                                                                 {"saver.dat", "settings"}}));
}

TEST(ContainerReader, RunningProgramWithoutContainerReportsNone) {
  // Without a path the reader looks at the running program, here the test binary.
  EXPECT_FALSE(ReadContainerTrailer());
}

struct MalformedCase {
  std::string Description;
  std::string Packed;
  ReadOutcome Outcome;
  // What is left in the output folder, including files from before the failure and an empty file
  // where the data could not be read.
  std::map<std::string, std::string> FilesWritten;
};

std::vector<MalformedCase> MalformedCases() {
  const std::string one = Entry("a.txt", "alpha");
  const std::string read = "Read beyond end of file";
  // The outcome shows the stage reached. A bad signature means no container and no error, while a
  // file under 16 bytes fails like a seek before the start. An offset of 100000 is only noticed
  // when a header is read, but 0x80000000 fails already at the trailer. With a count of 3 for two
  // entries, the third header would start at 536, where only the 16 trailer bytes remain.
  std::vector<MalformedCase> cases = {
      {"EmptyFile", "", FailedAtTrailer("I/O error 131", 131), {}},
      {"ShorterThanTrailer", "XRT1.0", FailedAtTrailer("I/O error 131", 131), {}},
      {"LengthByteSeven", kImage + one + Trailer(7, 1, "\7XRT1.0x"), NoContainer(), {}},
      {"LowerCaseSignature",
       kImage + one + Trailer(7, 1, std::string("\6xrt1.0\0", 8)),
       NoContainer(),
       {}},
      {"AnySpareByte",
       kImage + one + Trailer(7, 1, "\6XRT1.0\xFF"),
       Completed(),
       {{"a.txt", "alpha"}}},
      {"EntryCountZero", kImage + one + Trailer(7, 0), Completed(), {}},
      {"EntryCountNegative", kImage + one + Trailer(7, -1), Completed(), {}},
      {"DataSizeZero", kImage + Entry("empty", "") + Trailer(7, 1), Completed(), {{"empty", ""}}},
      {"DataSizePastEnd",
       kImage + Header("a.txt", 100) + "short" + Trailer(7, 1),
       FailedInEntries(read),
       {{"a.txt", ""}}},
      {"DataSizeLargest",
       kImage + Header("a.txt", 0xFFFFFFFF) + "short" + Trailer(7, 1),
       FailedInEntries(read),
       {{"a.txt", ""}}},
      {"FirstEntryOffsetPastEnd", kImage + one + Trailer(100000, 1), FailedInEntries(read), {}},
      {"FirstEntryOffsetFrom2GiB",
       kImage + one + Trailer(0x80000000u, 1),
       FailedAtTrailer("I/O error 131", 131),
       {}},
      {"EntryCountLargerThanEntries",
       kImage + one + Entry("b.txt", "beta") + Trailer(7, 3),
       FailedInEntries(read),
       {{"a.txt", "alpha"}, {"b.txt", "beta"}}},
  };
  // The labels become part of test names, so they hold letters only. The zero byte case needs its
  // explicit length, because a plain literal would end at the zero.
  const std::pair<const char*, std::string> unsafeNames[] = {
      {"Empty", ""},
      {"Dot", "."},
      {"DotDot", ".."},
      {"Slash", "../escape"},
      {"Backslash", "..\\escape"},
      {"Colon", "C:escape"},
      {"AbsolutePath", "/escape"},
      {"ZeroByte", std::string("a\0b", 3)},
  };
  for (const auto& [label, name] : unsafeNames) {
    // The bad name comes second, which shows that the entry before it stays unpacked and that
    // nothing is written for the bad one.
    cases.push_back({std::string("UnsafeName") + label,
                     kImage + one + Entry(name, "evil") + Trailer(7, 2),
                     FailedInEntries("Invalid filename", 3),
                     {{"a.txt", "alpha"}}});
  }
  return cases;
}

// GoogleTest calls this to print a parameter; without it, a failure would show the struct's raw
// bytes.
void PrintTo(const MalformedCase& example, std::ostream* out) { *out << example.Description; }

class MalformedContainer : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedContainer, EndsAsTheReadingRulesSay) {
  const MalformedCase& example = GetParam();
  ScratchFolder folder;
  WriteFile(folder / "packed.exe", example.Packed);
  fs::create_directory(folder.Path() / "out");

  EXPECT_EQ(UnpackAll(folder / "packed.exe", folder / "out/"), example.Outcome);
  EXPECT_EQ(FilesIn(folder.Path() / "out"), example.FilesWritten);
  // Nothing lands beside the output folder either.
  EXPECT_EQ(FilesIn(folder.Path()).size(), 1u);
}

// Descriptions serve as test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, MalformedContainer, testing::ValuesIn(MalformedCases()),
                         [](const auto& info) { return info.param.Description; });

// The text and number of the I/O error an operation raises.
std::pair<std::string, int> IoErrorOf(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const saver::EInOutError& error) {
    return {error.what(), error.ErrorCode()};
  }
  // Matches none of the expected pairs, so an operation that unexpectedly succeeds fails its
  // comparison.
  return {"no error", 0};
}

// Failing file operations carry the Windows error numbers and texts in both builds.
TEST(ContainerFileErrors, MatchTheWindowsNumbersAndTexts) {
  struct Situation {
    const char* Description;
    // Takes the folder as an argument because the table is built before the folder exists.
    std::function<void(const ScratchFolder&)> Operation;
    std::string Message;
    int Code;
  };
  const Situation situations[] = {
      {"missing file", [](const ScratchFolder& f) { BinaryFile::OpenForReading(f / "missing"); },
       "File not found", 2},
      {"missing folder", [](const ScratchFolder& f) { BinaryFile::OpenForReading(f / "missing/x"); },
       "Invalid filename", 3},
      {"folder opened as a file",
       [](const ScratchFolder& f) { BinaryFile::OpenForReading(f / "sub"); }, "File access denied", 5},
      {"target in a missing folder",
       [](const ScratchFolder& f) { BinaryFile::CreateForWriting(f / "missing/x"); },
       "Invalid filename", 3},
      {"target below a file",
       [](const ScratchFolder& f) { BinaryFile::CreateForWriting(f / "file/x"); }, "Invalid filename",
       3},
      {"target that is a folder",
       [](const ScratchFolder& f) { BinaryFile::CreateForWriting(f / "sub"); }, "File access denied",
       5},
      {"new file that exists", [](const ScratchFolder& f) { BinaryFile::CreateNew(f / "file"); },
       "I/O error 80", 80},
      {"seek before the start",
       [](const ScratchFolder& f) { BinaryFile::OpenForReading(f / "file").Seek(-1); },
       "I/O error 131", 131},
  };
  ScratchFolder folder;
  fs::create_directory(folder.Path() / "sub");
  WriteFile(folder / "file", "content");
  // The cases can share one folder since each operation is expected to fail and leave "sub" and
  // "file" as they are.
  for (const Situation& situation : situations) {
    EXPECT_EQ(IoErrorOf([&] { situation.Operation(folder); }),
              std::make_pair(situation.Message, situation.Code))
        << situation.Description;
  }
}

TEST(ContainerFileErrors, ShortReadAndUnnamedNumbersHaveTheirTexts) {
  ScratchFolder folder;
  WriteFile(folder / "file", "abc");
  BinaryFile file = BinaryFile::OpenForReading(folder / "file");
  char buffer[4];
  // Asking for 4 bytes of a 3-byte file is an error with number 0: the text alone identifies a
  // short read.
  EXPECT_EQ(IoErrorOf([&] { file.ReadExactly(buffer, 4); }),
            std::make_pair(std::string("Read beyond end of file"), 0));
  EXPECT_EQ(IoErrorMessage(4), "Too many open files");
  // A number without a text of its own falls back to "I/O error" and the number.
  EXPECT_EQ(IoErrorMessage(112), "I/O error 112");
}

}  // namespace
