#pragma once
// The two style words of the show files beside the names of the style table.

#include <string_view>

namespace show_files {

// A TransitionStyle of exactly this text (case counts) draws a style afresh at each showing.
inline constexpr std::string_view kRandomStyle = "Random";
// The style the first picture of every start comes in with, whatever its record says.
inline constexpr std::string_view kFirstPictureStyle = "Swap";

}  // namespace show_files
