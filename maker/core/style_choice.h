#pragma once
// Turning what the user typed for a style into the text a transition list stores.

#include <string>
#include <string_view>

namespace maker {

// A style number 0..127, a name of the style table in any case, or "random" in any case.
// Returns the table's own spelling of the name, or "Random". Raises EMakerError for anything
// else, with the nearest names as a suggestion, and for a number whose name an earlier style
// also has (the screensaver would show the earlier one).
std::string ChooseStyle(std::string_view text);

// "Fade" or "Random" for a stored style text; the table number in front when it is a name.
std::string DescribeStoredStyle(std::string_view stored);

}  // namespace maker
