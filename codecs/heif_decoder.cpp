/*
 * Decodes a HEIC file's primary image into a bitmap and, separately, reads the date and
 * description from its metadata blocks. Both public functions open a libheif context over the
 * caller's bytes and take the primary image's handle from it. They differ on errors: decoding
 * turns libheif's into exceptions through Check, while metadata reading returns what it has found
 * so far.
 */
#include "codecs/heif_decoder.h"

#include <libheif/heif.h>

#include <climits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/errors.h"
#include "codecs/rgba_pixels.h"

namespace codecs {
namespace {

// Locals owned this way are released in reverse order of declaration: the image first, then its
// handle, then the context.
struct ContextFree {
  void operator()(heif_context* context) const { heif_context_free(context); }
};
struct HandleRelease {
  void operator()(heif_image_handle* handle) const { heif_image_handle_release(handle); }
};
struct ImageRelease {
  void operator()(heif_image* image) const { heif_image_release(image); }
};

// Throws on failure, so whatever was obtained before a checked call must already have an owner.
void Check(const heif_error& error) {
  if (error.code == heif_error_Ok) return;
  throw saver::EInvalidGraphic(std::string("Invalid HEIC picture: ") + (error.message ? error.message : "unknown error"));
}

}  // namespace

graphics::Bitmap DecodeHeif(std::span<const std::uint8_t> file, graphics::Color background, int maxSide) {
  if (file.size() > static_cast<std::size_t>(INT_MAX)) throw saver::EInvalidGraphic("Invalid HEIC picture: too long");
  const std::unique_ptr<heif_context, ContextFree> context(heif_context_alloc());
  if (!context) throw saver::EOutOfMemory();
  // Set before the file is read, so that the limit holds for all libheif does with this context.
  heif_context_set_maximum_image_size_limit(context.get(), maxSide);
  // libheif keeps pointing into file, whose bytes must stay in place until the context is freed at
  // the end of the function.
  Check(heif_context_read_from_memory_without_copy(context.get(), file.data(), file.size(), nullptr));

  heif_image_handle* rawHandle = nullptr;
  Check(heif_context_get_primary_image_handle(context.get(), &rawHandle));
  const std::unique_ptr<heif_image_handle, HandleRelease> handle(rawHandle);
  // Refuses an oversized picture by its stated size, before the costly decoding.
  graphics::CheckPictureSize(heif_image_handle_get_width(handle.get()), heif_image_handle_get_height(handle.get()));
  if (!heif_have_decoder_for_format(heif_compression_HEVC))
    throw saver::EInvalidGraphic("HEIC pictures cannot be read here: libheif has no HEVC decoder");

  // The default decoding options apply the file's rotation, mirroring and cropping.
  heif_image* rawImage = nullptr;
  Check(heif_decode_image(handle.get(), &rawImage, heif_colorspace_RGB, heif_chroma_interleaved_RGBA, nullptr));
  const std::unique_ptr<heif_image, ImageRelease> image(rawImage);
  const int width = heif_image_get_width(image.get(), heif_channel_interleaved);
  const int height = heif_image_get_height(image.get(), heif_channel_interleaved);
  int stride = 0;
  const std::uint8_t* pixels = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
  // Rows may be padded, so the stride can exceed four bytes a pixel but not fall short of it: 100
  // pixels need at least 400.
  if (!pixels || width <= 0 || height <= 0 || stride < width * 4)
    throw saver::EInvalidGraphic("Invalid HEIC picture: no pixels decoded");
  // The decoded image reports its own size, apart from the handle's, so it is checked as well.
  graphics::CheckPictureSize(width, height);
  return OverBackground(pixels, width, height, static_cast<std::size_t>(stride), background);
}

PhotoMetadata HeifMetadata(std::span<const std::uint8_t> file) {
  PhotoMetadata metadata;
  const std::unique_ptr<heif_context, ContextFree> context(heif_context_alloc());
  if (!context || heif_context_read_from_memory_without_copy(context.get(), file.data(), file.size(), nullptr).code !=
                      heif_error_Ok) {
    return metadata;
  }
  heif_image_handle* rawHandle = nullptr;
  if (heif_context_get_primary_image_handle(context.get(), &rawHandle).code != heif_error_Ok) return metadata;
  const std::unique_ptr<heif_image_handle, HandleRelease> handle(rawHandle);
  const int count = heif_image_handle_get_number_of_metadata_blocks(handle.get(), nullptr);
  if (count <= 0) return metadata;
  std::vector<heif_item_id> ids(static_cast<std::size_t>(count));
  const int listed = heif_image_handle_get_list_of_metadata_block_IDs(handle.get(), nullptr, ids.data(), count);
  std::string xmp;
  for (int i = 0; i < listed; ++i) {
    const std::string_view type = heif_image_handle_get_metadata_type(handle.get(), ids[i]);
    const char* contentType = heif_image_handle_get_metadata_content_type(handle.get(), ids[i]);
    const bool isXmp = type == "mime" && contentType && std::string_view(contentType) == "application/rdf+xml";
    if (type != "Exif" && !isXmp) continue;
    std::vector<std::uint8_t> block(heif_image_handle_get_metadata_size(handle.get(), ids[i]));
    if (block.empty() || heif_image_handle_get_metadata(handle.get(), ids[i], block.data()).code != heif_error_Ok)
      continue;
    if (isXmp) {
      // Kept apart until the loop ends, so that an EXIF description wins even when the XMP block
      // comes first. Further XMP blocks are parsed only while none has given a text.
      if (xmp.empty())
        xmp = XmpDescription(std::string_view(reinterpret_cast<const char*>(block.data()), block.size()));
      continue;
    }
    // The EXIF item starts with the distance (four bytes, big-endian) to the TIFF header after it.
    if (block.size() < 4) continue;
    // Bytes 0, 0, 0, 6 give 6, which puts the TIFF header at byte 4 + 6 = 10 of the block.
    const std::size_t offset = (std::size_t{block[0]} << 24) | (block[1] << 16) | (block[2] << 8) | block[3];
    // The subtraction cannot wrap, as the block has at least 4 bytes here. An offset equal to the
    // remainder leaves an empty span, in which ExifMetadata finds nothing.
    if (offset > block.size() - 4) continue;
    const PhotoMetadata exif = ExifMetadata(std::span(block).subspan(4 + offset));
    if (metadata.DateTaken.empty()) metadata.DateTaken = exif.DateTaken;
    if (metadata.Description.empty()) metadata.Description = exif.Description;
  }
  if (metadata.Description.empty()) metadata.Description = xmp;
  return metadata;
}

}  // namespace codecs
