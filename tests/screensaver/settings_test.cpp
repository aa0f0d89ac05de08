// The settings files: how each kind of field reads, the hold time, the transition style rule,
// and how the listed files are sorted into settings, transition list and pictures.

#include "screensaver/show/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "common/errors.h"
#include "platform/timer.h"
#include "tests/support/scratch_folder.h"
#include "transition/random.h"

namespace {

using namespace screensaver;
using platform::TStringList;

// A list holding the given lines, as if loaded from a file.
struct Lines : TStringList {
  // Empty strings are added too and take up an index, so a test can pad the list to reach a later
  // field.
  Lines(std::initializer_list<std::string> lines) {
    for (const std::string& line : lines) Add(line);
  }
};

// The line is compared as text, not converted: "01" and " 1" would both be 1 as numbers, yet they
// leave the flag off.
TEST(SettingsFields, AFlagIsOnOnlyWhenItsLineIsExactlyOne) {
  const struct {
    const char* Line;
    bool On;
  } cases[] = {{"1", true}, {" 1", false}, {"01", false}, {"1 ", false}, {"", false}, {"true", false}};
  for (const auto& row : cases) {
    EXPECT_EQ(Read(Lines({row.Line}), saver_dat::ChangeResolution), row.On) << '"' << row.Line << '"';
  }
}

// Only the low 16 bits are kept: 66560 is 65536 + 1024 and gives 1024, and -1 wraps to 65535. A
// dollar sign marks hexadecimal, so $400 is 1024 as well, and a leading blank is accepted.
TEST(SettingsFields, AResolutionKeepsTheValueModulo65536) {
  const struct {
    const char* Line;
    std::uint16_t Pixels;
  } cases[] = {{"1024", 1024}, {"66560", 1024}, {"$400", 1024}, {" 768", 768}, {"-1", 65535}};
  for (const auto& row : cases) {
    // The width is the second line, so a filler line stands before it.
    EXPECT_EQ(Read(Lines({"1", row.Line}), saver_dat::ResolutionWidth), row.Pixels) << row.Line;
  }
}

// Red is the lowest byte, so $FF is pure red and 0x00FF00 pure green. A number with the top bit
// set names a system colour instead: -2147483633 is 0x8000000F as 32 bits, the button face.
TEST(SettingsFields, AColourIsAnRgbNumberOrASystemColour) {
  const struct {
    const char* Line;
    platform::TColor Colour;
  } cases[] = {
      {"$FF", platform::TColor::Fixed({255, 0, 0})},
      {"16777215", platform::clWhite},
      {"0", platform::clBlack},
      {"0x00FF00", platform::TColor::Fixed({0, 255, 0})},
      {"-2147483633", platform::clBtnFace},  // 0x8000000F
  };
  for (const auto& row : cases) {
    // Five empty lines bring the colour to index 5. They also show that reading one field leaves
    // the others unconverted.
    const Lines settings{"", "", "", "", "", row.Line};
    EXPECT_EQ(Read(settings, saver_dat::BackgroundColor), row.Colour) << row.Line;
  }
}

// Each field is converted at the moment it is read, so a bad width does no harm to the flag before
// it or the height after it.
TEST(SettingsFields, ABadNumberFailsWhenItIsReadAndAMissingLineFailsWithItsIndex) {
  const Lines settings{"1", "wide", "768", "1", "1", "0"};
  EXPECT_TRUE(Read(settings, saver_dat::ChangeResolution)) << "the other lines are not converted";
  EXPECT_THROW(Read(settings, saver_dat::ResolutionWidth), saver::EConvertError);
  EXPECT_EQ(Read(settings, saver_dat::ResolutionHeight), 768);
  try {
    Read(settings, saver_dat::Title);
    // Without this, a read that threw nothing would let the test pass.
    FAIL() << "line 7 of six";
  } catch (const saver::EStringListError& error) {
    EXPECT_STREQ(error.what(), "List index out of bounds (6)");
  }
}

// Field f of record r is at index 5r + f. In record 1 the step size is at 5 ("7") and the hold
// time at 6 ("3"). Record 2 would start at 10, one past the last line here, and so fails.
TEST(SettingsFields, AFieldOfARecordIsItsLineWithinTheRecordsOfFiveLines) {
  const Lines records{"22", "2", "Swap", " ", " ", "7", "3", "Random", " ", " "};
  EXPECT_EQ(Read(records, InRecord(picture_record::StepSize, 1)), 7);
  EXPECT_EQ(Read(records, InRecord(picture_record::HoldSeconds, 1)), 3);
  EXPECT_EQ(Read(records, InRecord(picture_record::TransitionStyle, 0)), "Swap");
  EXPECT_THROW(Read(records, InRecord(picture_record::StepSize, 2)), saver::EStringListError);
}

// The result is capped, not wrapped: 2147483 seconds still fit as 2147483000 milliseconds, while
// one second more gives the longest interval. Zero and negative times all give 0.
TEST(HoldInterval, SecondsBecomeMillisecondsWithinTheTimersRange) {
  constexpr std::uint32_t longest = platform::TTimer::kMaximumInterval;
  const struct {
    std::int32_t Seconds;
    std::uint32_t Milliseconds;
  } cases[] = {
      {2, 2000},
      {0, 0},   // holds for good
      {-1, 0},  // so does a negative time
      {std::numeric_limits<std::int32_t>::min(), 0},
      {2147483, 2147483000},
      {2147484, longest},  // 2147484000 is beyond the timer's range
      {std::numeric_limits<std::int32_t>::max(), longest},
  };
  for (const auto& row : cases) EXPECT_EQ(HoldInterval(row.Seconds), row.Milliseconds) << row.Seconds;
}

// Style names match in any case, but Random does not: "random" is looked up as a name, and no
// style has it. Where two styles share a name the lower number is found, 18 and not 33.
TEST(TransitionStyle, RandomIsExactlyThatWordAnyOtherTextIsAStyleName) {
  const struct {
    const char* Text;
    std::optional<int> Style;
  } cases[] = {
      {"Swap", 0},
      {"SWAP", 0},
      {"Appear and Contract to middle", 51},
      {"Expand from bottom", 18},  // style 33 has the same name
      {"expand in from top", 25},  // and 34 this one
      {"random", std::nullopt},
      {"RANDOM", std::nullopt},
      {"Random ", std::nullopt},
      {"", std::nullopt},
      {"No such style", std::nullopt},
  };
  for (const auto& row : cases) {
    const auto selected = SelectedStyle(row.Text);
    // An absent style must stay apart from style 0, which is Swap, so the comparison is between
    // optionals and not plain numbers.
    EXPECT_EQ(selected ? std::optional<int>(*selected) : std::nullopt, row.Style) << '"' << row.Text << '"';
  }
}

// Seeding again with the same number repeats the series, so the draws can be checked one by one. A
// style that took more than one number from the generator would shift all that follow.
TEST(TransitionStyle, RandomDrawsEachStyleFromTheSharedGenerator) {
  std::vector<int> drawn;
  transition::RandomSeed(12345);
  for (int i = 0; i < 200; ++i) drawn.push_back(*SelectedStyle("Random"));
  transition::RandomSeed(12345);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(drawn[i], transition::Random(transition::StyleCount));
  // A generator stuck on one value would pass the comparison above; these bounds show that the
  // draws spread over the styles.
  EXPECT_GT(*std::max_element(drawn.begin(), drawn.end()), 100);
  EXPECT_LT(*std::min_element(drawn.begin(), drawn.end()), 27);
}

// The name starts after the last backslash, slash or colon, as in "D:$about.bmp", and the
// extension after the name's last dot, so "$x.pic.jpg" is a picture. Whatever matches none of the
// special names or extensions exactly counts as a picture.
TEST(ListedFiles, ExtensionAndFileNameDecideWhatIsAPicture) {
  const struct {
    const char* Path;
    ListedFile Kind;
  } cases[] = {
      {"C:\\TEMP\\$saver.dat", ListedFile::Settings},
      {"C:\\TEMP\\$saver.pic", ListedFile::TransitionList},
      {"C:\\TEMP\\$tune.wav", ListedFile::NotAPicture},
      {"C:\\TEMP\\$about.bmp", ListedFile::NotAPicture},
      {"C:\\TEMP\\$preview.bmp", ListedFile::NotAPicture},
      {"D:$about.bmp", ListedFile::NotAPicture},
      {"/tmp/scratch/$preview.bmp", ListedFile::NotAPicture},
      {"C:\\TEMP\\$1.jpg", ListedFile::Picture},
      {"C:\\TEMP\\$8.JPG", ListedFile::Picture},
      // Case counts:
      {"C:\\TEMP\\$SAVER.DAT", ListedFile::Picture},
      {"C:\\TEMP\\$tune.WAV", ListedFile::Picture},
      {"C:\\TEMP\\$About.bmp", ListedFile::Picture},
      // A dot in a folder's name is no extension:
      {"C:\\saver.dat\\$notes", ListedFile::Picture},
      {"C:\\TEMP\\$x.pic.jpg", ListedFile::Picture},
  };
  for (const auto& row : cases) EXPECT_EQ(KindOfListedFile(row.Path), row.Kind) << row.Path;
}

TEST(ListedFiles, SortingLoadsTheSettingsFilesAndListsThePicturesInOrder) {
  const test_support::ScratchFolder scratch("settings-test");
  const std::filesystem::path& folder = scratch.Path();
  // Binary mode keeps each "\r\n" as written. The temporary stream closes at the end of its
  // statement, so the file is complete before its path is returned.
  const auto write = [&folder](const std::string& name, const std::string& text) {
    std::ofstream(folder / name, std::ios::binary) << text;
    return (folder / name).string();
  };

  ShowLists lists;
  // The paths are listed in the order written here, with the two settings files first and last and
  // the pictures out of name order, so the checks below can tell list order from sorted order.
  for (const std::string& path : {write("$first.dat", "0\r\n"), write("$2.jpg", ""), write("$saver.pic", "22\r\n2"),
                                  write("$about.bmp", ""), write("$1.jpg", ""), write("$saver.dat", "1\r\n1024\r\n")}) {
    lists.FileList.Add(path);
  }
  SortListedFiles(lists);

  // The second file's lines replace the first's "0" and are not added to it.
  EXPECT_EQ(lists.DatList.Lines(), (std::vector<std::string>{"1", "1024"})) << "the last settings file wins";
  // The last line counts although no line end follows it.
  EXPECT_EQ(lists.PicList.Lines(), (std::vector<std::string>{"22", "2"}));
  const std::vector<std::string> pictures{(folder / "$2.jpg").string(), (folder / "$1.jpg").string()};
  EXPECT_EQ(lists.PicFiles.Lines(), pictures);
  // Of the six files listed, the two settings files, the transition list and $about.bmp are left
  // out of the count.
  EXPECT_EQ(lists.PicCount, 2);
}

}  // namespace
