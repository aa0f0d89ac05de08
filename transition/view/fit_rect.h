#pragma once
// Placing pictures in the view: scaling a rectangle into another without distorting it, and
// tiling a picture over an area.

#include "graphics/bitmap.h"
#include "graphics/canvas.h"
#include "graphics/geometry.h"

namespace transition {

// The largest rectangle of Source's shape that fits in Target, centred in it. The picture is
// scaled up as well as down. Source must have a width and a height.
graphics::Rect FitRect(const graphics::Rect& Source, const graphics::Rect& Target);

// Draws G unscaled in rows and columns from R's top-left corner until R is covered; the last
// row and column reach past R and the canvas edge cuts them. Nothing for an absent or empty G.
void TileDraw(graphics::Canvas& Canvas, const graphics::Rect& R, const graphics::Bitmap* G);

}  // namespace transition
