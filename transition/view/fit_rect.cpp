/*
 * Scales by the smaller of two side ratios, and tiles by stepping whole pictures from a corner.
 */
#include "transition/view/fit_rect.h"

namespace transition {

using graphics::MulDiv;
using graphics::Rect;

Rect FitRect(const Rect& Source, const Rect& Target) {
  const int sw = Source.Width();
  const int sh = Source.Height();
  const int tw = Target.Width();
  const int th = Target.Height();
  int w = 0;
  int h = 0;
  // The smaller ratio wins: 400 by 300 into 200 by 200 compares 0.67 with 0.5, so width fills and
  // height becomes 150.
  if (static_cast<double>(th) / sh <= static_cast<double>(tw) / sw) {
    h = th;
    w = MulDiv(sw, th, sh);
  } else {
    w = tw;
    h = MulDiv(sh, tw, sw);
  }
  return Rect{0, 0, w, h}.Offset((tw - w) / 2 + Target.Left, (th - h) / 2 + Target.Top);
}

void TileDraw(graphics::Canvas& Canvas, const Rect& R, const graphics::Bitmap* G) {
  if (!G || G->Empty()) return;
  // Division rounds down, hence the extra one: 250 over 100 needs 3.
  const int rows = R.Height() / G->Height() + 1;
  const int columns = R.Width() / G->Width() + 1;
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= columns; ++c) Canvas.Draw(R.Left + (c - 1) * G->Width(), R.Top + (r - 1) * G->Height(), *G);
  }
}

}  // namespace transition
