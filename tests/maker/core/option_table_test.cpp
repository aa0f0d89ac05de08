#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "maker/core/list_build.h"
#include "maker/core/maker_options.h"
#include "maker/core/option_table.h"

namespace {

using Words = std::vector<std::vector<std::string>>;

std::vector<std::string> BuildLine(const Words& options) {
  std::vector<std::string> line = {"build", "a.jpg", "--title", "T"};
  for (const auto& option : options) line.insert(line.end(), option.begin(), option.end());
  return line;
}

// What a saved list writes for a row is what that row reads back, both on the command line
// and on "#=" lines: a row whose writing and reading disagree would lose a setting on saving.
TEST(MakerOptionTable, SavedOptionsReadBackAsTheyWereWritten) {
  const Words changed = {{"--title", "Garden"},         {"--background", "#102030"},
                         {"--link-caption", "Ours"},    {"--link-target", "https://example.org/"},
                         {"--link-colours", "red,navy"}, {"--no-stretch"},
                         {"--no-fine-stretch"},          {"--resolution", "800x600"},
                         {"--monitors", "primary"},      {"--order", "shuffle"},
                         {"--motion", "still"},        {"--portraits", "single"},
                         {"--fill", "colour"},         {"--captions", "date"},
                         {"--keys", "end"},
                         {"--fit", "640x480"},           {"--quality", "75"}};
  const maker::BuildRequest request = maker::ParseMakerCommandLine(BuildLine(changed), "").Build;
  const Words saved = maker::SavedOptions(request);
  ASSERT_EQ(saved.size(), changed.size()) << "every changed setting is saved";
  EXPECT_EQ(saved[4], (std::vector<std::string>{"--link-colors", "#FF0000,#000080"})) << "in the first spelling";

  EXPECT_EQ(maker::SavedOptions(maker::ParseMakerCommandLine(BuildLine(saved), "").Build), saved);
  std::string list;
  for (const auto& option : saved) list += "#= " + option[0] + (option.size() > 1 ? " " + option[1] : "") + "\n";
  EXPECT_EQ(maker::ListOptions(list, "x.txt"), saved);

  const Words defaults = maker::SavedOptions(maker::ParseMakerCommandLine(BuildLine({{"--no-fit"}}), "").Build);
  EXPECT_EQ(defaults.front(), (std::vector<std::string>{"--title", "T"}));
  EXPECT_NE(std::find(defaults.begin(), defaults.end(), std::vector<std::string>{"--no-fit"}), defaults.end());
}

TEST(MakerOptionTable, EveryOptionIsInTheUsageWithItsValue) {
  const std::string usage = maker::MakerUsage("");
  for (const maker::MakerOption& option : maker::MakerOptions()) {
    // A flag or a choice: the name and a blank; any other: the name and its value's name.
    const std::string shown = "\n  " + std::string(option.Name) + " " + std::string(option.ValueName);
    EXPECT_NE(usage.find(shown), std::string::npos) << option.Name;
  }
  EXPECT_NE(usage.find("--monitors all|primary "), std::string::npos) << "a choice names its words";
  EXPECT_NE(usage.find("--order first|continue|shuffle "), std::string::npos);
}

}  // namespace
