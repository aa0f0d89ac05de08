// An arbitrary file decoded as a ".bmp" picture.

#include <cstddef>
#include <cstdint>

#include "codecs/bmp_format.h"
#include "tests/fuzz/picture_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Refusing([&] { fuzz::KeepInPictureHolder(codecs::DecodeBmp({data, size})); });
  return 0;
}
