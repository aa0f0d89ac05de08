#pragma once
// The ranges the maker's numbers may take, wherever they are typed: the command line, a list
// file's lines, the window's boxes.

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace maker {

// The text as a whole number, digits with an optional minus sign and nothing else; none for any
// other text, the empty one included.
inline std::optional<long long> WholeNumber(std::string_view text) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

struct WholeRange {
  int Low = 0;
  int High = 0;

  constexpr bool Holds(long long value) const { return value >= Low && value <= High; }
  constexpr int Clamped(int value) const { return value < Low ? Low : value > High ? High : value; }
};

// Progress per animation step.
inline constexpr WholeRange kStepRange{1, 100};
// The show counts a picture's hold in milliseconds in a signed 32-bit number.
inline constexpr WholeRange kHoldSecondsRange{0, 2147483};
inline constexpr WholeRange kJpegQualityRange{1, 100};
// The music's volume, in percent of the songs' own loudness.
inline constexpr WholeRange kVolumeRange{0, 100};
// Each side of the size larger pictures are scaled down to fit.
inline constexpr WholeRange kFitSideRange{1, 16384};
// Each side of the display mode the show switches to: the settings keep it in 16 bits.
inline constexpr WholeRange kResolutionSideRange{1, 65535};

}  // namespace maker
