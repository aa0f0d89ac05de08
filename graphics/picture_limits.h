#pragma once
// How large a picture the loaders accept.
//
// Every loader reads the width and height from the file's header and checks the size it will
// decode before it allocates anything, so a file that claims to be huge is refused at once
// instead of exhausting memory (the programs are 32-bit: a 2 GiB address space is shared by the
// frame bitmaps, the old and new images and the decoder's own buffers). A JPEG picture shown
// much smaller than it is stored is decoded smaller (1/2 to 1/8), and the limits apply to that
// decoded size: a phone photograph of 16320 x 12240 shows on a screen at 2040 x 1530.
//
//  - kMaxPictureSide: at most 16384 pixels wide and 16384 pixels high, far beyond any screen
//    the show runs on, and small enough that coordinate arithmetic never nears 32-bit limits.
//  - kMaxPictureBytes: at most 512 MiB of decoded pixels at 4 bytes a pixel (the device
//    format), i.e. kMaxPicturePixels = 134217728 pixels, e.g. 16384 x 8192.
//  - kMaxPictureFileBytes: files are read whole; a file may hold at most the largest allowed
//    picture uncompressed (32-bit BMP) plus 1 MiB for headers and palette.
//  - kMaxPictureBytes also bounds what a decoder holds besides the decoded pixels: a
//    progressive JPEG file keeps the coefficients of the whole picture at its stored size
//    (2 bytes a sample), whatever size it is decoded at.

#include <cstdint>

namespace graphics {

inline constexpr int kMaxPictureSide = 16384;
inline constexpr std::uint64_t kDecodedBytesPerPixel = 4;
inline constexpr std::uint64_t kMaxPictureBytes = 512ull * 1024 * 1024;
inline constexpr std::uint64_t kMaxPicturePixels = kMaxPictureBytes / kDecodedBytesPerPixel;
inline constexpr std::uint64_t kMaxPictureFileBytes = kMaxPictureBytes + 1024 * 1024;

// Throws EInvalidGraphic ("Picture too large (W x H pixels; the limit is ...)") when a picture
// of this size may not be decoded. Sizes of 0 or less are the format readers' business.
void CheckPictureSize(std::int64_t width, std::int64_t height);

// The same check for a picture decoded smaller than the file stores it: the limits apply to the
// decoded size. The message names the stored size, and the decoded one where they differ.
void CheckDecodedPictureSize(std::int64_t storedWidth, std::int64_t storedHeight, std::int64_t decodedWidth,
                             std::int64_t decodedHeight);

// Throws EInvalidGraphic ("Picture too large (W x H pixels; decoding it needs ... MiB besides
// its pixels, the limit is ...)") when a decoder would hold more than kMaxPictureBytes of its
// own while decoding a picture of the stored size W x H.
void CheckDecoderMemory(std::int64_t storedWidth, std::int64_t storedHeight, std::uint64_t bytes);

}  // namespace graphics
