/*
 * Picks a power-of-two reduction for a picture and shrinks a bitmap to the size it is shown at.
 * Both steps derive that size from the same fitting rule, and the reduction stops while the
 * reduced picture still covers it, so the final scaling only has to shrink.
 */
#include "graphics/decode_scale.h"

#include <cstdint>

#include "graphics/canvas.h"
#include "graphics/geometry.h"

namespace graphics {
namespace {

constexpr int kLargestReduction = 8;

// Rounds up, so 1001 reduced by 8 gives 126.
std::int64_t reducedLength(std::int64_t length, int reduction) { return (length + reduction - 1) / reduction; }

bool hasArea(const StretchTarget& target) { return target.width > 0 && target.height > 0; }

}  // namespace

PixelSize shownSize(int width, int height, const StretchTarget& target) {
  if (!target.keepAspect || width <= 0 || height <= 0) return {target.width, target.height};
  // The axis that limits the fit takes the target's length, the other follows the proportions:
  // the same comparison and rounding as the view's fitting.
  if (static_cast<double>(target.height) / height <= static_cast<double>(target.width) / width)
    return {MulDiv(width, target.height, height), target.height};
  return {target.width, MulDiv(height, target.width, width)};
}

int reductionFor(int width, int height, const StretchTarget& target) {
  if (width <= 0 || height <= 0 || !hasArea(target)) return 1;
  const PixelSize shown = shownSize(width, height, target);
  int reduction = 1;
  // For 1000 x 800 shown at 200 x 160, 500 x 400 and 250 x 200 are large enough but 125 x 100 is
  // not, so the result is 4.
  while (reduction < kLargestReduction && reducedLength(width, reduction * 2) >= shown.width &&
         reducedLength(height, reduction * 2) >= shown.height) {
    reduction *= 2;
  }
  return reduction;
}

Bitmap fittedToShownSize(Bitmap picture, const StretchTarget& target) {
  if (!hasArea(target) || picture.empty()) return picture;
  const PixelSize shown = shownSize(picture.width(), picture.height(), target);
  const bool shrinks = picture.width() >= shown.width && picture.height() >= shown.height &&
                       (picture.width() > shown.width || picture.height() > shown.height);
  // Rounding can bring a side to zero: 1000 x 1 fitted into 100 x 100 gives 100 x 0, and the
  // picture is then returned unscaled.
  if (!shrinks || shown.width <= 0 || shown.height <= 0) return picture;
  Bitmap fitted(shown.width, shown.height, picture.format());
  Canvas(fitted).smoothStretchDraw({0, 0, shown.width, shown.height}, picture);
  return fitted;
}

}  // namespace graphics
