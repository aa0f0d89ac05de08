#pragma once
// The byte layout of the appended-file container: a run of entries (a 260-byte header, then
// the data) behind the executable image, closed by a 16-byte trailer at the end of the file.
// All numbers are little-endian.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace container {

inline constexpr std::size_t kTrailerSize = 16;
inline constexpr std::size_t kEntryHeaderSize = 260;
inline constexpr std::size_t kMaxNameLength = 255;
// The signature text behind its length byte; the trailer's last byte is spare and ignored.
inline constexpr std::string_view kSignature = "XRT1.0";

struct ContainerTrailer {
  std::uint32_t FirstEntryOffset = 0;  // from the start of the file that carries the trailer
  std::int32_t EntryCount = 0;
  // Length byte, up to seven characters; only the length byte and the characters it counts
  // take part in the comparison.
  std::array<std::uint8_t, 8> Signature{};
};

struct EntryHeader {
  std::string Name;  // up to 255 bytes
  std::uint32_t DataSize = 0;
};

using TrailerBytes = std::array<std::uint8_t, kTrailerSize>;
using EntryHeaderBytes = std::array<std::uint8_t, kEntryHeaderSize>;

ContainerTrailer DecodeTrailer(std::span<const std::uint8_t, kTrailerSize> bytes);
// A trailer with the signature and a zero spare byte.
TrailerBytes EncodeTrailer(std::uint32_t firstEntryOffset, std::int32_t entryCount);

// True when the length byte is 6 and the six characters match exactly, case included.
bool SignatureMatches(const ContainerTrailer& trailer);

EntryHeader DecodeEntryHeader(std::span<const std::uint8_t, kEntryHeaderSize> bytes);
// The name's bytes behind its length are written as zeros. The name must fit (255 bytes).
EntryHeaderBytes EncodeEntryHeader(const EntryHeader& header);

// A name that stays inside the directory it is joined to: not empty, not "." or "..", and
// without a path separator, a drive colon or a zero byte.
bool IsPlainFileName(std::string_view name);

}  // namespace container
