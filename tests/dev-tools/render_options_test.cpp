/*
 * Turns lists of argument strings into RenderOptions and compares the fields, or expects the
 * parser to refuse them with a UsageError. Accepted command lines each have their own test, while
 * refused ones sit in a table that pairs the arguments with a fragment of the expected message.
 * Most lists go through a helper that supplies both picture paths, so a case spells out just the
 * options it is about.
 */
#include "dev-tools/transition-render/render_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace render {
namespace {

using Arguments = std::vector<std::string>;

// The extra arguments follow the two picture options, so Base({}) is a command line that lacks
// nothing but an output.
Arguments Base(Arguments more) {
  Arguments arguments = {"--old", "a.jpg", "--new", "b.bmp"};
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

TEST(RenderOptions, DefaultsForFrames) {
  const RenderOptions options = ParseRenderOptions(Base({"--out-dir", "frames"}));
  EXPECT_EQ(options.OldPath, "a.jpg");
  EXPECT_EQ(options.NewPath, "b.bmp");
  EXPECT_EQ(options.Step, 4);
  EXPECT_EQ(options.Seed, 1u);
  ASSERT_EQ(options.Styles.size(), 128u);
  EXPECT_EQ(options.Styles.front(), 0);
  EXPECT_EQ(options.Styles.back(), 127);
  EXPECT_EQ(options.Progresses, (std::vector<int>{0, 1, 10, 25, 33, 50, 66, 75, 90, 99, 100}));
  EXPECT_TRUE(options.SheetPath.empty());
}

TEST(RenderOptions, ListsKeepOrderDropRepeatsAndAcceptEqualsForm) {
  // The second 0 in 127,0,14,0 is dropped and the rest stays unsorted, giving 127, 0, 14. The step
  // and the seed sit at their upper limits: 4294967295 is the largest 32-bit unsigned value, and
  // the refusal table tries one more.
  const RenderOptions options =
      ParseRenderOptions(Base({"--style=127,0,14,0", "--progress", "100,0,50", "--step=100", "--seed", "4294967295",
                               "--out-dir", "x"}));
  EXPECT_EQ(options.Styles, (std::vector<int>{127, 0, 14}));
  EXPECT_EQ(options.Progresses, (std::vector<int>{100, 0, 50}));
  EXPECT_EQ(options.Step, 100);
  EXPECT_EQ(options.Seed, 4294967295u);
}

TEST(RenderOptions, SheetNeedsNoFolderAndDefaultsToHalfWay) {
  // The upper-case ending shows that the .png check ignores case. With a sheet the default
  // progress is the single value 50, not the eleven used for frames, because a sheet accepts just
  // one.
  const RenderOptions options = ParseRenderOptions(Base({"--sheet", "out/Sheet.PNG"}));
  EXPECT_EQ(options.SheetPath, "out/Sheet.PNG");
  EXPECT_TRUE(options.OutDir.empty());
  EXPECT_EQ(options.Progresses, std::vector<int>{50});
}

TEST(RenderOptions, HelpNeedsNothingElse) { EXPECT_TRUE(ParseRenderOptions({"--help"}).Help); }

struct BadCommand {
  Arguments arguments;
  std::string Message;  // a part of the message that tells the user what is wrong
};

class RenderOptionsRefusal : public testing::TestWithParam<BadCommand> {};

// FAIL leaves the test at once when parsing succeeds. An exception of another type is not caught
// here, so googletest reports it as a failure too.
TEST_P(RenderOptionsRefusal, SaysWhatIsWrong) {
  try {
    ParseRenderOptions(GetParam().arguments);
    FAIL() << "accepted";
  } catch (const UsageError& error) {
    EXPECT_NE(std::string(error.what()).find(GetParam().Message), std::string::npos) << error.what();
  }
}

// Rows about a missing picture option spell out their arguments, since Base would supply it. The
// 23-digit seed exceeds even 64 bits and must still be reported as out of range, while -1 is
// refused as text before any range applies.
INSTANTIATE_TEST_SUITE_P(
    Table, RenderOptionsRefusal,
    testing::Values(BadCommand{{"--new", "b.bmp", "--out-dir", "x"}, "--old is required"},
                    BadCommand{{"--old", "a.bmp", "--out-dir", "x"}, "--new is required"},
                    BadCommand{Base({}), "--out-dir is required"},
                    BadCommand{Base({"--out-dir"}), "--out-dir needs a value"},
                    BadCommand{Base({"--out-dir="}), "--out-dir needs a value"},
                    BadCommand{Base({"--out-dir", "x", "--colour", "red"}), "unknown option --colour"},
                    BadCommand{Base({"--out-dir", "x", "extra"}), "unexpected argument \"extra\""},
                    BadCommand{Base({"--out-dir", "x", "--style", "1", "--style", "2"}), "more than once"},
                    BadCommand{Base({"--out-dir", "x", "--style", "128"}), "style 128 is out of range 0..127"},
                    BadCommand{Base({"--out-dir", "x", "--style", "-1"}), "not a whole number"},
                    BadCommand{Base({"--out-dir", "x", "--style", "1,,2"}), "empty entry"},
                    BadCommand{Base({"--out-dir", "x", "--style", "1,"}), "empty entry"},
                    BadCommand{Base({"--out-dir", "x", "--style", "Fade"}), "not a whole number"},
                    BadCommand{Base({"--out-dir", "x", "--progress", "101"}), "progress 101 is out of range 0..100"},
                    BadCommand{Base({"--out-dir", "x", "--progress", "5x"}), "not a whole number"},
                    BadCommand{Base({"--out-dir", "x", "--step", "0"}), "step 0 is out of range 1..100"},
                    BadCommand{Base({"--out-dir", "x", "--seed", "4294967296"}), "out of range"},
                    BadCommand{Base({"--out-dir", "x", "--seed", "99999999999999999999999"}), "out of range"},
                    BadCommand{Base({"--sheet", "sheet.bmp"}), "must end in .png"},
                    BadCommand{Base({"--sheet", "s.png", "--progress", "10,20"}), "single value"},
                    BadCommand{{"--help=yes"}, "takes no value"}));

}  // namespace
}  // namespace render
