#include "graphics/decode_scale.h"

#include <cstdint>

#include "graphics/canvas.h"
#include "graphics/geometry.h"

namespace graphics {
namespace {

constexpr int kLargestReduction = 8;

std::int64_t ReducedLength(std::int64_t length, int reduction) { return (length + reduction - 1) / reduction; }

bool HasArea(const StretchTarget& target) { return target.Width > 0 && target.Height > 0; }

}  // namespace

PixelSize ShownSize(int width, int height, const StretchTarget& target) {
  if (!target.KeepAspect || width <= 0 || height <= 0) return {target.Width, target.Height};
  // The axis that limits the fit takes the target's length, the other follows the proportions:
  // the same comparison and rounding as the view's fitting.
  if (static_cast<double>(target.Height) / height <= static_cast<double>(target.Width) / width)
    return {MulDiv(width, target.Height, height), target.Height};
  return {target.Width, MulDiv(height, target.Width, width)};
}

int ReductionFor(int width, int height, const StretchTarget& target) {
  if (width <= 0 || height <= 0 || !HasArea(target)) return 1;
  const PixelSize shown = ShownSize(width, height, target);
  int reduction = 1;
  while (reduction < kLargestReduction && ReducedLength(width, reduction * 2) >= shown.Width &&
         ReducedLength(height, reduction * 2) >= shown.Height) {
    reduction *= 2;
  }
  return reduction;
}

Bitmap FittedToShownSize(Bitmap picture, const StretchTarget& target) {
  if (!HasArea(target) || picture.Empty()) return picture;
  const PixelSize shown = ShownSize(picture.Width(), picture.Height(), target);
  const bool shrinks = picture.Width() >= shown.Width && picture.Height() >= shown.Height &&
                       (picture.Width() > shown.Width || picture.Height() > shown.Height);
  if (!shrinks || shown.Width <= 0 || shown.Height <= 0) return picture;
  Bitmap fitted(shown.Width, shown.Height, picture.Format());
  Canvas(fitted).SmoothStretchDraw({0, 0, shown.Width, shown.Height}, picture);
  return fitted;
}

}  // namespace graphics
