#pragma once
// Reads the TIFF structure inside an EXIF block: integers in the block's byte order and runs of
// bytes, every read past the block's end refused rather than made.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace codecs {

class TiffReader {
 public:
  TiffReader(std::span<const std::uint8_t> data, bool bigEndian) : FData(data), FBigEndian(bigEndian) {}

  std::optional<std::uint16_t> U16(std::size_t at) const {
    if (at > FData.size() || FData.size() - at < 2) return std::nullopt;
    const std::uint16_t a = FData[at], b = FData[at + 1];
    return static_cast<std::uint16_t>(FBigEndian ? (a << 8) | b : (b << 8) | a);
  }
  std::optional<std::uint32_t> U32(std::size_t at) const {
    const auto first = U16(at), second = U16(at + 2);
    if (!first || !second) return std::nullopt;
    return FBigEndian ? (std::uint32_t{*first} << 16) | *second : (std::uint32_t{*second} << 16) | *first;
  }
  // Empty where the run would pass the end.
  std::span<const std::uint8_t> Bytes(std::size_t at, std::size_t count) const {
    if (at > FData.size() || FData.size() - at < count) return {};
    return FData.subspan(at, count);
  }

 private:
  std::span<const std::uint8_t> FData;
  bool FBigEndian;
};

}  // namespace codecs
