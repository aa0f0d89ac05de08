#pragma once
// Text laid over the show's frame (and the maker's preview of it): a picture's caption in a lower
// corner of the monitor, and the pause mark in an upper one. Light text on a soft dark band, so
// that it stays legible on any photograph: on white sky, black night and busy grass alike the
// text stands out from what lies under it by well over 4.5 : 1.

#include <cstdint>
#include <vector>

#include "graphics/bitmap.h"
#include "graphics/geometry.h"
#include "platform/operating_system.h"

namespace transition {

// How much of the band's darkness and the text's light is there, 0 (none: nothing drawn) to 255.
using Opacity = std::uint8_t;

// The lines, one under the other, lower left in the frame, a margin of a line's height from its
// edges and moved by drift (right and up, a few pixels; see CaptionDrift). Answers the area
// drawn over; empty when nothing was.
graphics::Rect DrawCaption(graphics::Bitmap& frame, const std::vector<platform::TextCoverage>& lines, int driftX,
                           int driftY, Opacity opacity);

// Two upright bars on a band, upper right, size pixels high. Answers the area drawn over.
graphics::Rect DrawPauseMark(graphics::Bitmap& frame, int size);

// Where the caption of the show's n-th picture stands: a few pixels further each time, going
// round a small square, so that it burns nothing into a screen in an afternoon.
struct CaptionOffset {
  int X = 0;
  int Y = 0;
};
CaptionOffset CaptionDrift(std::int64_t pictureNumber, int lineHeight);

}  // namespace transition
