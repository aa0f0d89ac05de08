/*
 * Turns the bytes of a bitmap file into a Device32 bitmap in two stages. ReadLayout first parses
 * the headers into a BmpLayout, and throws through Invalid when a field contradicts the file or
 * names a variant that is not read. ReadPalette and the row decoders then walk raw pointers from
 * that layout without bounds checks, so they rely on ReadLayout having proved that the palette and
 * all pixel rows lie inside the file. DecodeBmp runs the stages in this order and places each
 * stored row.
 */
#include <algorithm>
#include <array>
#include <bit>
#include <string>

#include "common/errors.h"
#include "codecs/bmp_format.h"
#include "graphics/picture_limits.h"

namespace codecs {
namespace {

// ReadLayout's numeric offsets count from the start of the file, this header included: the width,
// 4 bytes into the second header, is read at 14 + 4 = 18.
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

// Compressions that are recognised only so that the error can name them; values outside this table
// are reported by number.
struct UnsupportedCompression {
  std::uint32_t Value;
  const char* Name;
};
constexpr UnsupportedCompression kUnsupportedCompressions[] = {
    {1, "RLE8"}, {2, "RLE4"}, {4, "JPEG"}, {5, "PNG"},
};

// Does not return, so the code after a failed check can rely on the condition that was checked.
[[noreturn]] void Invalid(const std::string& reason) {
  throw saver::EInvalidGraphic("Invalid bitmap file: " + reason);
}

// Little-endian fields at checked offsets: any field that would lie past the end of the file
// means the file is truncated.
class FieldReader {
 public:
  // Keeps a view, not a copy: the file's bytes must outlive the reader.
  explicit FieldReader(std::span<const std::uint8_t> bytes) : FBytes(bytes) {}

  std::uint16_t U16(std::uint64_t offset) const {
    Require(offset, 2);
    return static_cast<std::uint16_t>(FBytes[offset] | FBytes[offset + 1] << 8);
  }
  std::uint32_t U32(std::uint64_t offset) const {
    Require(offset, 4);
    // Each byte is widened to unsigned before its shift; as a plain int, a top byte of 0x80 or
    // more shifted by 24 would run into the sign bit.
    return static_cast<std::uint32_t>(FBytes[offset]) | static_cast<std::uint32_t>(FBytes[offset + 1]) << 8 |
           static_cast<std::uint32_t>(FBytes[offset + 2]) << 16 | static_cast<std::uint32_t>(FBytes[offset + 3]) << 24;
  }
  // Reinterprets the same 32 bits as signed, which is how a top-down height arrives: 0xFFFFFD00
  // becomes -768.
  std::int32_t I32(std::uint64_t offset) const { return static_cast<std::int32_t>(U32(offset)); }

 private:
  // Offsets are 64-bit, so one built from a 32-bit header field cannot wrap around in the sum and
  // pass the test.
  void Require(std::uint64_t offset, std::uint64_t length) const {
    if (offset + length > FBytes.size()) Invalid("the file is truncated in its headers");
  }
  std::span<const std::uint8_t> FBytes;
};

// One colour channel of a 16- or 32-bit pixel, widened or narrowed to 8 bits.
class Channel {
 public:
  // FShift and FBits are initialised in declaration order, and FBits uses FShift. For the mask
  // 0x03E0 they become 5 and 5. A zero mask is handled apart, since countr_zero would give 32 and
  // shifting by 32 is undefined.
  explicit Channel(std::uint32_t mask)
      : FMask(mask), FShift(mask ? std::countr_zero(mask) : 0), FBits(mask ? std::bit_width(mask >> FShift) : 0) {}

  std::uint8_t From(std::uint32_t pixel) const {
    const std::uint32_t value = (pixel & FMask) >> FShift;
    // A channel with an empty mask reads as 0 for every pixel.
    if (FBits == 0) return 0;
    // Wide channels keep their top 8 bits: a 10-bit 1023 becomes 1023 >> 2 = 255.
    if (FBits >= 8) return static_cast<std::uint8_t>(value >> (FBits - 8));
    const std::uint32_t maximum = (1u << FBits) - 1;
    // Scales with rounding so that the channel's full range maps onto 0 to 255: with 5 bits, 31
    // gives 255 and 16 gives (4080 + 15) / 31 = 132.
    return static_cast<std::uint8_t>((value * 255 + maximum / 2) / maximum);
  }

 private:
  std::uint32_t FMask;
  int FShift;
  int FBits;
};

struct Masks {
  std::uint32_t Red, Green, Blue;
};
constexpr Masks kDefault16BitMasks = {0x7C00, 0x03E0, 0x001F};  // 5-5-5

// What the headers say, once checked. The offsets count from the start of the file, and the sizes
// are 64-bit so that products of header fields are formed without 32-bit overflow.
struct BmpLayout {
  std::int64_t Width = 0;
  std::int64_t Height = 0;  // always positive; topDown says the row order
  bool TopDown = false;
  int BitsPerPixel = 0;
  bool BitFields = false;
  // Stays at 5-5-5 unless the file brings its own masks, so a plain 16-bit picture goes through
  // the same decoder as a masked one.
  Masks masks = kDefault16BitMasks;
  std::uint64_t PaletteOffset = 0;
  std::uint64_t PaletteEntries = 0;
  std::uint64_t PaletteEntryBytes = 4;
  std::uint64_t PixelOffset = 0;
  // Bytes of one stored row, padding included.
  std::uint64_t RowBytes = 0;
};

// Looks at the named refusals first, so what passes is either uncompressed or has masks on 16- or
// 32-bit pixels.
void CheckCompression(std::uint32_t compression, int bitsPerPixel) {
  for (const auto& unsupported : kUnsupportedCompressions) {
    if (compression == unsupported.Value) {
      Invalid(std::string(unsupported.Name) + " compression is not supported");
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
  // These 18 bytes cover the signature, the pixel offset and the size field of the second header,
  // which are read before the rest of the header is known to exist.
  if (file.size() < kFileHeaderBytes + 4 || file[0] != 'B' || file[1] != 'M') {
    Invalid("the file does not start with a bitmap header");
  }
  BmpLayout layout;
  layout.PixelOffset = fields.U32(10);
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
    // The core header's sizes are unsigned 16-bit, so it can express neither a negative width nor
    // top-down rows.
    layout.Width = fields.U16(18);
    const std::int64_t height = fields.U16(20);
    layout.Height = height;
    layout.BitsPerPixel = fields.U16(24);
    layout.PaletteEntryBytes = 3;
  } else {
    layout.Width = fields.I32(18);
    const std::int64_t height = fields.I32(22);
    layout.TopDown = height < 0;
    // Negated as a 64-bit value, because the lowest 32-bit height has no positive 32-bit
    // counterpart.
    layout.Height = height < 0 ? -height : height;
    layout.BitsPerPixel = fields.U16(28);
    compression = fields.U32(30);
    colorsUsed = fields.U32(46);
  }

  constexpr std::array kBitDepths = {1, 4, 8, 16, 24, 32};
  if (std::find(kBitDepths.begin(), kBitDepths.end(), layout.BitsPerPixel) == kBitDepths.end() ||
      (core && layout.BitsPerPixel > 24)) {
    Invalid("unsupported bit depth " + std::to_string(layout.BitsPerPixel));
  }
  CheckCompression(compression, layout.BitsPerPixel);
  if (layout.Width <= 0 || layout.Height == 0) {
    Invalid("the picture has no pixels (" + std::to_string(layout.Width) + " x " +
            std::to_string(layout.TopDown ? -layout.Height : layout.Height) + ")");
  }
  // Must come before the row and picture sizes are computed and before DecodeBmp allocates.
  graphics::CheckPictureSize(layout.Width, layout.Height);

  // The masks follow a plain info header, or sit inside the V2 and later headers. Only 16- and
  // 32-bit pictures have masks and only pictures of 8 bits or fewer a palette, so the palette
  // always starts right after the header.
  layout.PaletteOffset = headerEnd;
  layout.BitFields = compression != kCompressionNone;
  if (layout.BitFields) {
    const std::uint64_t masksAt = headerBytes >= kHeaderWithMasksBytes ? kFileHeaderBytes + kInfoHeaderBytes : headerEnd;
    layout.masks = {fields.U32(masksAt), fields.U32(masksAt + 4), fields.U32(masksAt + 8)};
  }

  if (layout.BitsPerPixel <= 8) {
    const std::uint64_t capacity = std::uint64_t{1} << layout.BitsPerPixel;
    // A count of zero means a full palette: 16 entries for 4-bit pixels.
    layout.PaletteEntries = colorsUsed == 0 ? capacity : colorsUsed;
    // The core header has no colour count: its palette is whatever lies before the pixels.
    if (core && layout.PixelOffset > layout.PaletteOffset) {
      // For 4-bit core pixels at offset 74, the palette starts at 14 + 12 = 26 and holds (74 - 26)
      // / 3 = 16 entries. The cap stops a larger gap from counting as more colours.
      layout.PaletteEntries = std::min(capacity, (layout.PixelOffset - layout.PaletteOffset) / layout.PaletteEntryBytes);
    }
    // Capacity is at most 256, so this also keeps ReadPalette inside its array.
    if (layout.PaletteEntries > capacity) {
      Invalid("the palette claims " + std::to_string(colorsUsed) + " colours, more than " + std::to_string(capacity) +
              " for " + std::to_string(layout.BitsPerPixel) + "-bit pixels");
    }
    if (layout.PaletteOffset + layout.PaletteEntries * layout.PaletteEntryBytes > file.size()) {
      Invalid("the file is truncated in its palette");
    }
  }

  // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits take 120 bits, and (120 + 31) /
  // 32 * 4 = 16 bytes.
  layout.RowBytes = (static_cast<std::uint64_t>(layout.Width) * layout.BitsPerPixel + 31) / 32 * 4;
  if (layout.PixelOffset < headerEnd) {
    Invalid("the pixel data offset " + std::to_string(layout.PixelOffset) + " lies inside the headers");
  }
  // Has to precede the size check below, whose unsigned subtraction would wrap for an offset past
  // the end.
  if (layout.PixelOffset >= file.size()) {
    Invalid("the pixel data offset " + std::to_string(layout.PixelOffset) + " lies past the end of the file (" +
            std::to_string(file.size()) + " bytes)");
  }
  const std::uint64_t pixelBytes = layout.RowBytes * static_cast<std::uint64_t>(layout.Height);
  if (pixelBytes > file.size() - layout.PixelOffset) {
    Invalid("the pixel data is truncated (" + std::to_string(pixelBytes) + " bytes needed from offset " +
            std::to_string(layout.PixelOffset) + ", the file has " + std::to_string(file.size()) + ")");
  }
  return layout;
}

using Palette = std::array<graphics::Color, 256>;

// Entries the file does not define stay black, so any index a pixel holds is safe to look up.
Palette ReadPalette(std::span<const std::uint8_t> file, const BmpLayout& layout) {
  Palette palette{};
  for (std::uint64_t i = 0; i < layout.PaletteEntries; ++i) {
    const std::uint8_t* entry = file.data() + layout.PaletteOffset + i * layout.PaletteEntryBytes;
    // Entries are stored blue first in both sizes; the fourth byte of a 4-byte entry is ignored.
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

// Unpacks 1, 2 or 8 pixels per byte, according to depth. At 4 bits the byte 0x2A gives index 2
// with shift 4, then index 10 with shift 0.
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
  const Channel red(masks.Red), green(masks.Green), blue(masks.Blue);
  for (int x = 0; x < width; ++x) {
    const std::uint8_t* p = source + x * bytesPerPixel;
    std::uint32_t value = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8;
    if (bytesPerPixel == 4) value |= static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    Put(target + 4 * x, blue.From(value), green.From(value), red.From(value));
  }
}

void DecodeRow(const std::uint8_t* source, std::uint8_t* target, const BmpLayout& layout, const Palette& palette) {
  const int width = static_cast<int>(layout.Width);
  // Needs no default case, since ReadLayout refuses other depths.
  switch (layout.BitsPerPixel) {
    case 1:
    case 4:
    case 8:
      DecodeIndexedRow(source, target, width, layout.BitsPerPixel, palette);
      break;
    case 16:
      DecodeMaskedRow(source, target, width, 2, layout.masks);
      break;
    case 24:
      for (int x = 0; x < width; ++x) Put(target + 4 * x, source[3 * x], source[3 * x + 1], source[3 * x + 2]);
      break;
    case 32:
      if (layout.BitFields) {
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
  const int height = static_cast<int>(layout.Height);
  graphics::Bitmap bitmap(static_cast<int>(layout.Width), height, graphics::PixelFormat::Device32);
  for (int fileRow = 0; fileRow < height; ++fileRow) {
    const std::uint8_t* source = file.data() + layout.PixelOffset + static_cast<std::uint64_t>(fileRow) * layout.RowBytes;
    // Bottom-up files store the last row first: with a height of 3, file row 0 lands in y = 2.
    const int y = layout.TopDown ? fileRow : height - 1 - fileRow;
    DecodeRow(source, bitmap.Row(y), layout, palette);
  }
  return bitmap;
}

}  // namespace codecs
