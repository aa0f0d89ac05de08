// frame-digest: one line per drawn frame (style, size, progress, with or without a before-frame handler,
// and a 64-bit digest of the frame's bytes). Two builds that print the same lines draw the same pixels;
// scripts/frame-digest-compare.sh runs it for a revision and for the working tree and compares.
//
// Usage: frame-digest [FIRST_STYLE [LAST_STYLE]]
// The vector kernels it drew with (SAVER_INSTRUCTION_SET lowers the choice) go to the error output, so
// that the digests of builds that chose differently stay comparable.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "graphics/bitmap.h"
#include "graphics/instruction_set.h"
#include "transition/frame.h"
#include "transition/random.h"
#include "transition/show_style.h"
#include "dev-tools/bitmap_digest.h"

namespace {

struct Size {
  int Width;
  int Height;
};

// The two screen sizes the benchmarks measure, plus odd sizes that catch vector tails and one-pixel rounding.
constexpr Size FrameSizes[] = {{640, 480}, {1920, 1080}, {101, 67}, {333, 250}, {7, 5}};
constexpr int ProgressValues[] = {1, 7, 25, 50, 63, 88, 99};
constexpr int FrameStep = 4;

graphics::Bitmap NoisePicture(Size size, graphics::PixelFormat format, unsigned seed) {
  graphics::Bitmap picture(size.Width, size.Height, format);
  std::mt19937 random(seed);
  const int rowBytes = size.Width * picture.BytesPerPixel();
  for (int y = 0; y < size.Height; ++y) {
    std::uint8_t* row = picture.Row(y);
    for (int x = 0; x < rowBytes; ++x) row[x] = static_cast<std::uint8_t>(random());
  }
  return picture;
}

}  // namespace

int main(int argc, char** argv) {
  const int firstStyle = argc > 1 ? std::atoi(argv[1]) : 1;
  const int lastStyle = argc > 2 ? std::atoi(argv[2]) : 127;
  using graphics::PixelFormat;
  std::fprintf(stderr, "vector kernels: %s (detected: %s)\n",
               graphics::InstructionSetName(graphics::ActiveInstructionSet()),
               graphics::InstructionSetName(graphics::DetectedInstructionSet()));
  for (const Size size : FrameSizes) {
    // Not const: older revisions took the pictures by plain pointers.
    graphics::Bitmap oldImage = NoisePicture(size, PixelFormat::Device32, 1);
    graphics::Bitmap newImage32 = NoisePicture(size, PixelFormat::Device32, 2);
    graphics::Bitmap newImage24 = NoisePicture(size, PixelFormat::Rgb24, 3);
    for (int style = firstStyle; style <= lastStyle; ++style) {
      const PixelFormat format = transition::FrameFormatForStyle(style);
      for (const int progress : ProgressValues) {
        for (const bool withHandler : {false, true}) {
          graphics::Bitmap screen(size.Width, size.Height, format);
          transition::FrameInputs inputs;
          inputs.OldImage = &oldImage;
          inputs.NewImage = format == PixelFormat::Rgb24 ? &newImage24 : &newImage32;
          inputs.Screen = &screen;
          inputs.Style = static_cast<transition::TShowStyle>(style);
          inputs.Step = FrameStep;
          inputs.Progress = static_cast<std::uint8_t>(progress);
          if (withHandler) inputs.OnBeforeNewFrame = [](graphics::Bitmap&, graphics::Bitmap&) {};
          // Styles with random patterns draw the same frame for the same seed.
          transition::RandomSeed(static_cast<std::uint32_t>(style * 1000 + progress * 10 + withHandler));
          transition::DrawFrame(inputs);
          std::printf("%d %dx%d %d %d %016llx\n", style, size.Width, size.Height, progress, withHandler ? 1 : 0,
                      static_cast<unsigned long long>(tools::BitmapDigest(screen)));
        }
      }
    }
  }
  return 0;
}
