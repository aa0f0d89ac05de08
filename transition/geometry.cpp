#include <algorithm>

#include "transition/effect.h"

namespace transition {

// The larger side advances with the progress and the other follows by the aspect ratio, so
// every effect keeps the picture's proportions. An empty picture reaches nothing: MulDiv by a
// zero width would answer -1.
FrameGeometry ComputeFrameGeometry(int width, int height, int progress, int step) {
  FrameGeometry geometry;
  geometry.W = width;
  geometry.H = height;
  geometry.Progress = progress;
  if (width <= 0 || height <= 0) return geometry;
  if (height <= width) {
    geometry.X = graphics::MulDiv(width, progress, 100);
    geometry.Y = graphics::MulDiv(geometry.X, height, width);
  } else {
    geometry.Y = graphics::MulDiv(height, progress, 100);
    geometry.X = graphics::MulDiv(geometry.Y, width, height);
  }
  // A little more than one step's advance of the larger side: the bar styles snap a bar
  // shut once it is closer than this to its end.
  geometry.S = graphics::MulDiv(std::max(width, height), step, 90);
  return geometry;
}

}  // namespace transition
