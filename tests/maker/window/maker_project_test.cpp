// The maker window's photo list and settings: the actions on it, and its list file read back
// by the window and by the command line's list parser.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "maker/core/maker_error.h"
#include "maker/window/maker_project.h"
#include "maker/core/picture_list.h"
#include "tests/maker/core/maker_fixture.h"
#include "tests/support/test_songs.h"

namespace {

using maker_window::MakerProject;
namespace fs = std::filesystem;

// Exercises a photo list through its public actions and through the text it is saved as. The
// fixture puts four small JPEGs on disk before each test, because the list is filled from real
// files and folders. The actions address photos by position, and Order folds the result into a
// short string, so one comparison shows where each photo went. The later tests turn a project into
// list text and back, hand the same text to the command line's parser, and check that a faulty
// text is refused with its line named.
class MakerProjectTest : public maker_test::MakerFolder {
 protected:
  // This override hides the base's SetUp, so it has to call it itself, and does so before Photo is
  // asked for a path.
  void SetUp() override {
    MakerFolder::SetUp();
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"}) SaveJpeg(Photo(name), maker_test::Filled(8, 6, {}));
  }
  // The photos' file names in order.
  static std::string Order(const MakerProject& project) {
    // The stems are joined without a separator, which stays unambiguous only while each photo's
    // name is a single letter.
    std::string names;
    for (const auto& photo : project.Photos()) names += fs::path(photo.Path).stem().string();
    return names;
  }
};

TEST_F(MakerProjectTest, AddsFilesAndFoldersAndNamesWhatItLeavesOut) {
  MakerProject project;
  maker_test::WriteBytes(Photo("notes.txt"), "not a photo");
  // The folder holds c.jpg too, so c is met twice: the first mention keeps its place, the second
  // becomes a problem, and a, b and d follow it. The missing file is the second problem, while
  // notes.txt is passed over without one.
  const auto outcome = project.Add({Photo("c.jpg"), In("photos"), Photo("missing.jpg")});
  EXPECT_EQ(Order(project), "cabd") << "a folder's photos in name order, after the files before it";
  EXPECT_EQ(outcome.AddedIds.size(), 4u);
  ASSERT_EQ(outcome.Problems.size(), 2u);
  EXPECT_NE(outcome.Problems[0].find("c.jpg: in the list already"), std::string::npos) << outcome.Problems[0];
  EXPECT_NE(outcome.Problems[1].find("missing.jpg"), std::string::npos) << outcome.Problems[1];
  // A new photo starts from the project's defaults, and its path is made absolute.
  for (const auto& photo : project.Photos()) {
    EXPECT_TRUE(fs::path(photo.Path).is_absolute());
    EXPECT_EQ(photo.Record.TransitionStyle, project.Defaults().TransitionStyle);
  }
}

// Each row works on the photos a, b, c, d with the defaults (step 22, hold 2).
TEST_F(MakerProjectTest, ActionsGiveTheOrderAndSettingsExpected) {
  // Positions refer to the order before the action, and one that does not exist, such as 9, is
  // ignored. A selection touching the edge stays as a whole: moving {0, 2} up leaves c in place as
  // well. The target of MoveTo is a gap in the old order, so 4 lies behind d, and {0, 2} moved
  // there gives b, d, a, c.
  const struct {
    const char* Name;
    // A plain function pointer is enough because none of the lambdas captures anything.
    void (*Act)(MakerProject&);
    const char* Order;
    std::vector<int> Steps;
    std::vector<std::string> Styles;
  } cases[] = {
      {"remove two", [](MakerProject& p) { p.Remove({3, 1, 9}); }, "ac", {22, 22}, {}},
      {"move a block up", [](MakerProject& p) { p.MoveUp({1, 2}); }, "bcad", {}, {}},
      {"move up at the top stays", [](MakerProject& p) { p.MoveUp({0, 2}); }, "abcd", {}, {}},
      {"move down", [](MakerProject& p) { p.MoveDown({0}); }, "bacd", {}, {}},
      {"move down at the end stays", [](MakerProject& p) { p.MoveDown({3}); }, "abcd", {}, {}},
      {"drag two to the end", [](MakerProject& p) { p.MoveTo({0, 2}, 4); }, "bdac", {}, {}},
      {"drag one to the start", [](MakerProject& p) { p.MoveTo({3}, 0); }, "dabc", {}, {}},
      {"drag onto one of the dragged stays", [](MakerProject& p) { p.MoveTo({1, 2}, 2); }, "abcd", {}, {}},
      {"step for several", [](MakerProject& p) { p.SetStep({1, 3}, 50); }, "abcd", {22, 50, 22, 50}, {}},
      {"step out of range is clamped", [](MakerProject& p) { p.SetStep({0}, 500); }, "abcd", {100, 22, 22, 22}, {}},
      {"style for several, then apply to all",
       [](MakerProject& p) {
         // Only c gets the new style and step here; ApplyToAll then copies the settings of
         // position 2 to the other photos, hence 7 four times.
         p.SetStyle({2}, "Fade");
         p.SetStep({2}, 7);
         p.ApplyToAll(2);
       },
       "abcd", {7, 7, 7, 7}, {"Fade", "Fade", "Fade", "Fade"}},
      {"settings move with their photo",
       [](MakerProject& p) {
         // The step goes to a at position 0. After the move a stands at position 1, so the 9 is
         // expected there.
         p.SetStep({0}, 9);
         p.MoveDown({0});
       },
       "bacd", {22, 9, 22, 22}, {}},
  };
  for (const auto& c : cases) {
    // A fresh project for each row keeps one action's changes out of the next.
    MakerProject project;
    project.Add({In("photos")});
    c.Act(project);
    EXPECT_EQ(Order(project), c.Order) << c.Name;
    // The loop runs over the expected values, so a row with an empty list leaves the steps
    // unchecked.
    for (std::size_t k = 0; k < c.Steps.size(); ++k) {
      EXPECT_EQ(project.Photos()[k].Record.StepSize, c.Steps[k]) << c.Name << ", photo " << k;
    }
    for (std::size_t k = 0; k < c.Styles.size(); ++k) {
      EXPECT_EQ(project.Photos()[k].Record.TransitionStyle, c.Styles[k]) << c.Name << ", photo " << k;
    }
  }
}

TEST_F(MakerProjectTest, ListFileComesBackAsItWasAndTheCommandLineReadsItsPhotos) {
  MakerProject project;
  project.Add({In("photos")});
  // The order is b, a, c, d from here on, so position 1 below means a and position 2 means c.
  project.MoveDown({0});
  project.SetStyle({1}, "Random");
  // Zero differs from the default hold of 2, so it comes back only if the text really carries it.
  project.SetHold({2}, 0);
  // This has to be a reference: a copy would leave the project's own settings unchanged.
  auto& settings = project.Settings();
  settings.Title = "Garden 2026";
  settings.BackgroundColor = 0x102030;
  settings.LinkCaption = "Our garden";
  settings.LinkTarget = "https://example.org/garden";
  settings.StretchPictures = false;
  settings.Monitors = 1;
  // An unset Fit must survive the round trip as unset, not return as some default value.
  project.Pictures().Fit.reset();
  project.Pictures().Quality = 75;

  const std::string text = project.ListText();
  // The folder given here is not the photos' own. It makes no difference, because the list text
  // holds full paths.
  const MakerProject back = MakerProject::FromListText(text, "garden.txt", "/elsewhere");
  // Equal texts alone would not reveal a setting that ListText leaves out, so the values are also
  // checked one by one.
  EXPECT_EQ(back.ListText(), text);
  EXPECT_EQ(back.Settings().Title, "Garden 2026");
  EXPECT_EQ(back.Settings().BackgroundColor, 0x102030);
  EXPECT_EQ(back.Settings().LinkTarget, "https://example.org/garden");
  EXPECT_FALSE(back.Settings().StretchPictures);
  EXPECT_EQ(back.Settings().Monitors, 1);
  EXPECT_FALSE(back.Pictures().Fit);
  EXPECT_EQ(back.Pictures().Quality, 75);
  EXPECT_EQ(Order(back), "bacd");
  EXPECT_EQ(back.Photos()[1].Record.TransitionStyle, "Random");
  EXPECT_EQ(back.Photos()[2].Record.HoldSeconds, 0);

  // The command line takes the same file as its --list: one line a photo, the settings as notes.
  const auto lines = maker::ParsePictureList(text, "garden.txt");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].Picture, project.Photos()[0].Path);
  EXPECT_EQ(lines[1].Style, "Random");
}

TEST_F(MakerProjectTest, ListFileWithRelativePathsAndFaultsNamesTheLine) {
  // A relative path is resolved against the folder passed as the third argument.
  const MakerProject relative = MakerProject::FromListText("photos/a.jpg | Fade | 5 | 1\n", "x.txt", In(""));
  ASSERT_EQ(relative.Photos().size(), 1u);
  EXPECT_EQ(relative.Photos()[0].Path, (fs::path(In("")) / "photos/a.jpg").lexically_normal().string());
  EXPECT_TRUE(relative.Settings().Title.empty()) << "a list without a title leaves it to be typed";

  // Songs named from the list's folder, in their order; one that cannot be read keeps its place
  // for the build to name. A caption line belongs to the photo above it, on one line.
  fs::copy_file(test_support::SongPath("tone-880-short.ogg"), In("tone.ogg"));
  const MakerProject withMusic = MakerProject::FromListText(
      "#= --music tone.ogg\n#= --music gone.ogg\n#= --volume 20\nphotos/a.jpg\n#: Rome at dusk \nphotos/b.jpg\n", "x.txt",
      In(""));
  ASSERT_EQ(withMusic.Songs().size(), 2u);
  EXPECT_EQ(withMusic.Songs()[0].Path, (fs::path(In("")) / "tone.ogg").lexically_normal().string());
  // The length is measured from the song file itself, hence the tolerance.
  EXPECT_NEAR(withMusic.Songs()[0].Seconds, 0.5, 0.05);
  // A negative length marks a song that could not be read.
  EXPECT_LT(withMusic.Songs()[1].Seconds, 0);
  EXPECT_EQ(withMusic.Settings().Volume, 20);
  // The blank after "dusk" in the text is trimmed.
  EXPECT_EQ(withMusic.Photos()[0].Record.Caption, "Rome at dusk");
  EXPECT_EQ(withMusic.Photos()[1].Record.Caption, "");
  MakerProject typed = withMusic;
  // The carriage return and the line feed each become a space, which is why two are expected.
  typed.SetCaption({1}, "Two\r\nlines");
  EXPECT_EQ(typed.Photos()[1].Record.Caption, "Two  lines") << "a caption never breaks a record's line";
  typed.RemoveSong(1);
  typed.RemoveSong(7);  // none there
  EXPECT_EQ(MakerProject::FromListText(typed.ListText(), "x.txt", In("")).Songs(), typed.Songs());

  // Expected is a fragment to be found in the message. The step of 0 is refused here, whereas
  // SetStep pulls a value out of range back to the limit.
  const struct {
    const char* Text;
    const char* Expected;
  } faults[] = {
      {"a.jpg\n#= --quality 500\n", "x.txt line 2: --quality takes a whole number from 1 to 100"},
      {"#= --colour red\n", "x.txt line 1: unknown option --colour"},
      {"a.jpg | No such style\n", "x.txt line 1"},
      {"a.jpg | Fade | 0\n", "x.txt line 1: the step must be a whole number from 1 to 100"},
  };
  for (const auto& fault : faults) {
    try {
      MakerProject::FromListText(fault.Text, "x.txt", "/");
      // Reached only if nothing was thrown. ADD_FAILURE records the failure without leaving the
      // test, so the remaining rows still run.
      ADD_FAILURE() << fault.Text << " was taken";
    } catch (const maker::EMakerError& error) {
      EXPECT_NE(std::string(error.what()).find(fault.Expected), std::string::npos) << error.what();
    }
  }
}

TEST(StyleChoices, OffersRandomAndEveryStyleNameOnce) {
  const std::vector<std::string> choices = maker_window::StyleChoices();
  EXPECT_EQ(choices.front(), "Random");
  // Sorting puts equal names side by side, which adjacent_find needs. It works on a copy because
  // the order of the choices themselves matters: Random comes first.
  std::vector<std::string> sorted(choices.begin(), choices.end());
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "no name twice";
  EXPECT_GT(choices.size(), 100u);
  EXPECT_NE(std::find(choices.begin(), choices.end(), "Appear and Contract to middle"), choices.end());
}

}  // namespace
