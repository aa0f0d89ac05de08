/*
 * Refuses pictures beyond the size limits by throwing EInvalidGraphic, and returns silently for
 * the rest. Both size checks go through one helper, which tests the decoded size but takes its
 * message text from the caller; the check of a decoder's own memory stands apart.
 */
#include "graphics/picture_limits.h"

#include <string>

#include "common/errors.h"

namespace graphics {
namespace {

constexpr std::uint64_t kMebibyte = 1024 * 1024;

std::string SizeText(std::int64_t width, std::int64_t height) {
  return std::to_string(width) + " x " + std::to_string(height) + " pixels";
}

// describedSize names the picture the user knows: its stored size, and what it is decoded at.
void CheckSize(std::int64_t width, std::int64_t height, const std::string& describedSize) {
  if (width > kMaxPictureSide || height > kMaxPictureSide) {
    throw saver::EInvalidGraphic("Picture too large (" + describedSize + "; the limit is " +
                                 std::to_string(kMaxPictureSide) + " on a side)");
  }
  // The side check has bounded both factors by 16384, so the product cannot overflow; the sign
  // tests keep a negative size from becoming a huge unsigned one. 16384 x 8193 passes the side
  // check and is refused here.
  if (width > 0 && height > 0 && static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > kMaxPicturePixels) {
    throw saver::EInvalidGraphic("Picture too large (" + describedSize + "; the limit is " +
                                 std::to_string(kMaxPicturePixels) + " pixels, " +
                                 std::to_string(kMaxPictureBytes / kMebibyte) + " MiB decoded)");
  }
}

}  // namespace

void CheckPictureSize(std::int64_t width, std::int64_t height) { CheckSize(width, height, SizeText(width, height)); }

void CheckDecodedPictureSize(std::int64_t storedWidth, std::int64_t storedHeight, std::int64_t decodedWidth,
                             std::int64_t decodedHeight) {
  std::string described = SizeText(storedWidth, storedHeight);
  if (decodedWidth != storedWidth || decodedHeight != storedHeight) {
    described += ", decoded at " + std::to_string(decodedWidth) + " x " + std::to_string(decodedHeight);
  }
  // Only the decoded size is tested: 16320 x 12240 decoded at 2040 x 1530 passes, though whole it
  // exceeds the pixel limit.
  CheckSize(decodedWidth, decodedHeight, described);
}

void CheckDecoderMemory(std::int64_t storedWidth, std::int64_t storedHeight, std::uint64_t bytes) {
  if (bytes <= kMaxPictureBytes) return;
  // Rounded up, so one byte over the limit reads as 513 MiB, not 512.
  throw saver::EInvalidGraphic("Picture too large (" + SizeText(storedWidth, storedHeight) + "; decoding it needs " +
                               std::to_string((bytes + kMebibyte - 1) / kMebibyte) +
                               " MiB besides its pixels, the limit is " + std::to_string(kMaxPictureBytes / kMebibyte) +
                               " MiB)");
}

}  // namespace graphics
