// A collection too large for the container is refused before anything is written, with how many
// photographs of its size fit.

#include "maker/core/container_limit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "container/writer.h"
#include "maker/core/maker_error.h"
#include "tests/maker/core/maker_fixture.h"
#include "maker/core/maker_options.h"
#include "maker/core/saver_builder.h"

namespace {

using maker::PackedContents;

constexpr std::int64_t kLimit = container::kMaxPackedSize;  // a packed file stays below it
constexpr std::int64_t kHeader = 260;
constexpr std::int64_t kTrailer = 16;

std::string Refusal(const PackedContents& contents, const maker::PictureOptions& options = {}) {
  try {
    maker::RefuseWhatCannotBeCarried(contents, options);
  } catch (const maker::EMakerError& error) {
    return error.what();
  }
  return {};
}

TEST(ContainerLimit, TheLargestFileThatFitsIsOneByteBelowTwoGibibytes) {
  // A screensaver of 1,000 bytes of image and two settings files, a setup program of 500 bytes
  // of image around it, and one picture that takes up the rest.
  const std::int64_t fixed = 1000 + kTrailer + 2 * kHeader + 500 + 500 + kHeader + kTrailer;
  const std::int64_t largest = kLimit - 1 - fixed - kHeader;
  for (const std::int64_t picture : {largest - 1, largest, largest + 1}) {
    SCOPED_TRACE(picture - largest);
    const PackedContents contents{1000, 500, {300, 200}, {picture}};
    EXPECT_EQ(maker::PackedSize(contents), kLimit - 1 + (picture - largest));
    EXPECT_EQ(Refusal(contents).empty(), picture <= largest);
  }
}

TEST(ContainerLimit, TheRefusalSaysHowManyFitAndWhatMakesThemSmaller) {
  const struct {
    const char* Description;
    PackedContents Contents;
    maker::PictureOptions Options;
    std::vector<std::string> Said;
  } cases[] = {
      {"a setup program of 2,000 photographs of 1.5 MB",
       {1'000'000, 500'000, {100, 100}, std::vector<std::int64_t>(2000, 1'500'000)},
       {},
       {"the 2,000 photographs come to 3,000,000,000 bytes", "1,500,000 bytes each on average",
        "the setup program would be", "so about 1,430 photographs of this size fit", "--fit WxH (now 3840x2160)",
        "--quality Q (now 90)", "Nothing was written."}},
      {"a screensaver alone, carried at the photographs' own size",
       {1'000'000, std::nullopt, {100, 100}, std::vector<std::int64_t>(300, 10'000'000)},
       {std::nullopt, 75, {}},
       {"the screensaver would be", "about 214 photographs", "(now --no-fit)", "(now 75)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Description);
    const std::string refusal = Refusal(c.Contents, c.Options);
    for (const std::string& part : c.Said) EXPECT_NE(refusal.find(part), std::string::npos) << refusal;
    // The count that fits does fit, and one more does not.
    PackedContents fitting = c.Contents;
    const std::int64_t fit = maker::PicturesThatFit(c.Contents);
    fitting.Pictures.resize(static_cast<std::size_t>(fit));
    EXPECT_EQ(Refusal(fitting, c.Options), "");
    fitting.Pictures.push_back(c.Contents.Pictures.front());
    EXPECT_NE(Refusal(fitting, c.Options), "");
  }
}

class MakerLimit : public maker_test::MakerFolder {};

// The bare screensaver stands in at nearly 2 GiB (a sparse file, nothing of it is read): the
// photographs tip it over, and the maker says so before it writes anything.
TEST_F(MakerLimit, ACollectionThatWouldPassTheLimitIsRefusedBeforeAnythingIsWritten) {
  std::filesystem::resize_file(In("Saver.scr"), static_cast<std::uintmax_t>(kLimit - 1000));
  for (int k = 0; k < 3; ++k) SaveJpeg(Photo(std::to_string(k) + ".jpg"), maker_test::Filled(64, 48, {0, 100, 0}));
  const maker::BuildRequest options =
      maker::ParseMakerCommandLine({"build", (FFolder / "photos").string(), "--title", "Large", "--out",
                                    In("out/Large-Setup.exe"), "--setup-program", In("Setup.exe"),
                                    "--screensaver-program", In("Saver.scr")},
                                   "")
          .Build;
  try {
    maker::BuildScreensaver(options, nullptr);
    ADD_FAILURE() << "the collection was not refused";
  } catch (const maker::EMakerError& error) {
    EXPECT_NE(std::string(error.what()).find("photographs of this size fit"), std::string::npos) << error.what();
  }
  EXPECT_TRUE(OutputFiles().empty());
}

}  // namespace
