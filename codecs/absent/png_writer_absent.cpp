// The Windows build carries no PNG encoder: the tools that write PNG run natively.

#include "common/errors.h"
#include "codecs/png_writer.h"

namespace codecs {

bool CanWritePng() { return false; }

void SavePngFile(const graphics::Bitmap&, const std::string& path) {
  throw saver::EInvalidGraphic("Cannot write \"" + path + "\": this build writes no PNG files; save a bitmap (.bmp) instead");
}

}  // namespace codecs
