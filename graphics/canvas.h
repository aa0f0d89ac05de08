#pragma once
// Drawing onto a bitmap: the operations the effects and the view control use.

#include <optional>

#include "graphics/bitmap.h"
#include "graphics/geometry.h"
#include "graphics/region.h"

namespace graphics {

class Canvas {
 public:
  explicit Canvas(Bitmap& target) : target_(target) {}

  Bitmap& target() { return target_; }

  // Draws source unscaled with its top-left corner at (x, y).
  void draw(int x, int y, const Bitmap& source);
  // Copies sourceRect of source into destRect, scaled by nearest-neighbour sampling as the
  // platform's stretching block transfer does in its default (colour-on-colour) mode. A
  // destination or source with Right < Left is mirrored left to right, Bottom < Top upside down.
  // A destination pixel whose source pixel lies outside source keeps what it had.
  void stretchCopy(const Rect& destRect, const Bitmap& source, const Rect& sourceRect);
  // The rectangle of target pixels stretchCopy writes when nothing is clipped (empty when none).
  Rect stretchedArea(const Rect& destRect, const Bitmap& source, const Rect& sourceRect) const;
  // Draws inside where region covers and outside elsewhere, both unscaled at (0, 0): the pixels
  // of drawing outside and then inside clipped to region, each written once when it can be.
  void drawSplit(const Region& region, const Bitmap& inside, const Bitmap& outside);
  // Scaled copy with a smooth filter (bilinear, area-averaging when shrinking), for showing
  // pictures; not for the effects.
  void smoothStretchDraw(const Rect& destRect, const Bitmap& source);
  // An inverted side covers Right + 1 .. Left (Bottom + 1 .. Top), as a negative extent does.
  void fill(const Rect& rect, Color color);

  // Restricts all drawing to the current clip intersected with region.
  void clipTo(const Region& region);
  void clipTo(Region&& region);
  void removeClip() { clip_.reset(); }
  const std::optional<Region>& clip() const { return clip_; }

 private:
  const Bitmap& unaliased(const Bitmap& source, Bitmap& snapshot) const;
  void drawSplitConverting(const Region& region, const Bitmap& inside, const Bitmap& outside);

  Bitmap& target_;
  std::optional<Region> clip_;
};

}  // namespace graphics
