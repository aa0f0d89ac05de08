#pragma once
// The frame cases the benchmarks time: the frame model's bitmaps for a size, the baseline copy
// of one whole frame, and each style's target as a multiple of that copy. Shared by the
// benchmark programs so that every one of them draws the same pictures at the same sizes.

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "bench/bench_pictures.h"
#include "bench/compiler_barrier.h"
#include "graphics/bitmap.h"
#include "transition/frame.h"
#include "transition/show_style.h"
#include "transition/style_table.h"

namespace bench {

struct FrameSize {
  int Width;
  int Height;
  std::string Label() const { return std::to_string(Width) + "x" + std::to_string(Height); }
};

inline constexpr FrameSize FullHd{1920, 1080};
inline constexpr FrameSize Vga{640, 480};
inline constexpr FrameSize UltraHd{3840, 2160};
inline constexpr FrameSize TableSizes[] = {Vga, FullHd, UltraHd};
inline constexpr int Progress = 50;

// How many whole-frame copies one frame of a style may cost.
struct RatioTarget {
  const char* Kind;
  double Ratio;
};

inline RatioTarget TargetFor(int style) {
  switch (transition::StyleTable[style].family) {
    case transition::Family::Rectangle: return {"rectangle", 2.0};
    case transition::Family::RandomPattern: return {"random", 3.0};
    case transition::Family::Pixel: return style == 118 ? RatioTarget{"fade", 4.0} : RatioTarget{"pivot", 8.0};
    default: return {"region", 2.0};
  }
}

// The random squares and speckle styles are also measured on a 4K frame, where their regions
// have the most rectangles.
inline bool MeasuredAtUltraHd(int style) { return style >= 123 && style <= 127; }

// "DrawFrame/007/640x480": the style with three digits, so that names sort by style.
inline std::string StyleSizeName(const char* what, int style, FrameSize size) {
  char name[64];
  std::snprintf(name, sizeof name, "%s/%03d/%dx%d", what, style, size.Width, size.Height);
  return name;
}
inline std::string FrameName(int style, FrameSize size) { return StyleSizeName("DrawFrame", style, size); }

// The frame model's bitmaps for one size, made once and shared by every style.
struct FrameBitmaps {
  graphics::Bitmap OldImage;
  graphics::Bitmap NewDevice;
  graphics::Bitmap New24;
  graphics::Bitmap ScreenDevice;
  graphics::Bitmap Screen24;
};

inline FrameBitmaps& BitmapsFor(FrameSize size) {
  using graphics::PixelFormat;
  static std::map<std::pair<int, int>, FrameBitmaps> made;
  const auto key = std::make_pair(size.Width, size.Height);
  auto found = made.find(key);
  if (found == made.end()) {
    const int w = size.Width;
    const int h = size.Height;
    FrameBitmaps bitmaps{MakeTestPicture(w, h, 0, PixelFormat::Device32), MakeTestPicture(w, h, 1, PixelFormat::Device32),
                         MakeTestPicture(w, h, 1, PixelFormat::Rgb24), graphics::Bitmap(w, h, PixelFormat::Device32),
                         graphics::Bitmap(w, h, PixelFormat::Rgb24)};
    found = made.emplace(key, std::move(bitmaps)).first;
  }
  return found->second;
}

// The baseline: one copy of a whole device-format frame (4 bytes a pixel), between the frame
// model's own bitmaps, so that it works on the same memory as the frames it is compared with.
inline void CopyWholeFrame(FrameBitmaps& bitmaps) {
  std::memcpy(bitmaps.ScreenDevice.Row(0), bitmaps.OldImage.Row(0),
              bitmaps.OldImage.Stride() * static_cast<std::size_t>(bitmaps.OldImage.Height()));
  ClobberMemory();
}

// The least a frame drawn from both pictures can cost: each row's left half copied from the old
// image and its right half from the new one, by the library's copy. Not a style, a yardstick: on
// a machine whose memory serves two streams of reads worse than one, the styles that mix both
// pictures cost more than one copy for that alone, and this shows how much.
inline void CopyRowHalvesFromBothPictures(FrameBitmaps& bitmaps) {
  const graphics::Bitmap& left = bitmaps.OldImage;
  const graphics::Bitmap& right = bitmaps.NewDevice;
  graphics::Bitmap& frame = bitmaps.ScreenDevice;
  const std::size_t rowBytes = static_cast<std::size_t>(frame.Width()) * 4;
  const std::size_t half = rowBytes / 2 / 4 * 4;
  for (int y = 0; y < frame.Height(); ++y) {
    std::memcpy(frame.Row(y), left.Row(y), half);
    std::memcpy(frame.Row(y) + half, right.Row(y) + half, rowBytes - half);
  }
  ClobberMemory();
}

// One frame of the style at the benchmarks' progress. The pixel styles get 24-bit bitmaps,
// every other style device-format ones, as in the control.
inline transition::FrameInputs FrameInputsFor(FrameBitmaps& bitmaps, int style) {
  const bool rows24 = transition::FrameFormatForStyle(style) == graphics::PixelFormat::Rgb24;
  transition::FrameInputs frame;
  frame.OldImage = &bitmaps.OldImage;
  frame.NewImage = rows24 ? &bitmaps.New24 : &bitmaps.NewDevice;
  frame.Screen = rows24 ? &bitmaps.Screen24 : &bitmaps.ScreenDevice;
  frame.Style = static_cast<transition::TShowStyle>(style);
  frame.Step = 4;
  frame.Progress = Progress;
  return frame;
}

inline void DrawFrameAtProgress(transition::FrameInputs& frame) {
  frame.Progress = Progress;  // "Swap" moves it to 100
  transition::DrawFrame(frame);
  ClobberMemory();
}

}  // namespace bench
