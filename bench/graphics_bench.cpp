// The graphics core's heavy operations on full-HD frames, each as a multiple of copying one
// whole frame measured in the same run (the machines are shared: ratios hold, times drift).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "graphics/canvas.h"
#include "bench/ratio_report.h"

namespace {

using graphics::Bitmap;
using graphics::Canvas;
using graphics::PixelFormat;
using graphics::Rect;
using graphics::Region;

constexpr int kWidth = 1920, kHeight = 1080;

Bitmap Pattern(int width, int height, PixelFormat format) {
  Bitmap bitmap(width, height, format);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      bitmap.SetPixel(x, y, {static_cast<std::uint8_t>(x * 7 + y), static_cast<std::uint8_t>(x ^ y),
                             static_cast<std::uint8_t>(y * 3)});
  return bitmap;
}

const Bitmap& Frame() {
  static const Bitmap frame = Pattern(kWidth, kHeight, PixelFormat::Device32);
  return frame;
}

// The baseline: one memcpy of a whole device-format frame.
void FullFrameCopy(benchmark::State& state) {
  Bitmap target(kWidth, kHeight);
  for (auto _ : state) {
    std::memcpy(target.Row(0), Frame().Row(0), Frame().Stride() * kHeight);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(FullFrameCopy);

// Times one drawing onto a full-HD frame, the canvas set up outside the measurement.
template <class Drawing>
void TimeDrawing(benchmark::State& state, Drawing draw) {
  Bitmap target(kWidth, kHeight);
  Canvas canvas(target);
  for (auto _ : state) {
    draw(canvas);
    benchmark::ClobberMemory();
  }
}

// The view control showing a 1024 x 768 photo on a full-HD screen.
void SmoothEnlarge(benchmark::State& state) {
  const Bitmap photo = Pattern(1024, 768, PixelFormat::Device32);
  TimeDrawing(state, [&](Canvas& canvas) { canvas.SmoothStretchDraw({0, 0, kWidth, kHeight}, photo); });
}
BENCHMARK(SmoothEnlarge);

// A 4K photo shown on a full-HD screen.
void SmoothShrink(benchmark::State& state) {
  const Bitmap photo = Pattern(3840, 2160, PixelFormat::Device32);
  TimeDrawing(state, [&](Canvas& canvas) { canvas.SmoothStretchDraw({0, 0, kWidth, kHeight}, photo); });
}
BENCHMARK(SmoothShrink);

// A rectangle effect's copy: the whole picture squeezed into part of the frame, and a mirrored one.
void StretchCopyScaled(benchmark::State& state) {
  TimeDrawing(state, [](Canvas& canvas) {
    canvas.StretchCopy({-kWidth / 2, 0, kWidth + kWidth / 2, kHeight}, Frame(), {0, 0, kWidth, kHeight});
  });
}
BENCHMARK(StretchCopyScaled);

void StretchCopyOneToOne(benchmark::State& state) {
  TimeDrawing(state,
              [](Canvas& canvas) { canvas.StretchCopy({0, 0, kWidth, kHeight}, Frame(), {0, 0, kWidth, kHeight}); });
}
BENCHMARK(StretchCopyOneToOne);

void DrawAcrossFormats(benchmark::State& state) {
  const Bitmap source = Pattern(kWidth, kHeight, PixelFormat::Rgb24);
  TimeDrawing(state, [&](Canvas& canvas) { canvas.Draw(0, 0, source); });
}
BENCHMARK(DrawAcrossFormats);

// Vertical bars 5 pixels wide on a 10-pixel pitch, united one at a time, then drawn through.
Region VerticalBars() {
  Region bars;
  for (int x = 0; x < kWidth; x += 10) bars.Unite(Region::Rectangle({x, 0, x + 5, kHeight}));
  return bars;
}

void UniteVerticalBars(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(VerticalBars());
}
BENCHMARK(UniteVerticalBars);

// Criss-cross: horizontal and vertical bars, about 2,000 rectangles, united one at a time.
void UniteCrissCross(benchmark::State& state) {
  for (auto _ : state) {
    Region region;
    for (int y = 0; y < kHeight; y += 10) region.Unite(Region::Rectangle({0, y, kWidth, y + 5}));
    for (int x = 0; x < kWidth; x += 10) region.Unite(Region::Rectangle({x, 0, x + 5, kHeight}));
    benchmark::DoNotOptimize(region);
  }
}
BENCHMARK(UniteCrissCross);

// Random squares at half progress on a 4K frame, united one at a time in column order.
void UniteRandomSquares(benchmark::State& state) {
  std::mt19937 random(1);
  const int q = 2160 / 50 + 5;
  for (auto _ : state) {
    Region region;
    for (int x = 0; x < 3840; x += q)
      for (int y = 0; y < 2160; y += q)
        if (random() % 100 < 50) region.Unite(Region::Rectangle({x - q, y - q, x + q, y + q}));
    benchmark::DoNotOptimize(region);
  }
}
BENCHMARK(UniteRandomSquares);

void DrawThroughBars(benchmark::State& state) {
  const Region bars = VerticalBars();
  Bitmap target(kWidth, kHeight);
  Canvas canvas(target);
  canvas.ClipTo(bars);
  for (auto _ : state) {
    canvas.Draw(0, 0, Frame());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(DrawThroughBars);

// A circular reveal's region on a full-HD frame: an ellipse of about 1,900 x 1,100.
void RoundRectangleRegion(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(Region::RoundRectangle({-10, -10, kWidth + 10, kHeight + 10}, 1900, 1100));
}
BENCHMARK(RoundRectangleRegion);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::RememberingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double baseline = reporter.Seconds("FullFrameCopy");
  if (baseline <= 0) return 0;
  std::printf("\nAs multiples of one full-HD frame copy (%.3f ms):\n", baseline * 1e3);
  for (const char* name : {"SmoothEnlarge", "SmoothShrink", "StretchCopyScaled", "StretchCopyOneToOne",
                           "DrawAcrossFormats", "UniteVerticalBars", "UniteCrissCross", "UniteRandomSquares",
                           "DrawThroughBars", "RoundRectangleRegion"}) {
    const double seconds = reporter.Seconds(name);
    if (seconds > 0) std::printf("  %-22s %7.2f  (%.3f ms)\n", name, seconds / baseline, seconds * 1e3);
  }
  benchmark::Shutdown();
}
