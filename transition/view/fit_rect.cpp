/*
 * Placement arithmetic for painting the view: FitRect scales by the smaller of the two side ratios
 * and centres the result, and TileDraw counts whole tiles plus one to cover the remainder.
 */
#include "transition/view/fit_rect.h"

namespace transition {

using graphics::MulDiv;
using graphics::Rect;

Rect FitRect(const Rect& Source, const Rect& Target) {
  const int sw = Source.width();
  const int sh = Source.height();
  const int tw = Target.width();
  const int th = Target.height();
  int w = 0;
  int h = 0;
  // Source 200x100 in Target 100x100: 1.0 exceeds 0.5, so the width decides, giving 100x50 placed
  // 25 down.
  if (static_cast<double>(th) / sh <= static_cast<double>(tw) / sw) {
    h = th;
    w = MulDiv(sw, th, sh);
  } else {
    w = tw;
    h = MulDiv(sh, tw, sw);
  }
  return Rect{0, 0, w, h}.offset((tw - w) / 2 + Target.Left, (th - h) / 2 + Target.Top);
}

void TileDraw(graphics::Canvas& Canvas, const Rect& R, const graphics::Bitmap* G) {
  if (!G || G->empty()) return;
  const int rows = R.height() / G->height() + 1;
  const int columns = R.width() / G->width() + 1;
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= columns; ++c) Canvas.draw(R.Left + (c - 1) * G->width(), R.Top + (r - 1) * G->height(), *G);
  }
}

}  // namespace transition
