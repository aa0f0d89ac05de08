#pragma once
// The narrow interface between the frame procedure and the effect families.

#include <cstdint>
#include <functional>
#include <optional>

#include "graphics/bitmap.h"
#include "graphics/canvas.h"
#include "graphics/geometry.h"
#include "graphics/region.h"

namespace transition {

// The values every effect derives its geometry from, recomputed for each frame.
struct FrameGeometry {
  int W = 0;  // width of the new image
  int H = 0;  // height of the new image
  int X = 0;  // horizontal extent reached at this progress
  int Y = 0;  // vertical extent reached at this progress
  int S = 0;  // snap distance of the bar styles
  int Progress = 0;
};

FrameGeometry ComputeFrameGeometry(int width, int height, int progress, int step);

// What a rectangle effect works with: it sets R1 (destination in Screen) and R2 (source in
// NewImage) for the last piece, and copies any leading piece itself through copyPiece.
struct RectangleEffectContext {
  graphics::Rect R1;
  graphics::Rect R2;
  graphics::Canvas& Screen;
  const graphics::Bitmap& NewImage;
  // Copies source of the new image to dest of the frame and invalidates dest.
  std::function<void(const graphics::Rect& dest, const graphics::Rect& source)> CopyPiece;
  // Invalidates a rectangle of the frame that the effect drew itself (the unroll styles).
  std::function<void(const graphics::Rect&)> Invalidate;
};

// Effect bodies of the families, each dispatching on the style number within its family.
void RectangleEffect(int style, const FrameGeometry& geometry, RectangleEffectContext& context);
std::optional<graphics::Region> BarEffect(int style, const FrameGeometry& geometry);
std::optional<graphics::Region> ShapedRegionEffect(int style, const FrameGeometry& geometry);
std::optional<graphics::Region> RandomPatternEffect(int style, const FrameGeometry& geometry);
void PixelEffect(int style, graphics::Bitmap& screen, const graphics::Bitmap& newImage, int progress);

}  // namespace transition
