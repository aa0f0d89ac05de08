#pragma once
// JPEG files given an EXIF block with an orientation, as cameras and phones write them.

#include <cstdint>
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
