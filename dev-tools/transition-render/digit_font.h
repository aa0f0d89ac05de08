#pragma once
// A tiny built-in font of the ten digits, for labelling contact sheet tiles without a font file.

#include <string>

#include "graphics/canvas.h"
#include "graphics/color.h"

namespace render {

inline constexpr int DigitColumns = 3;
inline constexpr int DigitRows = 5;

// Width in pixels of text drawn at scale (each font pixel a scale x scale square), with one
// font pixel between characters.
int DigitTextWidth(const std::string& digits, int scale);
int DigitTextHeight(int scale);

// Draws the digits of text with the top-left corner at (x, y); other characters are skipped.
void DrawDigits(graphics::Canvas& canvas, int x, int y, const std::string& digits, int scale, graphics::Color color);

}  // namespace render
