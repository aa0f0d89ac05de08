#pragma once
// JPEG files given EXIF and XMP blocks (an orientation, dates, descriptions), as cameras, phones
// and photo programs write them.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

// The file with an APP1 "Exif" block right after its start marker: a TIFF structure in the
// chosen byte order whose first directory holds a harmless tag, then the orientation.
inline std::vector<std::uint8_t> WithExifOrientation(const std::vector<std::uint8_t>& jpeg, int orientation,
                                                     bool bigEndian = false) {
  std::vector<std::uint8_t> tiff;
  auto put16 = [&](unsigned value) {
    const std::uint8_t high = static_cast<std::uint8_t>(value >> 8), low = static_cast<std::uint8_t>(value);
    tiff.push_back(bigEndian ? high : low);
    tiff.push_back(bigEndian ? low : high);
  };
  auto put32 = [&](std::uint32_t value) {
    put16(bigEndian ? value >> 16 : value & 0xFFFF);
    put16(bigEndian ? value & 0xFFFF : value >> 16);
  };
  tiff.push_back(bigEndian ? 'M' : 'I');
  tiff.push_back(bigEndian ? 'M' : 'I');
  put16(42);
  put32(8);  // the first directory follows the header
  put16(2);  // entries
  put16(0x010F);  // camera maker: two ASCII bytes held in the entry itself
  put16(2);
  put32(2);
  tiff.insert(tiff.end(), {'X', 0, 0, 0});
  put16(0x0112);  // orientation: one SHORT
  put16(3);
  put32(1);
  put16(static_cast<unsigned>(orientation));
  put16(0);
  put32(0);  // no further directory

  std::vector<std::uint8_t> segment = {'E', 'x', 'i', 'f', 0, 0};
  segment.insert(segment.end(), tiff.begin(), tiff.end());
  const std::size_t length = segment.size() + 2;
  std::vector<std::uint8_t> file(jpeg.begin(), jpeg.begin() + 2);
  file.insert(file.end(), {0xFF, 0xE1, static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)});
  file.insert(file.end(), segment.begin(), segment.end());
  file.insert(file.end(), jpeg.begin() + 2, jpeg.end());
  return file;
}

}  // namespace test_support

namespace test_support {

// One tag of an EXIF directory: its type (1 BYTE, 2 ASCII, 4 LONG, 7 UNDEFINED) and its bytes.
struct ExifTag {
  std::uint16_t Tag;
  std::uint16_t Type;
  std::vector<std::uint8_t> Value;
};

// The tag's ASCII value with its closing NUL.
inline ExifTag AsciiTag(std::uint16_t tag, const std::string& text) {
  std::vector<std::uint8_t> value(text.begin(), text.end());
  value.push_back(0);
  return {tag, 2, value};
}

// The tag's value in UTF-16 little-endian with its closing NUL, as the Windows tags hold it;
// utf16 gives the code units.
inline ExifTag Utf16Tag(std::uint16_t tag, const std::u16string& utf16) {
  std::vector<std::uint8_t> value;
  for (const char16_t unit : utf16) {
    value.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    value.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  value.insert(value.end(), {0, 0});
  return {tag, 1, value};
}

// A TIFF structure as an EXIF block holds it: the first directory's tags, then, when exifTags is
// not empty, an EXIF directory the first one points to. Values longer than four bytes follow the
// directories.
inline std::vector<std::uint8_t> ExifTiff(std::vector<ExifTag> imageTags, const std::vector<ExifTag>& exifTags,
                                          bool bigEndian) {
  std::vector<std::uint8_t> tiff;
  auto put16At = [&](std::size_t at, unsigned value) {
    const std::uint8_t high = static_cast<std::uint8_t>(value >> 8), low = static_cast<std::uint8_t>(value);
    tiff[at] = bigEndian ? high : low;
    tiff[at + 1] = bigEndian ? low : high;
  };
  auto put32At = [&](std::size_t at, std::uint32_t value) {
    put16At(at, bigEndian ? value >> 16 : value & 0xFFFF);
    put16At(at + 2, bigEndian ? value & 0xFFFF : value >> 16);
  };
  if (!exifTags.empty()) imageTags.push_back({0x8769, 4, {0, 0, 0, 0}});
  const std::size_t imageAt = 8;
  const std::size_t exifAt = imageAt + 2 + 12 * imageTags.size() + 4;
  std::size_t dataAt = exifAt + (exifTags.empty() ? 0 : 2 + 12 * exifTags.size() + 4);
  tiff.resize(dataAt);
  tiff[0] = tiff[1] = bigEndian ? 'M' : 'I';
  put16At(2, 42);
  put32At(4, static_cast<std::uint32_t>(imageAt));
  auto putDirectory = [&](std::size_t at, const std::vector<ExifTag>& tags) {
    put16At(at, static_cast<unsigned>(tags.size()));
    for (std::size_t i = 0; i < tags.size(); ++i) {
      const ExifTag& tag = tags[i];
      const std::size_t entry = at + 2 + 12 * i;
      put16At(entry, tag.Tag);
      put16At(entry + 2, tag.Type);
      const std::size_t unit = tag.Type == 4 ? 4 : tag.Type == 3 ? 2 : 1;
      put32At(entry + 4, static_cast<std::uint32_t>(tag.Value.size() / unit));
      if (tag.Tag == 0x8769) {
        put32At(entry + 8, static_cast<std::uint32_t>(exifAt));
      } else if (tag.Value.size() <= 4) {
        std::copy(tag.Value.begin(), tag.Value.end(), tiff.begin() + static_cast<std::ptrdiff_t>(entry + 8));
      } else {
        put32At(entry + 8, static_cast<std::uint32_t>(dataAt));
        tiff.insert(tiff.end(), tag.Value.begin(), tag.Value.end());
        dataAt += tag.Value.size();
      }
    }
    put32At(at + 2 + 12 * tags.size(), 0);
  };
  putDirectory(imageAt, imageTags);
  if (!exifTags.empty()) putDirectory(exifAt, exifTags);
  return tiff;
}

// A JPEG file with APP1 blocks right after its start marker, each given whole (with its
// "Exif\0\0" or XMP header).
inline std::vector<std::uint8_t> WithApp1Blocks(const std::vector<std::uint8_t>& jpeg,
                                                const std::vector<std::vector<std::uint8_t>>& blocks) {
  std::vector<std::uint8_t> file(jpeg.begin(), jpeg.begin() + 2);
  for (const std::vector<std::uint8_t>& block : blocks) {
    const std::size_t length = block.size() + 2;
    file.insert(file.end(), {0xFF, 0xE1, static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)});
    file.insert(file.end(), block.begin(), block.end());
  }
  file.insert(file.end(), jpeg.begin() + 2, jpeg.end());
  return file;
}

inline std::vector<std::uint8_t> ExifBlock(const std::vector<std::uint8_t>& tiff) {
  std::vector<std::uint8_t> block = {'E', 'x', 'i', 'f', 0, 0};
  block.insert(block.end(), tiff.begin(), tiff.end());
  return block;
}

inline std::vector<std::uint8_t> XmpBlock(const std::string& packet) {
  const std::string header("http://ns.adobe.com/xap/1.0/\0", 29);
  std::vector<std::uint8_t> block(header.begin(), header.end());
  block.insert(block.end(), packet.begin(), packet.end());
  return block;
}

}  // namespace test_support
