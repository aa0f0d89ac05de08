/*
 * Decodes a still WebP in stages: the header's features come first, then the checks on animation
 * and size, and only then the pixels, into a temporary RGBA buffer. OverBackground blends that
 * buffer into the returned bitmap. Failures of the libwebp calls go through Fail, which throws
 * EInvalidGraphic.
 */
#include "codecs/webp_decoder.h"

#include <webp/decode.h>

#include <string>
#include <vector>

#include "common/errors.h"
#include "graphics/picture_limits.h"
#include "codecs/rgba_pixels.h"

namespace codecs {
namespace {

// libwebp's status codes in words.
struct StatusText {
  VP8StatusCode status;
  const char* Text;
};

constexpr StatusText kStatusTexts[] = {
    {VP8_STATUS_OUT_OF_MEMORY, "out of memory"},
    {VP8_STATUS_INVALID_PARAM, "invalid parameter"},
    {VP8_STATUS_BITSTREAM_ERROR, "damaged data"},
    {VP8_STATUS_UNSUPPORTED_FEATURE, "a feature libwebp does not support"},
    {VP8_STATUS_SUSPENDED, "decoding suspended"},
    {VP8_STATUS_USER_ABORT, "decoding aborted"},
    {VP8_STATUS_NOT_ENOUGH_DATA, "the file ends too early"},
};

[[noreturn]] void Fail(VP8StatusCode status) {
  std::string reason = "unknown error";
  for (const StatusText& row : kStatusTexts)
    if (row.status == status) reason = row.Text;
  throw saver::EInvalidGraphic("Invalid WebP picture: " + reason);
}

}  // namespace

graphics::Bitmap DecodeWebp(std::span<const std::uint8_t> file, graphics::Color background) {
  WebPBitstreamFeatures features;
  const VP8StatusCode status = WebPGetFeatures(file.data(), file.size(), &features);
  if (status != VP8_STATUS_OK) Fail(status);
  // WebPDecodeRGBAInto takes still pictures only, so without this check an animation would be
  // reported as damaged data.
  if (features.has_animation)
    throw saver::EInvalidGraphic("Invalid WebP picture: an animation, where the show takes still pictures");
  graphics::CheckPictureSize(features.width, features.height);
  const int width = features.width;
  const int height = features.height;
  if (width <= 0 || height <= 0) throw saver::EInvalidGraphic("Invalid WebP picture: no pixels");
  // Four bytes a pixel, multiplied as size_t: 100 by 50 pixels give a stride of 400 and a buffer
  // of 20000 bytes.
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> rgba(stride * static_cast<std::size_t>(height));
  // A null result carries no status, so every failure here is reported as damaged data.
  if (!WebPDecodeRGBAInto(file.data(), file.size(), rgba.data(), rgba.size(), static_cast<int>(stride)))
    Fail(VP8_STATUS_BITSTREAM_ERROR);
  return OverBackground(rgba.data(), width, height, stride, background);
}

}  // namespace codecs
