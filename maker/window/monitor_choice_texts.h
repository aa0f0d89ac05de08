#pragma once
// The window's texts for the monitor choices, keyed by the choice the settings store.

#include <iterator>

#include "show_files/show_fields.h"

namespace maker_window {

struct MonitorChoiceText {
  show_files::MonitorChoice Choice;
  const char* Text;
};

// In the order the monitor box lists them.
inline constexpr MonitorChoiceText kMonitorChoiceTexts[] = {
    {show_files::MonitorChoice::All, "Every monitor"},
    {show_files::MonitorChoice::Primary, "The main monitor only"},
};
static_assert(std::size(kMonitorChoiceTexts) == std::size(show_files::kMonitorChoices), "a text for every choice");

}  // namespace maker_window
