#pragma once
// The window's words for the show settings that are a choice (the rows of the maker's option
// table with a Choice field): a label and one line of explanation for each option, and the
// text its box shows for each word. An option or a word without a row here is shown by its
// own spelling, so that a new choice row of the option table appears in the window as it is.

#include <string>
#include <string_view>

#include "maker/core/option_table.h"

namespace maker_window {

// "Monitors:" for --monitors, the explanation beside it.
std::string ChoiceLabel(const maker::MakerOption& option);
std::string ChoiceExplanation(const maker::MakerOption& option);
// "Every monitor" for the word "all" of --monitors.
std::string ChoiceText(const maker::MakerOption& option, std::string_view word);

}  // namespace maker_window
