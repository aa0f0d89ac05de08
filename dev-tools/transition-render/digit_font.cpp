/*
 * Draws decimal numbers as filled squares, one for each set bit of a 3 x 5 glyph table. The
 * measuring functions use the same cell size and spacing as the drawing, so a caller can size a
 * box first and then draw into it.
 */
#include "dev-tools/transition-render/digit_font.h"

#include <cstdint>

namespace render {
namespace {

// Five rows per digit, three bits per row, the high bit on the left.
constexpr std::uint8_t Glyphs[10][DigitRows] = {
    {0b111, 0b101, 0b101, 0b101, 0b111},  // 0
    {0b010, 0b110, 0b010, 0b010, 0b111},  // 1
    {0b111, 0b001, 0b111, 0b100, 0b111},  // 2
    {0b111, 0b001, 0b111, 0b001, 0b111},  // 3
    {0b101, 0b101, 0b111, 0b001, 0b001},  // 4
    {0b111, 0b100, 0b111, 0b001, 0b111},  // 5
    {0b111, 0b100, 0b111, 0b101, 0b111},  // 6
    {0b111, 0b001, 0b010, 0b010, 0b010},  // 7
    {0b111, 0b101, 0b111, 0b101, 0b111},  // 8
    {0b111, 0b101, 0b111, 0b001, 0b111},  // 9
};

}  // namespace

int DigitTextWidth(const std::string& digits, int scale) {
  if (digits.empty()) return 0;
  const int count = static_cast<int>(digits.size());
  // There is one gap fewer than there are characters: three digits at scale 2 take (9 + 2) * 2 =
  // 22 pixels.
  return (count * DigitColumns + (count - 1)) * scale;
}

int DigitTextHeight(int scale) { return DigitRows * scale; }

void DrawDigits(graphics::Canvas& canvas, int x, int y, const std::string& digits, int scale, graphics::Color color) {
  for (const char character : digits) {
    if (character >= '0' && character <= '9') {
      const auto& glyph = Glyphs[character - '0'];
      for (int row = 0; row < DigitRows; ++row) {
        for (int column = 0; column < DigitColumns; ++column) {
          // The mask moves from the high bit to the low one, so column 0 is the glyph's left edge.
          if (glyph[row] & (0b100 >> column)) {
            const int left = x + column * scale;
            const int top = y + row * scale;
            canvas.Fill({left, top, left + scale, top + scale}, color);
          }
        }
      }
    }
    // A skipped character still takes up its cell, which keeps the drawing in step with
    // DigitTextWidth, where every character counts.
    x += (DigitColumns + 1) * scale;
  }
}

}  // namespace render
