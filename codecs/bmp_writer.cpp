/*
 * Builds a complete 24-bit bitmap file in memory and writes it out in one piece. EncodeBmp appends
 * the headers through LittleEndianWriter, then grows the vector to its final size and fills the
 * pixel rows by position. SaveBmpFile passes the result to an OutputFile.
 */
#include <cstdint>
#include <string>

#include "common/errors.h"
#include "codecs/bmp_format.h"
#include "codecs/picture_file.h"

namespace codecs {
namespace {

constexpr std::uint32_t kFileHeaderBytes = 14;
constexpr std::uint32_t kInfoHeaderBytes = 40;

// Appends to the caller's vector, which must outlive it, low byte first: U32(54) adds 54, 0, 0, 0.
class LittleEndianWriter {
 public:
  explicit LittleEndianWriter(std::vector<std::uint8_t>& bytes) : FBytes(bytes) {}
  void U16(std::uint16_t value) {
    FBytes.push_back(static_cast<std::uint8_t>(value));
    FBytes.push_back(static_cast<std::uint8_t>(value >> 8));
  }
  void U32(std::uint32_t value) {
    U16(static_cast<std::uint16_t>(value));
    U16(static_cast<std::uint16_t>(value >> 16));
  }

 private:
  std::vector<std::uint8_t>& FBytes;
};

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const graphics::Bitmap& bitmap) {
  if (bitmap.Empty()) throw saver::EInvalidGraphic("Cannot save an empty picture as a bitmap file");

  const int width = bitmap.Width();
  const int height = bitmap.Height();
  // Rounds a row up to a multiple of 4 bytes: 5 pixels need 15 and take 16.
  const std::size_t rowBytes = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
  const std::size_t pixelBytes = rowBytes * static_cast<std::size_t>(height);
  const std::uint32_t pixelOffset = kFileHeaderBytes + kInfoHeaderBytes;
  // The file size field holds 32 bits. Subtracting on the right avoids an overflowing sum, and
  // passing this test makes the size casts below lossless.
  if (pixelBytes > std::uint64_t{UINT32_MAX} - pixelOffset) {
    throw saver::EInvalidGraphic("Picture too large for a bitmap file (" + std::to_string(width) + " x " +
                                 std::to_string(height) + " pixels)");
  }

  std::vector<std::uint8_t> bytes;
  bytes.reserve(pixelOffset + pixelBytes);
  LittleEndianWriter out(bytes);
  bytes.push_back('B');
  bytes.push_back('M');
  out.U32(static_cast<std::uint32_t>(pixelOffset + pixelBytes));
  out.U32(0);  // reserved
  out.U32(pixelOffset);
  out.U32(kInfoHeaderBytes);
  out.U32(static_cast<std::uint32_t>(width));
  out.U32(static_cast<std::uint32_t>(height));  // positive: rows stored bottom-up
  out.U16(1);                                   // planes
  out.U16(24);                                  // bits per pixel
  out.U32(0);                                   // no compression
  out.U32(static_cast<std::uint32_t>(pixelBytes));
  out.U32(2835);  // 72 dots per inch, in dots per metre
  out.U32(2835);
  out.U32(0);  // colours used: no palette
  out.U32(0);  // important colours

  // Both pixel formats start every pixel with blue, green, red.
  const int step = bitmap.BytesPerPixel();
  // Must follow the header fields, which are appended at the end of the vector, and precede the
  // row pointers taken from it.
  bytes.resize(pixelOffset + pixelBytes);  // the row padding stays zero
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* source = bitmap.Row(y);
    // The top row goes last: with a height of 3, y = 0 is written as stored row 2.
    std::uint8_t* target = bytes.data() + pixelOffset + static_cast<std::size_t>(height - 1 - y) * rowBytes;
    for (int x = 0; x < width; ++x) {
      target[3 * x] = source[step * x];
      target[3 * x + 1] = source[step * x + 1];
      target[3 * x + 2] = source[step * x + 2];
    }
  }
  return bytes;
}

void SaveBmpFile(const graphics::Bitmap& bitmap, const std::string& path) {
  // Encoding comes before the file is opened, so a picture that EncodeBmp refuses never touches
  // the path.
  const std::vector<std::uint8_t> bytes = EncodeBmp(bitmap);
  OutputFile file(path);
  file.Write(bytes);
  file.Commit();
}

}  // namespace codecs
