#pragma once
// The about window's built-in banner: a 320 x 200 JPEG picture compiled into the program,
// shown when the screensaver carries no "about.bmp" of its own.

#include <cstdint>
#include <span>

namespace screensaver {

// The banner's JPEG file, byte for byte.
std::span<const std::uint8_t> BannerJpeg();

}  // namespace screensaver
