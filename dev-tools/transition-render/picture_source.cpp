#include "dev-tools/transition-render/picture_source.h"

#include "codecs/picture.h"

namespace render {

graphics::Bitmap LoadPictureBitmap(const std::string& path) {
  graphics::Picture picture;
  picture.LoadFromFile(path);
  graphics::Bitmap bitmap = picture.graphic()->clone();
  bitmap.setFormat(graphics::PixelFormat::Device32);
  return bitmap;
}

}  // namespace render
