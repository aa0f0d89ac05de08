#pragma once
// Random patterns, drawn anew on every frame from the process-wide generator: uneven shreds,
// speckled fronts and random squares.

#include <optional>

#include "graphics/region.h"
#include "transition/effects/shred_bands.h"

namespace transition {

// Strips 5 + (across mod 5) pixels wide on a 5-pixel pitch whose ends are jittered until the
// extent reaches the full side. Codes per axis: 0 none, 1 from the right / bottom, 2 from the
// left / top, 3 out from the centre line both ways, 4 in from both edges to the centre line.
// Horizontal strips (ends move along x, codeX) come first, then vertical ones (codeY). None when
// both codes are 0.
std::optional<graphics::Region> ShredRegion(int XP, int YP, int W, int H, int codeX, int codeY);
// The strips of one axis of ShredRegion, drawn from the generator: extent along a side of
// length, strips across breadth. No strips for code 0.
void DrawShredStrips(ShredStrips& strips, int extent, int length, int breadth, int code);

// A solid front with a fringe of cells scattered ahead of it, thinning with distance; rows on
// a pitch of half their height. Codes per axis: 0 none, 1 from the right / bottom, 2 from the
// left / top. None when both codes are 0.
std::optional<graphics::Region> SpeckleRegion(int XP, int YP, int W, int H, int codeX,
                                              int codeY);

// Squares centred on a grid, each chosen with a chance of progress per cent; larger as the
// progress grows. None when no square was chosen.
std::optional<graphics::Region> SquaresRegion(int W, int H, int progress);

}  // namespace transition
