// Arbitrary bytes read as a photo's metadata: as a JPEG and a WebP file, as an EXIF block's TIFF
// structure and as an XMP packet. Whatever the bytes, a date is a date and a description one
// line of UTF-8 no longer than a caption.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "codecs/photo_metadata.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

bool IsOneLineOfUtf8(const std::string& text) {
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<std::uint8_t>(text[at]);
    if (lead < 0x20 || lead == 0x7F) return false;
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || text.size() - at < length) return false;
    for (std::size_t i = 1; i < length; ++i)
      if ((static_cast<std::uint8_t>(text[at + i]) & 0xC0) != 0x80) return false;
    at += length;
  }
  return text.empty() || (text.front() != ' ' && text.back() != ' ');
}

void CheckDescription(const std::string& description) {
  fuzz::Expect(description.size() <= 300, "a description of " + std::to_string(description.size()) + " bytes");
  fuzz::Expect(IsOneLineOfUtf8(description), "a description that is no single trimmed line of UTF-8");
}

void Check(const codecs::PhotoMetadata& metadata) {
  fuzz::Expect(metadata.DateTaken.empty() || metadata.DateTaken.size() == 19, "a date of another length");
  CheckDescription(metadata.Description);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  Check(codecs::ReadPhotoMetadata(codecs::PictureFormat::Jpeg, bytes));
  Check(codecs::ReadPhotoMetadata(codecs::PictureFormat::Webp, bytes));
  Check(codecs::ExifMetadata(bytes));
  CheckDescription(codecs::XmpDescription(std::string_view(reinterpret_cast<const char*>(data), size)));
  return 0;
}
