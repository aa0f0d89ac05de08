// The pixel styles touch every pixel of every frame. Each is measured on a full-HD frame next to
// a plain copy of the same frame, the baseline: the fade should stay within about 4 times the
// copy, a pivot within about 8 times.

#include <benchmark/benchmark.h>

#include <cstring>

#include "graphics/bitmap.h"
#include "transition/effects/pixel_effects.h"

namespace {

using graphics::Bitmap;
using graphics::PixelFormat;

constexpr int Width = 1920;
constexpr int Height = 1080;

Bitmap Pattern(int seed) {
  Bitmap bitmap(Width, Height, PixelFormat::Rgb24);
  for (int y = 0; y < Height; ++y) {
    std::uint8_t* row = bitmap.row(y);
    for (int i = 0; i < Width * 3; ++i) row[i] = static_cast<std::uint8_t>(i * 7 + y * 13 + seed);
  }
  return bitmap;
}

void FrameCopy(benchmark::State& state) {
  const Bitmap source = Pattern(1);
  Bitmap frame = Pattern(2);
  for (auto _ : state) {
    for (int y = 0; y < Height; ++y) std::memcpy(frame.row(y), source.row(y), frame.stride());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(FrameCopy)->Unit(benchmark::kMillisecond);

void Fade(benchmark::State& state) {
  const Bitmap source = Pattern(1);
  Bitmap frame = Pattern(2);
  for (auto _ : state) {
    transition::FadePixels(frame, source, 37);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(Fade)->Unit(benchmark::kMillisecond);

void Pivot(benchmark::State& state) {
  const Bitmap source = Pattern(1);
  Bitmap frame = Pattern(2);
  const double angle = transition::PivotAngle(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    transition::PivotPixels(frame, source, -1, -1, angle);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(Pivot)->Arg(0)->Arg(50)->Arg(90)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
