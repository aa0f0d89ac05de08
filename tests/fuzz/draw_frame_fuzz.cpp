// One transition frame drawn from arbitrary inputs: any style number (those beyond the table
// included), progress and step, small pictures down to 1 x 1 and empty, either pixel format
// for each bitmap (the view keeps a 24-bit new image when the style changes mid-transition),
// and any set of handlers. The three bitmaps are of one size, as every caller makes them.
//
// Input layout: style, progress, step (2 bytes), flags, width, height, random seed (4 bytes),
// then the bytes the pictures are filled with (repeated; zeros when there are none).

#include <cstddef>
#include <cstdint>
#include <span>

#include "tests/fuzz/fuzz_support.h"
#include "graphics/bitmap.h"
#include "graphics/geometry.h"
#include "tests/fuzz/picture_fuzz.h"
#include "transition/frame.h"
#include "transition/random.h"
#include "transition/show_style.h"

namespace {

using graphics::Bitmap;
using graphics::PixelFormat;

enum Flag : std::uint8_t {
  kOldImage24 = 1 << 0,
  kNewImageOtherFormat = 1 << 1,
  kScreenOtherFormat = 1 << 2,
  kBeforeHandler = 1 << 3,
  kCustomDrawHandler = 1 << 4,
  kAfterHandler = 1 << 5,
  kInvalidateHandler = 1 << 6,
};

// The largest side drawn: small pictures find the edge cases and keep each input fast.
constexpr int kMaxSide = 40;

struct InputBytes {
  std::span<const std::uint8_t> Bytes;
  std::size_t Next = 0;
  std::uint8_t Byte() { return Next < Bytes.size() ? Bytes[Next++] : 0; }
};

PixelFormat Other(PixelFormat format) {
  return format == PixelFormat::Device32 ? PixelFormat::Rgb24 : PixelFormat::Device32;
}

Bitmap Picture(int width, int height, PixelFormat format, std::span<const std::uint8_t> fill, std::size_t offset) {
  Bitmap bitmap(width, height, format);
  if (fill.empty()) return bitmap;
  const std::size_t rowBytes = static_cast<std::size_t>(width) * bitmap.BytesPerPixel();
  std::size_t k = offset;
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = bitmap.Row(y);
    for (std::size_t x = 0; x < rowBytes; ++x) row[x] = fill[k++ % fill.size()];
  }
  return bitmap;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  InputBytes input{{data, size}};
  const std::uint8_t style = input.Byte();
  const std::uint8_t progress = input.Byte();
  const std::uint16_t step = static_cast<std::uint16_t>(input.Byte() | (input.Byte() << 8));
  const std::uint8_t flags = input.Byte();
  const int width = input.Byte() % (kMaxSide + 1);
  const int height = input.Byte() % (kMaxSide + 1);
  std::uint32_t seed = 0;
  for (int k = 0; k < 4; ++k) seed = (seed << 8) | input.Byte();
  const std::span<const std::uint8_t> fill = input.Bytes.subspan(input.Next);

  const PixelFormat frameFormat = transition::FrameFormatForStyle(style);
  const Bitmap oldImage = Picture(width, height, flags & kOldImage24 ? PixelFormat::Rgb24 : PixelFormat::Device32,
                                  fill, 0);
  Bitmap newImage = Picture(width, height, flags & kNewImageOtherFormat ? Other(frameFormat) : frameFormat, fill, 7);
  Bitmap screen(width, height, flags & kScreenOtherFormat ? Other(frameFormat) : frameFormat);

  transition::FrameInputs frame;
  frame.OldImage = &oldImage;
  frame.NewImage = &newImage;
  frame.Screen = &screen;
  frame.Style = style;
  frame.Progress = progress;
  frame.Step = step;
  // A handler that draws leaves its mark in a corner, as a caption would.
  const auto mark = [](Bitmap& picture, Bitmap& target) {
    fuzz::Expect(&picture != &target, "a handler got one bitmap twice");
    if (!target.Empty()) target.SetPixel(0, 0, target.Pixel(target.Width() - 1, target.Height() - 1));
  };
  if (flags & kBeforeHandler) frame.OnBeforeNewFrame = mark;
  if (flags & kCustomDrawHandler) frame.OnCustomDraw = mark;
  if (flags & kAfterHandler) frame.OnAfterNewFrame = mark;
  if (flags & kInvalidateHandler) frame.InvalidatePicRect = [](const graphics::Rect&) {};

  transition::RandomSeed(seed);
  transition::DrawFrame(frame);

  fuzz::Expect(frame.Progress <= 100, "the progress was left beyond 100");
  fuzz::Expect(screen.Width() == width && screen.Height() == height, "the frame changed its size");
  fuzz::gSink = fuzz::TouchEveryPixel(screen);
  return 0;
}
