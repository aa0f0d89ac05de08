/*
 * Packs files behind a program and checks the result byte for byte, by unpacking it and by listing
 * it. Packing first finds where the executable image ends, then writes the image, the entries and
 * a trailer holding the offset of the first entry. Synthetic PE files exercise the image length,
 * and a table of refusals shows that a failed packing leaves the folder unchanged. Expected bytes
 * come from the test helpers, so an encoding fault in the writer cannot hide behind the same fault
 * in the reader.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "container/binary_file.h"
#include "container/executable_image.h"
#include "container/pack_error.h"
#include "container/reader.h"
#include "container/writer.h"
#include "tests/container/test_files.h"

namespace {

using namespace container;
using namespace container_test;

// Low byte first, as PE fields are stored: 0x14C becomes 4C 01.
std::string Le16(std::uint16_t value) {
  return {static_cast<char>(value), static_cast<char>(value >> 8)};
}

// Where a section's data lies in the file; its end is RawPointer + RawSize.
struct FakeSection {
  std::uint32_t RawPointer;
  std::uint32_t RawSize;
};

// A 32-bit PE file with the given sections: DOS header, "PE\0\0", COFF header, optional
// header (SizeOfHeaders 0x200) and section table; the rest is filled up to `length` bytes.
std::string FakePe(const std::vector<FakeSection>& sections, std::size_t length,
                   std::uint32_t symbolTable = 0, std::uint32_t symbolCount = 0) {
  // 2 + 0x3A bytes bring the file to 0x3C, where a DOS header keeps the offset of the PE header.
  // That offset is 0x40, directly behind this field.
  std::string file = "MZ" + std::string(0x3A, '\0') + Le32(0x40);
  file += std::string("PE\0\0", 4) + Le16(0x14C) +
          Le16(static_cast<std::uint16_t>(sections.size())) + Le32(0) + Le32(symbolTable) +
          Le32(symbolCount) + Le16(0xE0) + Le16(0x102);
  // 2 + 58 bytes put SizeOfHeaders at offset 60 of the optional header, its place in a 32-bit PE
  // file. The padding to 0xE0 must match the size given in the COFF header, or the section table
  // would be looked for in the wrong place.
  std::string optional = Le16(0x10B) + std::string(58, '\0') + Le32(0x200);
  optional.resize(0xE0, '\0');
  file += optional;
  for (const FakeSection& section : sections) {
    // One section table row of 40 bytes: name, virtual size, virtual address, raw size, raw
    // pointer and 16 bytes left zero.
    file += std::string(".sect\0\0\0", 8) + Le32(section.RawSize) + Le32(0x1000) +
            Le32(section.RawSize) + Le32(section.RawPointer) + std::string(16, '\0');
  }
  // Also cuts when length is smaller, so it must exceed the headers: 312 bytes plus 40 for each
  // section, which is 392 for two.
  file.resize(length, 's');
  return file;
}

TEST(ExecutableImage, EndsWhereThePeFileSaysOrCoversTheWholeFile) {
  // The first section ends at 0x500 and the second at 0x400, so taking the end of the last one
  // listed would give a wrong length.
  const std::vector<FakeSection> twoSections = {{0x400, 0x100},
                                                {0x200, 0x200}};  // listed out of file order
  struct Case {
    const char* Description;
    std::string Program;
    std::int64_t ImageLength;  // -1: refused as damaged
  };
  // Offset 0x40 holds no PE signature, so all 79 bytes count as the image.
  std::string dosProgram = "MZ" + std::string(0x3A, '\0') + Le32(0x40) + "not a PE header";
  // Two COFF symbols of 18 bytes make 36. The string table behind them starts with its own length,
  // 8, which includes the 4 length bytes, so the image ends at 0x500 + 36 + 8 and "OVERLAY" stays
  // outside.
  std::string withSymbols =
      FakePe(twoSections, 0x500, 0x500, 2) + std::string(36, 'y') + Le32(8) + "abcd" + "OVERLAY";
  // The image ends at the furthest of headers, section data and symbols. A section at 0x9999 with
  // size 0 is passed over, although it points behind the file. A section ending at 0x120 loses to
  // the 0x200 bytes of headers. One missing byte, 0x4FF for 0x500, is enough to be refused.
  const Case cases[] = {
      {"a file that is no executable", "just some bytes", 15},
      {"a DOS program", dosProgram, static_cast<std::int64_t>(dosProgram.size())},
      {"sections only", FakePe(twoSections, 0x500), 0x500},
      {"sections and an overlay", FakePe(twoSections, 0x500) + "OVERLAY", 0x500},
      {"a section without raw data", FakePe({{0x200, 0x200}, {0x9999, 0}}, 0x400), 0x400},
      {"headers longer than the sections", FakePe({{0x100, 0x20}}, 0x300), 0x200},
      {"COFF symbols and their names", withSymbols, 0x500 + 36 + 8},
      {"a section past the end", FakePe(twoSections, 0x4FF), -1},
      {"a symbol table past the end", FakePe(twoSections, 0x500, 0x600, 1), -1},
  };
  ScratchFolder folder;
  for (const Case& example : cases) {
    SCOPED_TRACE(example.Description);
    WriteFile(folder / "program.exe", example.Program);
    BinaryFile program = BinaryFile::OpenForReading(folder / "program.exe");
    if (example.ImageLength < 0) {
      EXPECT_THROW(ExecutableImageLength(program), EPackError);
    } else {
      EXPECT_EQ(ExecutableImageLength(program), example.ImageLength);
    }
  }
}

// GoogleTest builds a new fixture object for each test, so each one starts with its own scratch
// folder.
class Packing : public testing::Test {
 protected:
  // Returns the full path, so that a source file can be created right inside a list of inputs.
  std::string Write(const std::string& name, const std::string& bytes) {
    WriteFile(Folder / name, bytes);
    return Folder / name;
  }
  ScratchFolder Folder;
};

TEST_F(Packing, WritesTheImageEntriesInOrderAndTrailerByteForByte) {
  const std::string program = Write("program.exe", "MZ-fake-program");
  // An unusual set of permissions, so that the comparison below shows they were taken over from
  // the program and are not a default.
  fs::permissions(program, fs::perms::owner_all | fs::perms::group_read);
  // The longest name a single length byte can describe; it fills the name field completely.
  const std::string longName(255, 'n');
  // Entry names differ from the source file names in places, which shows that the given name is
  // stored and not the path.
  const std::vector<PackInput> inputs = {
      {"saver.dat", Write("saver.dat", "settings\r\n")},
      {"Empty.bin", Write("empty", "")},
      {longName, Write("long", "x")},
      {"8.JPG", Write("photo.jpeg", "jpeg bytes")},
  };

  const PackResult result = AppendContainer(program, Folder / "packed.exe", inputs);

  EXPECT_EQ(result.FirstEntryOffset, 15u);
  EXPECT_TRUE(result.Warnings.empty());
  // The first entry starts at 15, the length of "MZ-fake-program".
  const std::string expected = "MZ-fake-program" + Entry("saver.dat", "settings\r\n") +
                               Entry("Empty.bin", "") + Entry(longName, "x") +
                               Entry("8.JPG", "jpeg bytes") + Trailer(15, 4);
  EXPECT_EQ(ReadFile(Folder / "packed.exe"), expected);
  EXPECT_EQ(fs::status(Folder / "packed.exe").permissions(), fs::status(program).permissions());

  fs::create_directory(Folder.Path() / "out");
  EXPECT_EQ(UnpackAll(Folder / "packed.exe", Folder / "out/"), Completed());
  EXPECT_EQ(FilesIn(Folder.Path() / "out"), (std::map<std::string, std::string>{
                                                {"saver.dat", "settings\r\n"},
                                                {"Empty.bin", ""},
                                                {longName, "x"},
                                                {"8.JPG", "jpeg bytes"},
                                            }));
}

// "OLD OVERLAY" is 11 bytes behind an image that ends at 0x400. The new entries start at 0x400,
// and the dropped bytes are reported as a warning, not an error.
TEST_F(Packing, LeavesOutWhatFollowsTheImageAndSaysSo) {
  const std::string program = Write("program.exe", FakePe({{0x200, 0x200}}, 0x400) + "OLD OVERLAY");
  const PackResult result =
      AppendContainer(program, Folder / "packed.exe", {{"a.txt", Write("a.txt", "alpha")}});

  EXPECT_EQ(result.FirstEntryOffset, 0x400u);
  ASSERT_EQ(result.Warnings.size(), 1u);
  EXPECT_NE(result.Warnings[0].find("leaving out 11 bytes"), std::string::npos)
      << result.Warnings[0];
  EXPECT_EQ(ReadFile(Folder / "packed.exe"),
            FakePe({{0x200, 0x200}}, 0x400) + Entry("a.txt", "alpha") + Trailer(0x400, 1));
}

// Names that differ only in letter case name the same file on a case-insensitive file system. Both
// are packed, with one warning.
TEST_F(Packing, WarnsAboutNamesThatUnpackOverEachOther) {
  const std::string a = Write("a.txt", "alpha");
  const PackResult result = AppendContainer(Write("program.exe", "program"), Folder / "packed.exe",
                                            {{"1.jpg", a}, {"1.JPG", a}});
  ASSERT_EQ(result.Warnings.size(), 1u);
  EXPECT_NE(result.Warnings[0].find("\"1.JPG\" appears more than once"), std::string::npos);
}

// A packed program stored whole inside another container finds its own container again
// once it is written out, with offsets counted from its own start.
TEST_F(Packing, CarriedProgramReadsItsOwnContainerOnceWrittenOut) {
  const std::string screensaver = Folder / "Garden.scr";
  AppendContainer(
      Write("saver.exe", "SCREENSAVER"), screensaver,
      {{"saver.dat", Write("saver.dat", "settings")}, {"1.jpg", Write("1.jpg", "picture")}});
  // The finished screensaver goes in as plain data. Its container is not looked at here, only its
  // trailer's position at the end of the written-out file makes it findable again.
  AppendContainer(Write("setup.exe", "SETUP"), Folder / "Setup.exe", {{"Garden.scr", screensaver}});

  fs::create_directories(Folder.Path() / "system");
  auto setup = ReadContainerTrailer(Folder / "Setup.exe");
  ASSERT_TRUE(setup);
  const EntryHeader carried = ReadEntryHeader(setup->File);
  const std::string extracted = Folder / "system/" + carried.Name;
  CopyEntryData(setup->File, carried.DataSize, extracted);
  EXPECT_EQ(ReadFile(extracted), ReadFile(screensaver));

  fs::create_directories(Folder.Path() / "temp");
  auto own = ReadContainerTrailer(extracted);
  ASSERT_TRUE(own);
  // 11 is the length of "SCREENSAVER". Inside Setup.exe the same entry lies at 5 + 260 + 11 = 276,
  // so the stored offset only fits once the program is a file of its own.
  EXPECT_EQ(own->FirstEntryOffset, 11u);
  // Gives up the container and the file it holds before UnpackAll opens the same path.
  own.reset();
  // The prefix is put straight before each name, so "temp/$" yields "$saver.dat" in temp and not a
  // folder called "$".
  EXPECT_EQ(UnpackAll(extracted, Folder / "temp/$"), Completed());
  EXPECT_EQ(
      FilesIn(Folder.Path() / "temp"),
      (std::map<std::string, std::string>{{"$saver.dat", "settings"}, {"$1.jpg", "picture"}}));
}

struct Refusal {
  const char* Description;
  // Prepares the folder and answers the program, output and inputs to pack.
  std::function<void(const ScratchFolder&, std::string& program, std::string& output,
                     std::vector<PackInput>& inputs)>
      SetUp;
  std::string Message;  // a part of the error's text
};

void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.Description; }

// Compares sizes and not contents, because some cases place files of several GiB in the folder.
// Folders count as 0, so a new or missing one still changes the map.
std::map<std::string, std::uintmax_t> SizesIn(const fs::path& folder) {
  std::map<std::string, std::uintmax_t> sizes;
  for (const auto& entry : fs::directory_iterator(folder)) {
    sizes[entry.path().filename().string()] = entry.is_regular_file() ? entry.file_size() : 0;
  }
  return sizes;
}

// Sizes past 2 GiB are sparse files: nothing of them is read before the refusal.
void Sparse(const std::string& path, std::uintmax_t size) {
  // resize_file needs an existing file. This also empties one that is already there, such as the
  // program in the 2 GiB case.
  WriteFile(path, "");
  fs::resize_file(path, size);
}

// Each case changes only what it needs of the valid setup made in the test body, so the refusal
// has a single cause.
std::vector<Refusal> Refusals() {
  std::vector<Refusal> refusals = {
      {"program carries a container",
       [](const ScratchFolder& f, std::string& program, auto&, auto&) {
         program = f / "packed.exe";
         // The program part is the 2 bytes "MZ", hence the first entry offset of 2.
         WriteFile(program, "MZ" + Entry("a.txt", "alpha") + Trailer(2, 1));
       },
       "already carries a container"},
      {"name of 256 bytes",
       [](const ScratchFolder&, auto&, auto&, auto& inputs) { inputs[0].Name.assign(256, 'n'); },
       "is 256 bytes long; at most 255 fit"},
      {"output is the program",
       [](const ScratchFolder&, auto& program, auto& output, auto&) { output = program; },
       "is the input"},
      {"output is an input, spelt otherwise",
       [](const ScratchFolder& f, auto&, auto& output, auto&) {
         // The folder must exist for "sub/.." to resolve. The path then names a.txt in another
         // spelling, so comparing the path texts would not notice it.
         fs::create_directory(f.Path() / "sub");
         output = f / "sub/../a.txt";
       },
       "is the input"},
      {"missing input",
       [](const ScratchFolder& f, auto&, auto&, auto& inputs) {
         inputs[0].SourcePath = f / "missing";
       },
       "missing: File not found"},
      {"input that is a folder",
       [](const ScratchFolder& f, auto&, auto&, auto& inputs) {
         fs::create_directory(f.Path() / "sub");
         inputs[0].SourcePath = f / "sub";
       },
       "sub: File access denied"},
      {"output folder missing",
       [](const ScratchFolder& f, auto&, auto& output, auto&) { output = f / "gone/out.exe"; },
       "Invalid filename"},
      {"input of 4 GiB",
       [](const ScratchFolder& f, auto&, auto&, auto& inputs) {
         // The assignment sets the input's path and passes it on. 2^32 bytes is one more than the
         // 4294967295 that the 32-bit size field holds.
         Sparse(inputs[0].SourcePath = f / "huge", 1ull << 32);
       },
       "an entry holds at most 4294967295 bytes"},
      {"image of 2 GiB",
       [](const ScratchFolder&, auto& program, auto&, auto&) { Sparse(program, 1ull << 31); },
       "the container must start below 2 GiB"},
      {"packed file reaching 2 GiB",
       [](const ScratchFolder& f, auto&, auto&, auto& inputs) {
         // Chosen so that 7 + 260 + data + 16 comes to exactly 2^31, the smallest size that is
         // refused.
         Sparse(inputs[0].SourcePath = f / "big", (1ull << 31) - 260 - 16 - 7);
       },
       "it must stay below 2 GiB"},
  };
  const std::pair<const char*, std::string> unsafeNames[] = {
      {"empty name", ""},
      {"name dot", "."},
      {"name dot dot", ".."},
      {"name with slash", "sub/a.txt"},
      {"name with backslash", "..\\a.txt"},
      {"name with colon", "C:a.txt"},
  };
  for (const auto& [description, name] : unsafeNames) {
    refusals.push_back(
        {description,
         [name](const ScratchFolder&, auto&, auto&, auto& inputs) { inputs[0].Name = name; },
         "is not a plain file name"});
  }
  return refusals;
}

class PackingRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(PackingRefusal, WritesNothingAndNamesTheReason) {
  ScratchFolder folder;
  std::string program = folder / "program.exe";
  std::string output = folder / "out.exe";
  WriteFile(program, "program");  // 7 bytes: the packed file would be 7 + 260 + data + 16
  WriteFile(folder / "a.txt", "alpha");
  WriteFile(output, "OLD");
  std::vector<PackInput> inputs = {{"a.txt", folder / "a.txt"}};
  // The setup runs before the snapshot, so the files it creates count as part of the state that
  // must survive.
  GetParam().SetUp(folder, program, output, inputs);
  const auto before = SizesIn(folder.Path());

  try {
    AppendContainer(program, output, inputs);
    ADD_FAILURE() << "packed";
  } catch (const EPackError& error) {
    EXPECT_NE(std::string(error.what()).find(GetParam().Message), std::string::npos)
        << error.what();
  }
  // Catches a temporary file left behind as well as a new or changed output.
  EXPECT_EQ(SizesIn(folder.Path()), before);
  // Sizes alone would miss a rewrite with equally many bytes, so the old output is also read back.
  EXPECT_EQ(ReadFile(folder / "out.exe"), "OLD");
}

INSTANTIATE_TEST_SUITE_P(Cases, PackingRefusal, testing::ValuesIn(Refusals()),
                         [](const auto& info) {
                           // Test names allow letters, digits and underscores, so other characters
                           // become underscores; descriptions must still differ after that. The
                           // cast matters because isalnum is undefined for negative char values.
                           std::string name;
                           for (char c : std::string(info.param.Description))
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

// Damage does not make the listing fail: it returns the entries read so far and describes the
// first problem in Problem, which is empty for a sound container.
TEST(ContainerListing, ListsEntriesAndNamesWhatIsDamaged) {
  const std::string one = Entry("a.txt", "alpha");
  struct Case {
    const char* Description;
    std::string Packed;
    std::vector<std::string> Names;
    std::string Problem;
  };
  // An "alpha" entry takes 265 bytes, so behind the 7 of "PROGRAM" the trailer starts at 272, the
  // offset in the second message. In the third case the data starts at 267, leaving 5 of the
  // claimed 100 bytes. An unsafe name is still listed, but the sound entry after it is not.
  const Case cases[] = {
      {"sound", "PROGRAM" + one + Entry("b", "") + Trailer(7, 2), {"a.txt", "b"}, ""},
      {"count larger than the entries",
       "PROGRAM" + one + Trailer(7, 2),
       {"a.txt"},
       "entry 2 of 2: its header at offset 272 runs into the trailer"},
      {"data reaching into the trailer",
       "PROGRAM" + Header("a.txt", 100) + "short" + Trailer(7, 1),
       {"a.txt"},
       "entry 1 of 1: its 100 bytes of data reach into the trailer"},
      {"gap before the trailer",
       "PROGRAM" + one + "gap" + Trailer(7, 1),
       {"a.txt"},
       "3 bytes lie between the last entry and the trailer"},
      {"unsafe name",
       "PROGRAM" + Entry("../a", "") + one + Trailer(7, 2),
       {"../a"},
       "entry 1 of 2: \"../a\" is not a plain file name"},
      {"negative count", "PROGRAM" + one + Trailer(7, -1), {}, "the entry count -1 is negative"},
  };
  ScratchFolder folder;
  for (const Case& example : cases) {
    SCOPED_TRACE(example.Description);
    WriteFile(folder / "packed.exe", example.Packed);
    const auto listing = ListContainer(folder / "packed.exe");
    ASSERT_TRUE(listing);
    std::vector<std::string> names;
    for (const ListedEntry& entry : listing->Entries) names.push_back(entry.Name);
    EXPECT_EQ(names, example.Names);
    EXPECT_EQ(listing->Problem, example.Problem);
  }
  // 17 bytes, long enough to hold a 16-byte trailer, so it is the signature that decides here and
  // not the file's size.
  WriteFile(folder / "plain.exe", "no container here");
  EXPECT_FALSE(ListContainer(folder / "plain.exe"));
}

}  // namespace
