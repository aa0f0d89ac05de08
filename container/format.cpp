/*
 * Converts trailers and entry headers between structs and fixed-size byte arrays, and checks
 * signatures and names. Numbers are assembled byte by byte through two shared helpers, so the
 * host's byte order and alignment don't matter. Decoding rejects nothing: callers test the
 * signature and the name themselves.
 */
#include "container/format.h"

#include <algorithm>

namespace container {
namespace {

std::uint32_t ReadUint32(std::span<const std::uint8_t> bytes) {
  // Widened before shifting, since a byte of 0x80 or more shifted by 24 would not fit a signed
  // int.
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

void WriteUint32(std::span<std::uint8_t> bytes, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// 1 + 255 = 256; the four size bytes then end exactly at 260.
constexpr std::size_t kDataSizeOffset = 1 + kMaxNameLength;

}  // namespace

ContainerTrailer DecodeTrailer(std::span<const std::uint8_t, kTrailerSize> bytes) {
  ContainerTrailer trailer;
  trailer.FirstEntryOffset = ReadUint32(bytes.subspan(0, 4));
  // Stored bits FF FF FF FF come out as -1, so a count can be negative.
  trailer.EntryCount = static_cast<std::int32_t>(ReadUint32(bytes.subspan(4, 4)));
  std::copy_n(bytes.begin() + 8, trailer.Signature.size(), trailer.Signature.begin());
  return trailer;
}

TrailerBytes EncodeTrailer(std::uint32_t firstEntryOffset, std::int32_t entryCount) {
  TrailerBytes bytes{};
  WriteUint32(bytes, firstEntryOffset);
  WriteUint32(std::span(bytes).subspan(4), static_cast<std::uint32_t>(entryCount));
  // Length 6 goes to byte 8, the text to bytes 9 to 14; byte 15 stays zero.
  bytes[8] = static_cast<std::uint8_t>(kSignature.size());
  std::copy(kSignature.begin(), kSignature.end(), bytes.begin() + 9);
  return bytes;
}

bool SignatureMatches(const ContainerTrailer& trailer) {
  if (trailer.Signature[0] != kSignature.size()) return false;
  return std::equal(kSignature.begin(), kSignature.end(), trailer.Signature.begin() + 1);
}

EntryHeader DecodeEntryHeader(std::span<const std::uint8_t, kEntryHeaderSize> bytes) {
  EntryHeader header;
  // A length byte is at most 255, so the name can't run into the size field.
  header.Name.assign(reinterpret_cast<const char*>(bytes.data()) + 1, bytes[0]);
  header.DataSize = ReadUint32(bytes.subspan(kDataSizeOffset, 4));
  return header;
}

EntryHeaderBytes EncodeEntryHeader(const EntryHeader& header) {
  EntryHeaderBytes bytes{};
  // A longer name is cut to 255 bytes without an error.
  const std::size_t length = std::min(header.Name.size(), kMaxNameLength);
  bytes[0] = static_cast<std::uint8_t>(length);
  std::copy_n(header.Name.begin(), length, bytes.begin() + 1);
  WriteUint32(std::span(bytes).subspan(kDataSizeOffset), header.DataSize);
  return bytes;
}

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The explicit length 4 keeps the zero byte in the set; a plain literal would end before it.
  return name.find_first_of(std::string_view("\\/:\0", 4)) == std::string_view::npos;
}

}  // namespace container
