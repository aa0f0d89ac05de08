#pragma once
// The frame renderer's work once its command line is understood.

#include <iosfwd>
#include <string>

#include "dev-tools/transition-render/render_options.h"

namespace render {

// "014-050.bmp": the style and the progress as three digits each.
std::string FrameFileName(int style, int progress);

// Loads both pictures, checks the output places, then renders and writes every frame (and the
// contact sheet), reporting what was written to log. Errors are thrown: saver::Exception for
// pictures that cannot be read and files that cannot be written, UsageError for output places
// that do not exist.
void RunRender(const RenderOptions& options, std::ostream& log);

}  // namespace render
