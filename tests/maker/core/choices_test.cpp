// Style names, picture names and the per-picture list: what the user writes and what is stored.

#include <gtest/gtest.h>

#include <algorithm>

#include "maker/core/maker_error.h"
#include "maker/core/picture_files.h"
#include "maker/core/picture_list.h"
#include "maker/core/style_choice.h"

namespace {

// A style may be typed as a number or as a name in any case, but what is stored is the table's
// spelling. 127 is the highest number taken; the next test has 128 refused.
TEST(StyleChoice, StoresTheTableSpellingOrRandom) {
  const struct {
    const char* Typed;
    const char* Stored;
  } cases[] = {{"0", "Swap"},          {"51", "Appear and Contract to middle"},
               {"FADE", "Fade"},       {"expand from bottom", "Expand from bottom"},
               {"random", "Random"},   {"127", "Random squares appear"}};
  for (const auto& choice : cases) EXPECT_EQ(maker::ChooseStyle(choice.Typed), choice.Stored) << choice.Typed;
}

// 33 is within the number range but still refused, because the screensaver would show style 18 for
// it. A near miss gets a suggestion, with "Random" among the candidates, while text unlike any
// name is pointed to the list.
TEST(StyleChoice, RefusesWhatTheScreensaverWouldNotShow) {
  const struct {
    const char* Typed;
    const char* Message;
  } cases[] = {{"128", "style number 128 does not exist"},
               {"-1", "style number -1 does not exist"},
               {"33", "would show style 18"},
               {"Slide in from lft", "did you mean \"Slide in from left\"?"},
               {"Randon", "did you mean \"Random\"?"},
               {"", "unknown style \"\""},
               {"a teapot pouring tea", "\"saver-maker styles\" lists the styles"}};
  for (const auto& refusal : cases) {
    try {
      maker::ChooseStyle(refusal.Typed);
      // Reached only when nothing was thrown. ADD_FAILURE does not end the test, so the remaining
      // cases still run.
      ADD_FAILURE() << refusal.Typed << " was taken";
    } catch (const maker::EMakerError& error) {
      EXPECT_NE(std::string(error.what()).find(refusal.Message), std::string::npos) << error.what();
    }
  }
}

TEST(PictureNames, FoldersInNaturalOrderAndNamesTheWindowsFileSystemKeepsApart) {
  std::vector<std::string> names = {"img10.jpg", "IMG2.jpg", "img1.jpg", "b.jpg", "img3b.jpg"};
  // Digits compare as numbers and letters without regard to case: 1, 2, 3, 10, where plain text
  // order would put img10 before img3b.
  std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return maker::NaturalNameLess(a, b); });
  EXPECT_EQ(names, (std::vector<std::string>{"b.jpg", "img1.jpg", "IMG2.jpg", "img3b.jpg", "img10.jpg"}));

  // Names differing only in case count as equal, so the second and third a.jpg get -2 and -3.
  // Saver.DAT collides with the reserved name in the second argument, and the question mark is
  // replaced.
  EXPECT_EQ(maker::MakeNamesUnique({"a.jpg", "A.JPG", "a.jpg", "Saver.DAT", "what?.jpg"}, {"saver.dat"}),
            (std::vector<std::string>{"a.jpg", "A-2.JPG", "a-3.jpg", "Saver-2.DAT", "what_.jpg"}));
}

TEST(PictureList, OverridesTheDefaultsOfTheNamedPictures) {
  // Notes, blank lines, surrounding spaces and the carriage return must all be ignored. The empty
  // style field in the second entry means no override, as do fields left off the end.
  const auto lines = maker::ParsePictureList("# notes\n\n  b.jpg | Fade | 10 | 0 \r\nphotos/a.jpg | | 50\n", "l.txt");
  maker::PictureRecord defaults;
  // Records follow the order of the pictures, not of the list, so a.jpg comes first. The entry
  // "b.jpg" finds photos/b.jpg by its file name alone, and c.jpg has no entry and keeps the
  // defaults.
  const auto records = maker::ApplyPictureList(lines, "l.txt", {"photos/a.jpg", "photos/b.jpg", "c.jpg"}, defaults);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].StepSize, 50);
  EXPECT_EQ(records[0].TransitionStyle, defaults.TransitionStyle);
  EXPECT_EQ(records[1].TransitionStyle, "Fade");
  EXPECT_EQ(records[1].StepSize, 10);
  EXPECT_EQ(records[1].HoldSeconds, 0);
  EXPECT_EQ(records[2].StepSize, defaults.StepSize);

  for (const auto& [text, message] : std::vector<std::pair<std::string, std::string>>{
           {"a.jpg | Fade | 0", "l.txt line 1: the step must be a whole number from 1 to 100"},
           {"\na.jpg | Fde", "l.txt line 2: unknown style \"Fde\"; did you mean \"Fade\"?"},
           {"a.jpg | Fade | 1 | 2 | 3", "at most four fields"},
           {" | Fade", "the picture is missing"}}) {
    try {
      maker::ParsePictureList(text, "l.txt");
      ADD_FAILURE() << text << " was taken";
    } catch (const maker::EMakerError& error) {
      EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
    }
  }
}

}  // namespace
