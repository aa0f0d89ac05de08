#pragma once
// Drawing a framing of a picture (motion_framing.h) at sub-pixel positions: a pan of a third
// of a pixel a frame glides instead of stepping. The picture is first scaled once to a working
// copy no larger than the motion needs; each frame then samples that copy bilinearly, with
// weights in 1/256 of a pixel, into the shown area of the frame.

#include "graphics/bitmap.h"
#include "graphics/geometry.h"
#include "transition/view/motion_framing.h"

namespace transition {

// The picture's working copy for a shown area of the given size: scaled down (smoothly) to
// the shown size times maxZoom where it is larger, else an unscaled copy; device pixels. With
// a zoom of at most 2 the copy is never more than twice the shown size.
graphics::Bitmap MotionSource(const graphics::Bitmap& picture, int shownWidth, int shownHeight, double maxZoom);

// Draws the part of the picture that framing names (in the pixels of a picture of size
// picture, of which source is a scaled copy) into dest of target, filling it. Both bitmaps in
// device pixels; dest is clipped to target. Each instruction set's variant gives the same bytes.
void DrawFramed(graphics::Bitmap& target, const graphics::Rect& dest, const graphics::Bitmap& source,
                const Framing& framing, PixelSize picture);

}  // namespace transition
