#pragma once
// A strongly blurred, darkened copy of a picture enlarged to cover an area of another shape:
// what fills the bands beside a photo fitted into a monitor of another shape.
//
// The blur is made on a small copy (about kCoverCellPixels screen pixels to one of its pixels)
// by a separable box filter run three times, which comes close to a Gaussian at a cost that
// does not depend on the radius; the small copy is then enlarged with the smooth filter, which
// the blur leaves nothing sharp to betray.

#include "graphics/bitmap.h"

namespace graphics {

inline constexpr int kCoverCellPixels = 16;
// Of 256: what the copy keeps of its brightness, so that the photo itself stands out.
inline constexpr int kCoverBrightness = 120;

// The box filter of radius pixels (a window of 2 * radius + 1), run along rows and then
// columns, passes times, in place; the edge pixels repeat beyond the edge. A Device32 bitmap.
void BoxBlur(Bitmap& picture, int radius, int passes);

// The blurred, darkened copy for an area of width x height before it is enlarged: the picture
// scaled to cover the area (cropped evenly on the axis that overflows) at one pixel for about
// kCoverCellPixels of the area's; Device32. An empty picture or size gives an empty bitmap.
Bitmap BlurredCoverCells(const Bitmap& picture, int width, int height);
// The same enlarged to the area's size.
Bitmap BlurredCover(const Bitmap& picture, int width, int height);

}  // namespace graphics
