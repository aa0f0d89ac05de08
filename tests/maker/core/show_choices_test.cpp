// The two choices of saver.dat's later lines: which monitors show the show and where a start
// begins. What the options store, what the listing says of them, and what they refuse.

#include <gtest/gtest.h>

#include <sstream>

#include "container/writer.h"
#include "tests/maker/core/maker_fixture.h"
#include "maker/core/maker_options.h"
#include "maker/core/saver_builder.h"
#include "maker/core/saver_listing.h"

namespace {

using namespace maker_test;

// Checks how the monitor and order choices travel from the command line through saver.dat into the
// listing. BuildAndList makes a one-picture screensaver with the given options and returns its
// listing; another test packs an older, shorter saver.dat by hand, and the last stays with the
// parser, which has to refuse unknown words.
class ShowChoices : public MakerFolder {
 protected:
  std::string BuildAndList(std::vector<std::string> options) {
    SaveJpeg(Photo("a.jpg"), Filled(10, 10, {1, 1, 1}));
    std::vector<std::string> arguments = {"build", Photo("a.jpg"), "--title", "Plain", "--scr-only", "--out",
                                          In("out/Plain.scr"), "--screensaver-program", In("Saver.scr")};
    arguments.insert(arguments.end(), options.begin(), options.end());
    maker::BuildScreensaver(maker::ParseMakerCommandLine(arguments, "").Build, nullptr);
    std::ostringstream listing;
    EXPECT_TRUE(maker::ListCarriedFiles(In("out/Plain.scr"), listing));
    return listing.str();
  }
};

TEST_F(ShowChoices, TheOptionsAreStoredAsLines12And13AndListedByTheirWords) {
  // The first row gives no options and so pins the defaults, together with the line numbers the
  // listing prints.
  const struct {
    std::vector<std::string> Options;
    std::string Monitors, Order;
  } cases[] = {
      {{}, "12  Monitors          \"0\"  (all)", "13  Order             \"1\"  (continue)"},
      {{"--monitors", "primary", "--order", "shuffle"}, "\"1\"  (primary)", "\"2\"  (shuffle)"},
      {{"--monitors", "all", "--order", "first"}, "\"0\"  (all)", "\"0\"  (first)"},
  };
  for (const auto& c : cases) {
    const std::string listing = BuildAndList(c.Options);
    EXPECT_NE(listing.find(c.Monitors), std::string::npos) << listing;
    EXPECT_NE(listing.find(c.Order), std::string::npos) << listing;
    // The cases share one output path, so without this a later listing could come from an earlier
    // case's file.
    fs::remove(In("out/Plain.scr"));
  }
}

TEST_F(ShowChoices, AFileWithoutTheLaterLinesListsWhatTheyMeanWhenMissing) {
  // An eleven-line file as every screensaver made before the two lines has.
  WriteBytes(In("saver.dat"), "0\r\n1024\r\n768\r\n1\r\n1\r\n0\r\nOld\r\n\r\n\r\n16777215\r\n0\r\n");
  WriteBytes(In("saver.pic"), "22\r\n2\r\nFade\r\n \r\n \r\n");
  SaveJpeg(In("1.jpg"), Filled(4, 4, {1, 1, 1}));
  // Packed directly, because BuildScreensaver would write the later lines as well.
  container::AppendContainer(In("Saver.scr"), In("out/Old.scr"),
                             {{"saver.dat", In("saver.dat")}, {"saver.pic", In("saver.pic")}, {"1.jpg", In("1.jpg")}});
  std::ostringstream listing;
  maker::ListCarriedFiles(In("out/Old.scr"), listing);
  EXPECT_NE(listing.str().find("Monitors          (missing, so 0)  (all)"), std::string::npos) << listing.str();
  // A missing order means 0, first, although a new build without the option stores 1, continue.
  // Giving both the same value would change how older screensavers start.
  EXPECT_NE(listing.str().find("Order             (missing, so 0)  (first)"), std::string::npos) << listing.str();
}

// Needs no folder or picture, since the refusal comes from parsing alone. The number 1 is what the
// file stores for continue, yet the option takes only the words.
TEST(ShowChoiceOptions, AWordOfNoChoiceIsRefusedNamingTheChoices) {
  const struct {
    const char* Option;
    const char* Value;
    const char* Message;
  } cases[] = {
      {"--monitors", "both", "--monitors takes one of all, primary; not \"both\""},
      {"--order", "random", "--order takes one of first, continue, shuffle; not \"random\""},
      {"--order", "1", "--order takes one of first, continue, shuffle; not \"1\""},
  };
  for (const auto& c : cases) {
    try {
      maker::ParseMakerCommandLine({"build", "a.jpg", "--title", "T", c.Option, c.Value}, "");
      ADD_FAILURE() << c.Option << " " << c.Value << " was taken";
    } catch (const maker::UsageError& error) {
      EXPECT_STREQ(error.what(), c.Message);
    }
  }
}

}  // namespace
