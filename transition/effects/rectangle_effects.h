#pragma once
// The rectangle family's helpers that are useful outside its table: the mirrored copy and the
// roll of the four unroll styles.

#include <optional>

#include "graphics/bitmap.h"
#include "graphics/canvas.h"
#include "graphics/geometry.h"
#include "transition/effect.h"

namespace transition {

// Copies sourceRect of source into destRect of canvas, stretching, optionally mirrored. The
// source is first cut to the source bitmap (a source outside it copies nothing); a mirrored
// destination runs from one past its far edge to one before its near edge, so its width or
// height turns negative and the stretching copy flips the image. Returns the rectangle of pixels
// it wrote, which for a mirrored copy reaches past the unmirrored destination.
graphics::Rect MirrorCopy(graphics::Canvas& canvas, graphics::Rect destRect, const graphics::Bitmap& source,
                graphics::Rect sourceRect, bool mirrorLeftRight, bool mirrorTopBottom);

// One frame of an unroll style: the roll shows, mirrored, the strip of the new picture that lies
// just beyond it, and the part already unrolled is copied in place.
struct UnrollFrame {
  graphics::Rect RollDestination;  // as passed to MirrorCopy, before mirroring
  graphics::Rect RollSource;
  bool MirrorLeftRight = false;
  bool MirrorTopBottom = false;
  graphics::Rect Uncovered;  // the last piece: destination and source alike
};

// The unroll geometry for styles 14, 15, 31 and 32; none for any other style.
std::optional<UnrollFrame> UnrollGeometry(int style, const FrameGeometry& geometry);

}  // namespace transition
