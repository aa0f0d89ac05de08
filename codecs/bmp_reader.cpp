#include <algorithm>
#include <array>
#include <bit>
#include <string>

#include "common/errors.h"
#include "codecs/bmp_format.h"
#include "graphics/picture_limits.h"

namespace codecs {
namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::uint32_t kCoreHeaderBytes = 12;
constexpr std::uint32_t kInfoHeaderBytes = 40;
// From the V2 header on, the three colour masks are part of the header itself.
constexpr std::uint32_t kHeaderWithMasksBytes = 52;

// The compression field's values. Bit fields with alpha are read like plain bit fields: the
// alpha mask is of no use to an opaque picture.
constexpr std::uint32_t kCompressionNone = 0;
constexpr std::uint32_t kCompressionBitFields = 3;
constexpr std::uint32_t kCompressionAlphaBitFields = 6;

struct UnsupportedCompression {
  std::uint32_t value;
  const char* name;
};
constexpr UnsupportedCompression kUnsupportedCompressions[] = {
    {1, "RLE8"}, {2, "RLE4"}, {4, "JPEG"}, {5, "PNG"},
};

[[noreturn]] void Invalid(const std::string& reason) {
  throw saver::EInvalidGraphic("Invalid bitmap file: " + reason);
}

// Little-endian fields at checked offsets: any field that would lie past the end of the file
// means the file is truncated.
class FieldReader {
 public:
  explicit FieldReader(std::span<const std::uint8_t> bytes) : FBytes(bytes) {}

  std::uint16_t U16(std::uint64_t offset) const {
    Require(offset, 2);
    return static_cast<std::uint16_t>(FBytes[offset] | FBytes[offset + 1] << 8);
  }
  std::uint32_t U32(std::uint64_t offset) const {
    Require(offset, 4);
    return static_cast<std::uint32_t>(FBytes[offset]) | static_cast<std::uint32_t>(FBytes[offset + 1]) << 8 |
           static_cast<std::uint32_t>(FBytes[offset + 2]) << 16 | static_cast<std::uint32_t>(FBytes[offset + 3]) << 24;
  }
  std::int32_t I32(std::uint64_t offset) const { return static_cast<std::int32_t>(U32(offset)); }

 private:
  void Require(std::uint64_t offset, std::uint64_t length) const {
    if (offset + length > FBytes.size()) Invalid("the file is truncated in its headers");
  }
  std::span<const std::uint8_t> FBytes;
};

// One colour channel of a 16- or 32-bit pixel, widened or narrowed to 8 bits.
class Channel {
 public:
  explicit Channel(std::uint32_t mask)
      : FMask(mask), FShift(mask ? std::countr_zero(mask) : 0), FBits(mask ? std::bit_width(mask >> FShift) : 0) {}

  std::uint8_t From(std::uint32_t pixel) const {
    const std::uint32_t value = (pixel & FMask) >> FShift;
    if (FBits == 0) return 0;
    if (FBits >= 8) return static_cast<std::uint8_t>(value >> (FBits - 8));
    const std::uint32_t maximum = (1u << FBits) - 1;
    return static_cast<std::uint8_t>((value * 255 + maximum / 2) / maximum);
  }

 private:
  std::uint32_t FMask;
  int FShift;
  int FBits;
};

struct Masks {
  std::uint32_t red, green, blue;
};
constexpr Masks kDefault16BitMasks = {0x7C00, 0x03E0, 0x001F};  // 5-5-5

struct BmpLayout {
  std::int64_t width = 0;
  std::int64_t height = 0;  // always positive; topDown says the row order
  bool topDown = false;
  int bitsPerPixel = 0;
  bool bitFields = false;
  Masks masks = kDefault16BitMasks;
  std::uint64_t paletteOffset = 0;
  std::uint64_t paletteEntries = 0;
  std::uint64_t paletteEntryBytes = 4;
  std::uint64_t pixelOffset = 0;
  std::uint64_t rowBytes = 0;
};

void CheckCompression(std::uint32_t compression, int bitsPerPixel) {
  for (const auto& unsupported : kUnsupportedCompressions) {
    if (compression == unsupported.value) {
      Invalid(std::string(unsupported.name) + " compression is not supported");
    }
  }
  const bool bitFields = compression == kCompressionBitFields || compression == kCompressionAlphaBitFields;
  if (!bitFields && compression != kCompressionNone) {
    Invalid("unknown compression " + std::to_string(compression));
  }
  if (bitFields && bitsPerPixel != 16 && bitsPerPixel != 32) {
    Invalid("bit-field masks with " + std::to_string(bitsPerPixel) + " bits per pixel");
  }
}

BmpLayout ReadLayout(std::span<const std::uint8_t> file) {
  const FieldReader fields(file);
  if (file.size() < kFileHeaderBytes + 4 || file[0] != 'B' || file[1] != 'M') {
    Invalid("the file does not start with a bitmap header");
  }
  BmpLayout layout;
  layout.pixelOffset = fields.U32(10);
  const std::uint32_t headerBytes = fields.U32(kFileHeaderBytes);
  const bool core = headerBytes == kCoreHeaderBytes;
  if (!core && headerBytes < kInfoHeaderBytes) {
    Invalid("unknown header size " + std::to_string(headerBytes));
  }
  const std::uint64_t headerEnd = kFileHeaderBytes + static_cast<std::uint64_t>(headerBytes);
  if (headerEnd > file.size()) Invalid("the file is truncated in its headers");

  std::uint32_t compression = 0;
  std::uint32_t colorsUsed = 0;
  if (core) {
    layout.width = fields.U16(18);
    const std::int64_t height = fields.U16(20);
    layout.height = height;
    layout.bitsPerPixel = fields.U16(24);
    layout.paletteEntryBytes = 3;
  } else {
    layout.width = fields.I32(18);
    const std::int64_t height = fields.I32(22);
    layout.topDown = height < 0;
    layout.height = height < 0 ? -height : height;
    layout.bitsPerPixel = fields.U16(28);
    compression = fields.U32(30);
    colorsUsed = fields.U32(46);
  }

  constexpr std::array kBitDepths = {1, 4, 8, 16, 24, 32};
  if (std::find(kBitDepths.begin(), kBitDepths.end(), layout.bitsPerPixel) == kBitDepths.end() ||
      (core && layout.bitsPerPixel > 24)) {
    Invalid("unsupported bit depth " + std::to_string(layout.bitsPerPixel));
  }
  CheckCompression(compression, layout.bitsPerPixel);
  if (layout.width <= 0 || layout.height == 0) {
    Invalid("the picture has no pixels (" + std::to_string(layout.width) + " x " +
            std::to_string(layout.topDown ? -layout.height : layout.height) + ")");
  }
  graphics::CheckPictureSize(layout.width, layout.height);

  // The masks follow a plain info header, or sit inside the V2 and later headers. Only 16- and
  // 32-bit pictures have masks and only pictures of 8 bits or fewer a palette, so the palette
  // always starts right after the header.
  layout.paletteOffset = headerEnd;
  layout.bitFields = compression != kCompressionNone;
  if (layout.bitFields) {
    const std::uint64_t masksAt = headerBytes >= kHeaderWithMasksBytes ? kFileHeaderBytes + kInfoHeaderBytes : headerEnd;
    layout.masks = {fields.U32(masksAt), fields.U32(masksAt + 4), fields.U32(masksAt + 8)};
  }

  if (layout.bitsPerPixel <= 8) {
    const std::uint64_t capacity = std::uint64_t{1} << layout.bitsPerPixel;
    layout.paletteEntries = colorsUsed == 0 ? capacity : colorsUsed;
    // The core header has no colour count: its palette is whatever lies before the pixels.
    if (core && layout.pixelOffset > layout.paletteOffset) {
      layout.paletteEntries = std::min(capacity, (layout.pixelOffset - layout.paletteOffset) / layout.paletteEntryBytes);
    }
    if (layout.paletteEntries > capacity) {
      Invalid("the palette claims " + std::to_string(colorsUsed) + " colours, more than " + std::to_string(capacity) +
              " for " + std::to_string(layout.bitsPerPixel) + "-bit pixels");
    }
    if (layout.paletteOffset + layout.paletteEntries * layout.paletteEntryBytes > file.size()) {
      Invalid("the file is truncated in its palette");
    }
  }

  layout.rowBytes = (static_cast<std::uint64_t>(layout.width) * layout.bitsPerPixel + 31) / 32 * 4;
  if (layout.pixelOffset < headerEnd) {
    Invalid("the pixel data offset " + std::to_string(layout.pixelOffset) + " lies inside the headers");
  }
  if (layout.pixelOffset >= file.size()) {
    Invalid("the pixel data offset " + std::to_string(layout.pixelOffset) + " lies past the end of the file (" +
            std::to_string(file.size()) + " bytes)");
  }
  const std::uint64_t pixelBytes = layout.rowBytes * static_cast<std::uint64_t>(layout.height);
  if (pixelBytes > file.size() - layout.pixelOffset) {
    Invalid("the pixel data is truncated (" + std::to_string(pixelBytes) + " bytes needed from offset " +
            std::to_string(layout.pixelOffset) + ", the file has " + std::to_string(file.size()) + ")");
  }
  return layout;
}

using Palette = std::array<graphics::Color, 256>;

// Entries the file does not define stay black, so any index a pixel holds is safe to look up.
Palette ReadPalette(std::span<const std::uint8_t> file, const BmpLayout& layout) {
  Palette palette{};
  for (std::uint64_t i = 0; i < layout.paletteEntries; ++i) {
    const std::uint8_t* entry = file.data() + layout.paletteOffset + i * layout.paletteEntryBytes;
    palette[i] = graphics::Color{entry[2], entry[1], entry[0]};
  }
  return palette;
}

void Put(std::uint8_t* pixel, std::uint8_t blue, std::uint8_t green, std::uint8_t red) {
  pixel[0] = blue;
  pixel[1] = green;
  pixel[2] = red;
  pixel[3] = 0;
}

void DecodeIndexedRow(const std::uint8_t* source, std::uint8_t* target, int width, int bitsPerPixel,
                      const Palette& palette) {
  const int perByte = 8 / bitsPerPixel;
  const unsigned indexMask = (1u << bitsPerPixel) - 1;
  for (int x = 0; x < width; ++x) {
    const int shift = 8 - bitsPerPixel * (x % perByte + 1);  // leftmost pixel in the high bits
    const graphics::Color& color = palette[(source[x / perByte] >> shift) & indexMask];
    Put(target + 4 * x, color.Blue, color.Green, color.Red);
  }
}

void DecodeMaskedRow(const std::uint8_t* source, std::uint8_t* target, int width, int bytesPerPixel,
                     const Masks& masks) {
  const Channel red(masks.red), green(masks.green), blue(masks.blue);
  for (int x = 0; x < width; ++x) {
    const std::uint8_t* p = source + x * bytesPerPixel;
    std::uint32_t value = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8;
    if (bytesPerPixel == 4) value |= static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    Put(target + 4 * x, blue.From(value), green.From(value), red.From(value));
  }
}

void DecodeRow(const std::uint8_t* source, std::uint8_t* target, const BmpLayout& layout, const Palette& palette) {
  const int width = static_cast<int>(layout.width);
  switch (layout.bitsPerPixel) {
    case 1:
    case 4:
    case 8:
      DecodeIndexedRow(source, target, width, layout.bitsPerPixel, palette);
      break;
    case 16:
      DecodeMaskedRow(source, target, width, 2, layout.masks);
      break;
    case 24:
      for (int x = 0; x < width; ++x) Put(target + 4 * x, source[3 * x], source[3 * x + 1], source[3 * x + 2]);
      break;
    case 32:
      if (layout.bitFields) {
        DecodeMaskedRow(source, target, width, 4, layout.masks);
      } else {
        for (int x = 0; x < width; ++x) Put(target + 4 * x, source[4 * x], source[4 * x + 1], source[4 * x + 2]);
      }
      break;
  }
}

}  // namespace

graphics::Bitmap DecodeBmp(std::span<const std::uint8_t> file) {
  const BmpLayout layout = ReadLayout(file);
  const Palette palette = ReadPalette(file, layout);
  const int height = static_cast<int>(layout.height);
  graphics::Bitmap bitmap(static_cast<int>(layout.width), height, graphics::PixelFormat::Device32);
  for (int fileRow = 0; fileRow < height; ++fileRow) {
    const std::uint8_t* source = file.data() + layout.pixelOffset + static_cast<std::uint64_t>(fileRow) * layout.rowBytes;
    const int y = layout.topDown ? fileRow : height - 1 - fileRow;
    DecodeRow(source, bitmap.Row(y), layout, palette);
  }
  return bitmap;
}

}  // namespace codecs
