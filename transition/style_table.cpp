/*
 * Keeps the fixed table that ties each style number to its name and drawing family, and answers
 * the lookups built on it. A row's position is its style number, so inserting, removing or
 * reordering rows renumbers the styles after that point; the trailing numbers are only a reading
 * aid. Lookups by number pass a range check before they index the table, while the lookup by name
 * scans it from the front. The drawing class is derived from a row's family and the pixel format
 * from that class, so a row's family settles both. The table is constant and the functions keep no
 * state, so they can be called in any order.
 */
#include "transition/style_table.h"

#include <cctype>

namespace transition {

// Names exactly as stored in transition lists; 33 and 34 repeat the names of 18 and 25.
const std::array<StyleRow, StyleCount> StyleTable = {{
    {"Swap", Family::Swap},  // 0
    {"Expand from right", Family::Rectangle},  // 1
    {"Expand from left", Family::Rectangle},  // 2
    {"Slide in from right", Family::Rectangle},  // 3
    {"Slide in from left", Family::Rectangle},  // 4
    {"Reveal from left", Family::Rectangle},  // 5
    {"Reveal from right", Family::Rectangle},  // 6
    {"Expand in from right", Family::Rectangle},  // 7
    {"Expand in from left", Family::Rectangle},  // 8
    {"Expand in to middle", Family::Rectangle},  // 9
    {"Expand out from middle", Family::Rectangle},  // 10
    {"Reveal out from middle", Family::Rectangle},  // 11
    {"Reveal in from sides", Family::Rectangle},  // 12
    {"Expand in from sides", Family::Rectangle},  // 13
    {"Unroll from left", Family::Rectangle},  // 14
    {"Unroll from right", Family::Rectangle},  // 15
    {"Build up from right", Family::Rectangle},  // 16
    {"Build up from left", Family::Rectangle},  // 17
    {"Expand from bottom", Family::Rectangle},  // 18
    {"Expand from top", Family::Rectangle},  // 19
    {"Slide in from bottom", Family::Rectangle},  // 20
    {"Slide in from top", Family::Rectangle},  // 21
    {"Reveal from top", Family::Rectangle},  // 22
    {"Reveal from bottom", Family::Rectangle},  // 23
    {"Expand in from bottom", Family::Rectangle},  // 24
    {"Expand in from top", Family::Rectangle},  // 25
    {"Expand in to middle (horiz)", Family::Rectangle},  // 26
    {"Expand out from middle (horiz)", Family::Rectangle},  // 27
    {"Reveal from middle (horiz)", Family::Rectangle},  // 28
    {"Slide in from top / bottom", Family::Rectangle},  // 29
    {"Expand in from top / bottom", Family::Rectangle},  // 30
    {"Unroll from top", Family::Rectangle},  // 31
    {"Unroll from bottom", Family::Rectangle},  // 32
    {"Expand from bottom", Family::Rectangle},  // 33
    {"Expand in from top", Family::Rectangle},  // 34
    {"Expand from bottom right", Family::Rectangle},  // 35
    {"Expand from top right", Family::Rectangle},  // 36
    {"Expand from top left", Family::Rectangle},  // 37
    {"Expand from bottom left", Family::Rectangle},  // 38
    {"Slide in from bottom right", Family::Rectangle},  // 39
    {"Slide in from top right", Family::Rectangle},  // 40
    {"Slide in from top left", Family::Rectangle},  // 41
    {"Slide in from bottom left", Family::Rectangle},  // 42
    {"Reveal from top left", Family::Rectangle},  // 43
    {"Reveal from bottom left", Family::Rectangle},  // 44
    {"Reveal from bottom right", Family::Rectangle},  // 45
    {"Reveal from top right", Family::Rectangle},  // 46
    {"Appear and Contract to top left", Family::Rectangle},  // 47
    {"Appear and Contract to bottom left", Family::Rectangle},  // 48
    {"Appear and Contract to bottom right", Family::Rectangle},  // 49
    {"Appear and Contract to top right", Family::Rectangle},  // 50
    {"Appear and Contract to middle", Family::Rectangle},  // 51
    {"Expand out from centre", Family::Rectangle},  // 52
    {"Reveal out from centre", Family::Rectangle},  // 53
    {"Reveal in to centre", Family::Rectangle},  // 54
    {"Quarters Reveal in to middle", Family::Rectangle},  // 55
    {"Quarters Expand to middle", Family::Rectangle},  // 56
    {"Quarters Slide in to middle", Family::Rectangle},  // 57
    {"Curved Reveal from left", Family::ShapedRegion},  // 58
    {"Curved Reveal from right", Family::ShapedRegion},  // 59
    {"Bars in from right", Family::Bars},  // 60
    {"Bars in from left", Family::Bars},  // 61
    {"Bars left then right", Family::Bars},  // 62
    {"Bars right then left", Family::Bars},  // 63
    {"Bars from both sides", Family::Bars},  // 64
    {"Uneven shred from right", Family::RandomPattern},  // 65
    {"Uneven shred from left", Family::RandomPattern},  // 66
    {"Uneven shred out from middle (horiz)", Family::RandomPattern},  // 67
    {"Uneven shred in to middle (horiz)", Family::RandomPattern},  // 68
    {"Curved Reveal from top", Family::ShapedRegion},  // 69
    {"Curved Reveal from bottom", Family::ShapedRegion},  // 70
    {"Bars from bottom", Family::Bars},  // 71
    {"Bars from top", Family::Bars},  // 72
    {"Bars top then bottom", Family::Bars},  // 73
    {"Bars bottom then top", Family::Bars},  // 74
    {"Bars from top and bottom", Family::Bars},  // 75
    {"Unven shred from bottom", Family::RandomPattern},  // 76
    {"Uneven shred from top", Family::RandomPattern},  // 77
    {"Uneven shred from horizon", Family::RandomPattern},  // 78
    {"Uneven shred in to horizon", Family::RandomPattern},  // 79
    {"Curved reveal from top left", Family::ShapedRegion},  // 80
    {"Curved reveal from top right", Family::ShapedRegion},  // 81
    {"Curved reveal from bottom left", Family::ShapedRegion},  // 82
    {"Curved reveal from bottom right", Family::ShapedRegion},  // 83
    {"Circular reveal from centre", Family::ShapedRegion},  // 84
    {"Circular reveal to centre", Family::ShapedRegion},  // 85
    {"Criss Cross reveal from bottom right", Family::Bars},  // 86
    {"Criss Cross reveal from top right", Family::Bars},  // 87
    {"Criss Cross reveal from bottom left", Family::Bars},  // 88
    {"Criss Cross reveal from top left", Family::Bars},  // 89
    {"Criss Cross reveal bounce from top left", Family::Bars},  // 90
    {"Criss Cross reveal bounce from bottom left", Family::Bars},  // 91
    {"Criss Cross reveal bounce from top right", Family::Bars},  // 92
    {"Criss Cross reveal bounce from bottom right", Family::Bars},  // 93
    {"Criss Cross reveal from right top and bottom", Family::Bars},  // 94
    {"Criss Cross reveal from left top and bottom", Family::Bars},  // 95
    {"Criss Cross reveal from left right and bottom", Family::Bars},  // 96
    {"Criss Cross reveal from left right and top", Family::Bars},  // 97
    {"Criss Cross reveal from top left right and bottom", Family::Bars},  // 98
    {"Criss Cross reveal from bottom left top right", Family::Bars},  // 99
    {"Uneven shred from bottom and right", Family::RandomPattern},  // 100
    {"Uneven shred from top and right", Family::RandomPattern},  // 101
    {"Uneven shred from bottom and left", Family::RandomPattern},  // 102
    {"Uneven shred from top and left", Family::RandomPattern},  // 103
    {"Uneven shred from horiz and right", Family::RandomPattern},  // 104
    {"Uneven shred from horiz and left", Family::RandomPattern},  // 105
    {"Uneven shred from bottom and vert middle", Family::RandomPattern},  // 106
    {"Uneven shred from top and vert middle", Family::RandomPattern},  // 107
    {"Uneven shred from centre", Family::RandomPattern},  // 108
    {"Uneven shred to centre", Family::RandomPattern},  // 109
    {"Reveal diagonal from top left", Family::ShapedRegion},  // 110
    {"Reveal diagonal from top right", Family::ShapedRegion},  // 111
    {"Reveal diagonal from bottom left", Family::ShapedRegion},  // 112
    {"Reveal diagonal from bottom right", Family::ShapedRegion},  // 113
    {"Diagonal sweep from top left bottom right anticlockwise", Family::ShapedRegion},  // 114
    {"Diagonal sweep from top left bottom right clockwise", Family::ShapedRegion},  // 115
    {"Starburst clockwise from center", Family::ShapedRegion},  // 116
    {"Triangular shred to right", Family::ShapedRegion},  // 117
    {"Fade", Family::Pixel},  // 118
    {"Pivot from top left", Family::Pixel},  // 119
    {"Pivot from bottom left", Family::Pixel},  // 120
    {"Pivot from top right", Family::Pixel},  // 121
    {"Pivot from bottom right", Family::Pixel},  // 122
    {"Speckle appear from right", Family::RandomPattern},  // 123
    {"Speckle appear from left", Family::RandomPattern},  // 124
    {"Speckle appear from bottom", Family::RandomPattern},  // 125
    {"Speckle appear from top", Family::RandomPattern},  // 126
    {"Random squares appear", Family::RandomPattern},  // 127
}};

namespace {

// Compares byte by byte after folding each side with the C library's tolower, so what counts as
// the same letter follows the current C locale, and a multi-byte character is not folded as a
// unit. Nothing is trimmed: "fade" equals "Fade", but "Fade " with a trailing space does not.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  // Besides settling unequal lengths early, this keeps b[i] in bounds below, since the loop runs
  // over the length of a alone.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // tolower is defined only for EOF and values that fit an unsigned char. Where plain char is
    // signed, a byte such as 0xE9 would arrive as -23; the cast makes it 233.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  // Two empty views also end here as equal. No row has an empty name, so an empty search text
  // still matches no style.
  return true;
}

// Guards the table's unchecked operator[]: 0 and 127 pass, -1 and 128 do not. The parameter is an
// int so that an outside number is seen as it is; narrowed to TShowStyle first, 256 would wrap to
// 0 and pass as a valid style.
bool IsStyle(int style) { return style >= 0 && style < StyleCount; }

}  // namespace

// The view points at a string literal, so it stays valid for the whole run and the caller owns
// nothing. For a number out of range the view's data() is null, so test empty() before handing the
// pointer to a C function.
std::string_view StyleName(int style) { return IsStyle(style) ? StyleTable[style].Name : std::string_view(); }

// Names are not unique, so number to name and back may change the number: 33 gives "Expand from
// bottom", which comes back as 18, and 34 comes back as 25.
std::optional<TShowStyle> StyleByName(std::string_view text) {
  // The ascending order decides which of two rows with the same name wins.
  for (int style = 0; style < StyleCount; ++style) {
    // The cast loses nothing, as the index is at most 127 here and TShowStyle holds up to 255.
    if (EqualIgnoringCase(StyleTable[style].Name, text)) return static_cast<TShowStyle>(style);
  }
  // No match has to differ from style 0, which is a valid result ("Swap").
  return std::nullopt;
}

// Folds the six families into three classes: style 1 gives Rectangle, 118 gives Pixel, and 60, a
// Bars style, gives Region.
StyleClass ClassOfStyle(int style) {
  // TShowStyle can carry 128 to 255, so outside numbers can arrive here. They are treated as Swap
  // without touching the table, and so end up as Region.
  switch (IsStyle(style) ? StyleTable[style].family : Family::Swap) {
    case Family::Rectangle: return StyleClass::Rectangle;
    case Family::Pixel: return StyleClass::Pixel;
    // Takes Swap, Bars, ShapedRegion and RandomPattern. A family added to the enum also lands here
    // without a compiler warning, so one that draws differently needs its own case.
    default: return StyleClass::Region;
  }
}

// Asks for the class instead of testing numbers, so format and class cannot disagree. With the
// present table, 118 to 122 get Rgb24; the speckle styles 123 to 126 belong to RandomPattern and
// get Device32, as does a number out of range.
graphics::PixelFormat FrameFormatForStyle(int style) {
  return ClassOfStyle(style) == StyleClass::Pixel ? graphics::PixelFormat::Rgb24 : graphics::PixelFormat::Device32;
}

}  // namespace transition
