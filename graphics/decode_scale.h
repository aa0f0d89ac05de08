#pragma once
// Pictures much larger than the area they are stretched into, made ready for it away from the
// screen. A JPEG picture is decoded at 1/2, 1/4 or 1/8 of its size where that still leaves at
// least as many pixels as it is shown with (the JPEG decoder scales in the frequency domain,
// which costs less than decoding whole); then any picture larger than it is shown is scaled
// down to the shown size with the same smooth filter the view paints with. The view then
// paints it one to one and builds its transition frames at screen size, instead of at the
// picture's size at every frame.

#include "graphics/bitmap.h"

namespace graphics {

struct PixelSize {
  int Width = 0;
  int Height = 0;
};

// Where a picture is shown: the area it is stretched into, either filling it or fitted inside
// it with its proportions kept (centred, as large as fits). Pictures shown at their own size
// have no target.
struct StretchTarget {
  int Width = 0;
  int Height = 0;
  bool KeepAspect = false;
  bool operator==(const StretchTarget&) const = default;
};

// The size a picture of this size is shown at; fitted, rounded as the view rounds it.
PixelSize ShownSize(int width, int height, const StretchTarget& target);

// The largest of 1, 2, 4 and 8 by which a picture of this size may be divided, rounding up as
// the decoders do, and still have at least as many pixels on each axis as it is shown with: the
// reduced picture is still scaled down (or kept) on the screen, never up. An empty target
// allows no reduction.
int ReductionFor(int width, int height, const StretchTarget& target);

// The picture scaled down smoothly to the size it is shown at, when it is larger than that on
// one axis and at least as large on the other; otherwise (it would be enlarged, or the target
// is empty) the picture as it is.
Bitmap FittedToShownSize(Bitmap picture, const StretchTarget& target);

}  // namespace graphics
