#pragma once
// The options of a build, one row each: how the command line spells it, the values it takes,
// what it sets in the build request, how a saved list carries it on a "#=" line, and what the
// usage says of it. The parser, the usage text, the list's reader and writer and the window
// all read this table: a new option is a new row.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "maker/core/build_request.h"
#include "maker/core/value_ranges.h"
#include "show_files/show_fields.h"

namespace maker {

// What the options of one build have given, beyond the request itself, for the checks that
// look at several options at once.
struct GivenOptions {
  bool Title = false;
  bool LinkTarget = false;
};

struct MakerOption {
  std::string_view Name = {};
  std::string_view OtherName = {};  // a second spelling the parser takes; empty for none
  // The value's name in the usage ("SECONDS"); empty for a flag, which takes no value. A choice
  // names its words instead.
  std::string_view ValueName = {};
  WholeRange Range = {};                      // a number's values, or each side's of a size
  const show_files::Field* Choice = nullptr;  // the settings field whose choices the value names
  bool InList = true;                         // may stand on a list's "#=" line
  // Sets what the option asks for; value is "" for a flag, spelled the option as it was given.
  // Raises UsageError for a value it does not take.
  void (*Apply)(const MakerOption& option, const std::string& spelled, const std::string& value,
                BuildRequest& request, GivenOptions& given) = nullptr;
  // The words a saved list carries for the request ("--fit", "1920x1080"); none where the list
  // leaves the option out. nullptr: no list carries it.
  std::optional<std::vector<std::string>> (*Saved)(const MakerOption& option, const BuildRequest& request) = nullptr;
  // Its lines in the usage, after the option; "\n" between them, "{range}" for "LOW to HIGH".
  std::string_view Usage = {};
  // A bare program the usage says is looked for in the build folder, by this file name.
  std::string_view ProgramFile = {};

  bool IsFlag() const { return ValueName.empty() && Choice == nullptr; }
};

std::span<const MakerOption> MakerOptions();

// The row spelled name, by either spelling; nullptr for none.
const MakerOption* FindMakerOption(std::string_view name);

// The options of the request as a saved list carries them, each with its value if it takes one,
// in the order of the table.
std::vector<std::vector<std::string>> SavedOptions(const BuildRequest& request);

// The checks across options once all are given, in the command line's order: pictures, a
// title, a link target for a link caption. Raises UsageError.
void CheckWholeRequest(const BuildRequest& request, const GivenOptions& given);

// What follows from the settings once all are given: the pictures' background under their
// transparent parts is the show's.
void FinishRequest(BuildRequest& request);

// The usage's lines of the options, in table order. programFolder: the build folder where the
// bare programs are looked for; empty for none.
std::string OptionUsage(const std::string& programFolder);

}  // namespace maker
