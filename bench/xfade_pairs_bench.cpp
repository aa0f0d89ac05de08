// Milliseconds per frame of the four styles that match common video cross-fade transitions,
// on two real pictures at 1920 x 1080, averaged over a whole transition (progress 1 to 99).
// scripts/bench-ffmpeg.sh runs it beside a video tool on the same pictures.
//
// Extra arguments before the benchmark flags: --old PATH --new PATH (BMP or JPEG; default the
// demo pictures). Both are stretched to 1920 x 1080 when they have another size.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "graphics/canvas.h"
#include "codecs/picture.h"
#include "transition/frame.h"
#include "transition/show_style.h"

namespace {

using graphics::Bitmap;
using graphics::PixelFormat;

constexpr int Width = 1920;
constexpr int Height = 1080;

struct Pair {
  const char* VideoTransition;  // the cross-fade filter's name for the nearest transition
  int Style;
};

const Pair Pairs[] = {
    {"fade", 118},        // "Fade"
    {"wipeleft", 6},      // "Reveal from right"
    {"slideleft", 3},     // "Slide in from right"
    {"circleopen", 84},   // "Circular reveal from centre"
};

Bitmap LoadAtFrameSize(const std::string& path, PixelFormat format) {
  codecs::Picture picture;
  picture.LoadFromFile(path);
  const Bitmap& loaded = *picture.Graphic();
  Bitmap frame(Width, Height, format);
  graphics::Canvas(frame).StretchCopy({0, 0, Width, Height}, loaded, {0, 0, loaded.Width(), loaded.Height()});
  return frame;
}

struct Pictures {
  Bitmap OldImage;
  Bitmap NewDevice;
  Bitmap New24;
};

void DrawTransitionFrames(benchmark::State& state, Pictures* pictures, int style) {
  const bool rows24 = transition::FrameFormatForStyle(style) == PixelFormat::Rgb24;
  Bitmap screen(Width, Height, transition::FrameFormatForStyle(style));
  transition::FrameInputs frame;
  frame.OldImage = &pictures->OldImage;
  frame.NewImage = rows24 ? &pictures->New24 : &pictures->NewDevice;
  frame.Screen = &screen;
  frame.Style = static_cast<transition::TShowStyle>(style);
  frame.Step = 1;
  int progress = 0;
  for (auto _ : state) {
    progress = progress % 99 + 1;
    frame.Progress = static_cast<std::uint8_t>(progress);
    transition::DrawFrame(frame);
    benchmark::ClobberMemory();
  }
}

// Takes --old and --new out of the arguments, leaving the rest to the benchmark library.
std::string TakeOption(int& argc, char** argv, const std::string& name, const std::string& fallback) {
  for (int index = 1; index + 1 < argc; ++index) {
    if (name == argv[index]) {
      const std::string value = argv[index + 1];
      for (int rest = index; rest + 2 < argc; ++rest) argv[rest] = argv[rest + 2];
      argc -= 2;
      return value;
    }
  }
  return fallback;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string oldPath = TakeOption(argc, argv, "--old", SAMPLE_PICTURES "/old.jpg");
  const std::string newPath = TakeOption(argc, argv, "--new", SAMPLE_PICTURES "/new.jpg");
  Pictures pictures;
  try {
    pictures = {LoadAtFrameSize(oldPath, PixelFormat::Device32), LoadAtFrameSize(newPath, PixelFormat::Device32),
                LoadAtFrameSize(newPath, PixelFormat::Rgb24)};
  } catch (const std::exception& error) {
    std::fprintf(stderr, "xfade_pairs_bench: %s\n", error.what());
    return 1;
  }
  for (const Pair& pair : Pairs) {
    const std::string name = "Frame/" + std::to_string(pair.Style) + "/" + pair.VideoTransition;
    benchmark::RegisterBenchmark(name.c_str(), DrawTransitionFrames, &pictures, pair.Style)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
