/*
 * Reads a PNG in memory in libpng's two steps, header first and pixels second, so that the size
 * check runs before the bitmap is allocated, while PngImage frees the read state on every way out.
 */
#include "codecs/png_decoder.h"

#include <png.h>

#include <cstring>
#include <string>

#include "common/errors.h"
#include "graphics/picture_limits.h"

namespace codecs {
namespace {

// libpng's simplified interface reports failures in the image's message instead of jumping.
class PngImage {
 public:
  PngImage() {
    std::memset(&FImage, 0, sizeof FImage);
    // libpng refuses an image whose version is not set, and its opaque pointer must be null before
    // reading begins.
    FImage.version = PNG_IMAGE_VERSION;
  }
  ~PngImage() { png_image_free(&FImage); }
  PngImage(const PngImage&) = delete;
  PngImage& operator=(const PngImage&) = delete;

  png_image& Image() { return FImage; }
  [[noreturn]] void Fail() const {
    throw saver::EInvalidGraphic(std::string("Invalid PNG picture: ") + FImage.message);
  }

 private:
  png_image FImage;
};

}  // namespace

graphics::Bitmap DecodePng(std::span<const std::uint8_t> file, graphics::Color background) {
  PngImage png;
  if (!png_image_begin_read_from_memory(&png.Image(), file.data(), file.size())) png.Fail();
  graphics::CheckPictureSize(png.Image().width, png.Image().height);
  png.Image().format = PNG_FORMAT_BGR;  // no alpha: libpng composes over the background given
  const int width = static_cast<int>(png.Image().width);
  const int height = static_cast<int>(png.Image().height);
  graphics::Bitmap bitmap(width, height, graphics::PixelFormat::Rgb24);
  const png_color over{background.Red, background.Green, background.Blue};
  // The row stride counts components, which are single bytes in this format, so the bitmap's byte
  // stride is passed unchanged.
  if (!png_image_finish_read(&png.Image(), &over, bitmap.Row(0), static_cast<png_int_32>(bitmap.Stride()), nullptr)) {
    png.Fail();
  }
  bitmap.SetFormat(graphics::PixelFormat::Device32);
  return bitmap;
}

}  // namespace codecs
