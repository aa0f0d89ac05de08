#pragma once
// Photos decoded small for the window: upright, scaled down to fit a box (never enlarged), a
// JPEG photo decoded at a reduced size on the way, as the show decodes it.

#include <string>

#include "graphics/bitmap.h"
#include "graphics/color.h"

namespace maker_window {

// Raises the decoders' errors (saver::Exception) for a file that does not decode, and
// maker::EMakerError for one that is no picture by its extension.
graphics::Bitmap DecodePhotoToFit(const std::string& path, int width, int height, graphics::Color background);

}  // namespace maker_window
