/*
 * Loads a picture file through codecs::Picture and returns a clone of its bitmap converted to the
 * device format.
 */
#include "dev-tools/transition-render/picture_source.h"

#include "codecs/picture.h"

namespace render {

graphics::Bitmap LoadPictureBitmap(const std::string& path) {
  codecs::Picture picture;
  picture.LoadFromFile(path);
  graphics::Bitmap bitmap = picture.Graphic()->Clone();
  bitmap.SetFormat(graphics::PixelFormat::Device32);
  return bitmap;
}

}  // namespace render
