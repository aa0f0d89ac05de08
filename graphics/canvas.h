#pragma once
// Drawing onto a bitmap: the operations the effects and the view control use.

#include <optional>

#include "graphics/bitmap.h"
#include "graphics/geometry.h"
#include "graphics/region.h"

namespace graphics {

class Canvas {
 public:
  explicit Canvas(Bitmap& target) : FTarget(target) {}

  Bitmap& Target() { return FTarget; }

  // Draws source unscaled with its top-left corner at (x, y).
  void Draw(int x, int y, const Bitmap& source);
  // Copies sourceRect of source into destRect, scaled by nearest-neighbour sampling as the
  // platform's stretching block transfer does in its default (colour-on-colour) mode. A
  // destination or source with Right < Left is mirrored left to right, Bottom < Top upside down.
  // A destination pixel whose source pixel lies outside source keeps what it had.
  void StretchCopy(const Rect& destRect, const Bitmap& source, const Rect& sourceRect);
  // The rectangle of target pixels StretchCopy writes when nothing is clipped (empty when none).
  Rect StretchedArea(const Rect& destRect, const Bitmap& source, const Rect& sourceRect) const;
  // Draws inside where region covers and outside elsewhere, both unscaled at (0, 0): the pixels
  // of drawing outside and then inside clipped to region, each written once when it can be.
  void DrawSplit(const Region& region, const Bitmap& inside, const Bitmap& outside);
  // Scaled copy with a smooth filter (bilinear, area-averaging when shrinking), for showing
  // pictures; not for the effects.
  void SmoothStretchDraw(const Rect& destRect, const Bitmap& source);
  // An inverted side covers Right + 1 .. Left (Bottom + 1 .. Top), as a negative extent does.
  void Fill(const Rect& rect, Color color);

  // Restricts all drawing to the current clip intersected with region.
  void ClipTo(const Region& region);
  void ClipTo(Region&& region);
  void RemoveClip() { FClip.reset(); }
  const std::optional<Region>& Clip() const { return FClip; }

 private:
  const Bitmap& Unaliased(const Bitmap& source, Bitmap& snapshot) const;
  void DrawSplitConverting(const Region& region, const Bitmap& inside, const Bitmap& outside);

  Bitmap& FTarget;
  std::optional<Region> FClip;
};

}  // namespace graphics
