#pragma once
// Pictures whose every pixel tells where it came from, and a frame to draw them into. Red and
// green hold the low bits of x and y; blue holds which picture it is and the high bits, so a
// pixel that lands in the wrong place, or comes from the wrong picture, is named by value.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "graphics/bitmap.h"
#include "transition/frame.h"

namespace transition::frame_fixture {

enum class Picture : std::uint8_t { Old = 0, New = 1 };

struct Origin {
  Picture picture = Picture::Old;
  int X = 0;  // below 4096
  int Y = 0;  // below 2048
  friend bool operator==(const Origin&, const Origin&) = default;
};

inline Origin Old(int x, int y) { return {Picture::Old, x, y}; }
inline Origin New(int x, int y) { return {Picture::New, x, y}; }

inline graphics::Color Encode(const Origin& origin) {
  return {static_cast<std::uint8_t>(origin.X & 0xFF), static_cast<std::uint8_t>(origin.Y & 0xFF),
          static_cast<std::uint8_t>((static_cast<int>(origin.picture) << 7) | ((origin.X >> 8) << 3) |
                                    (origin.Y >> 8))};
}

inline Origin Decode(graphics::Color color) {
  return {static_cast<Picture>(color.Blue >> 7), color.Red | (((color.Blue >> 3) & 0xF) << 8),
          color.Green | ((color.Blue & 0x7) << 8)};
}

inline std::string Describe(const Origin& origin) {
  std::ostringstream text;
  text << (origin.picture == Picture::New ? "new" : "old") << "(" << origin.X << ", " << origin.Y << ")";
  return text.str();
}

inline graphics::Bitmap MakePicture(Picture picture, int width, int height,
                                    graphics::PixelFormat format = graphics::PixelFormat::Device32) {
  graphics::Bitmap bitmap(width, height, format);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) bitmap.SetPixel(x, y, Encode({picture, x, y}));
  return bitmap;
}

// Where every pixel of the frame should come from.
using ExpectedOrigin = std::function<Origin(int x, int y)>;

// Compares every pixel; names the first few that differ.
inline ::testing::AssertionResult FrameShows(const graphics::Bitmap& screen, const ExpectedOrigin& expected) {
  int wrong = 0;
  std::ostringstream text;
  for (int y = 0; y < screen.Height(); ++y) {
    for (int x = 0; x < screen.Width(); ++x) {
      const Origin actual = Decode(screen.Pixel(x, y));
      const Origin wanted = expected(x, y);
      if (actual == wanted) continue;
      if (++wrong <= 5)
        text << " (" << x << ", " << y << ") shows " << Describe(actual) << " instead of " << Describe(wanted) << ";";
    }
  }
  if (wrong == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << wrong << " pixels differ:" << text.str();
}

// An old and a new picture of one size and the frame they are composed in, with the pixel
// format the style asks for.
struct FrameUnderTest {
  graphics::Bitmap OldImage;
  graphics::Bitmap NewImage;
  graphics::Bitmap Screen;
  FrameInputs Inputs;

  FrameUnderTest(int width, int height, int style = 1)
      : OldImage(MakePicture(Picture::Old, width, height)),
        NewImage(MakePicture(Picture::New, width, height)),
        Screen(width, height) {
    Inputs.OldImage = &OldImage;
    Inputs.NewImage = &NewImage;
    Inputs.Screen = &Screen;
    SetStyle(style);
  }

  void SetStyle(int style) {
    Inputs.Style = static_cast<TShowStyle>(style);
    const graphics::PixelFormat format = FrameFormatForStyle(style);
    NewImage.SetFormat(format);
    Screen.SetFormat(format);
  }

  // Draws the frame at progress and answers where each of its pixels came from.
  const graphics::Bitmap& Draw(int progress) {
    Inputs.Progress = static_cast<std::uint8_t>(progress);
    DrawFrame(Inputs);
    return Screen;
  }

  Origin At(int x, int y) const { return Decode(Screen.Pixel(x, y)); }
};

}  // namespace transition::frame_fixture
