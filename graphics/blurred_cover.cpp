#include "graphics/blurred_cover.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "graphics/canvas.h"

namespace graphics {
namespace {

// The blur on the small copy: about a tenth of its width each way, three passes.
constexpr int kBlurPasses = 3;
constexpr int kRadiusFraction = 14;
// Picture pixels sampled along each axis for each pixel of the small copy.
constexpr int kSamplesPerCell = 4;

// One box pass over count pixels spaced step bytes apart (4 channels each, the fourth copied
// along), through line, a copy of the pixels taken first so that the pass may write in place.
void BoxPass(std::uint8_t* first, int count, std::size_t step, int radius, std::vector<std::uint8_t>& line) {
  line.resize(static_cast<std::size_t>(count) * 4);
  for (int i = 0; i < count; ++i) std::copy_n(first + static_cast<std::size_t>(i) * step, 4, &line[static_cast<std::size_t>(i) * 4]);
  const int window = 2 * radius + 1;
  const auto at = [&](int i, int channel) {
    return static_cast<int>(line[static_cast<std::size_t>(std::clamp(i, 0, count - 1)) * 4 + static_cast<std::size_t>(channel)]);
  };
  for (int channel = 0; channel < 3; ++channel) {
    int sum = 0;
    for (int i = -radius; i <= radius; ++i) sum += at(i, channel);
    for (int i = 0; i < count; ++i) {
      first[static_cast<std::size_t>(i) * step + static_cast<std::size_t>(channel)] =
          static_cast<std::uint8_t>((sum + window / 2) / window);
      sum += at(i + radius + 1, channel) - at(i - radius, channel);
    }
  }
}

void Darken(Bitmap& picture, int brightness) {
  for (int y = 0; y < picture.Height(); ++y) {
    std::uint8_t* row = picture.Row(y);
    for (int x = 0; x < picture.Width() * 4; ++x) {
      if (x % 4 != 3) row[x] = static_cast<std::uint8_t>((row[x] * brightness + 128) >> 8);
    }
  }
}

}  // namespace

void BoxBlur(Bitmap& picture, int radius, int passes) {
  if (picture.Empty() || radius <= 0) return;
  std::vector<std::uint8_t> line;
  for (int pass = 0; pass < passes; ++pass) {
    for (int y = 0; y < picture.Height(); ++y) BoxPass(picture.Row(y), picture.Width(), 4, radius, line);
    for (int x = 0; x < picture.Width(); ++x) {
      BoxPass(picture.Row(0) + static_cast<std::size_t>(x) * 4, picture.Height(), picture.Stride(), radius, line);
    }
  }
}

Bitmap BlurredCoverCells(const Bitmap& picture, int width, int height) {
  if (picture.Empty() || width <= 0 || height <= 0) return {};
  const int smallWidth = std::max(1, (width + kCoverCellPixels - 1) / kCoverCellPixels);
  const int smallHeight = std::max(1, (height + kCoverCellPixels - 1) / kCoverCellPixels);
  // The picture scaled to cover the small copy, centred: the canvas cuts what overflows. A
  // picture much larger is sampled first, a few pixels to each of the small copy's: the blur
  // hides what sampling misses, and filtering every pixel of a large photo took most of the time.
  const int sampledWidth = smallWidth * kSamplesPerCell, sampledHeight = smallHeight * kSamplesPerCell;
  const bool samples = picture.Width() > 2 * sampledWidth && picture.Height() > 2 * sampledHeight;
  const int coverWidth = samples ? sampledWidth : smallWidth, coverHeight = samples ? sampledHeight : smallHeight;
  const double scale = std::max(static_cast<double>(coverWidth) / picture.Width(),
                                static_cast<double>(coverHeight) / picture.Height());
  const int scaledWidth = std::max(coverWidth, static_cast<int>(picture.Width() * scale + 0.5));
  const int scaledHeight = std::max(coverHeight, static_cast<int>(picture.Height() * scale + 0.5));
  const Rect scaled = Rect{0, 0, scaledWidth, scaledHeight}.Offset((coverWidth - scaledWidth) / 2,
                                                                   (coverHeight - scaledHeight) / 2);
  Bitmap small(smallWidth, smallHeight);
  if (samples) {
    Bitmap sampled(sampledWidth, sampledHeight);
    Canvas(sampled).StretchCopy(scaled, picture, {0, 0, picture.Width(), picture.Height()});
    Canvas(small).SmoothStretchDraw({0, 0, smallWidth, smallHeight}, sampled);
  } else {
    Canvas(small).SmoothStretchDraw(scaled, picture);
  }
  BoxBlur(small, std::max(1, std::max(smallWidth, smallHeight) / kRadiusFraction), kBlurPasses);
  Darken(small, kCoverBrightness);
  return small;
}

Bitmap BlurredCover(const Bitmap& picture, int width, int height) {
  const Bitmap cells = BlurredCoverCells(picture, width, height);
  if (cells.Empty()) return {};
  Bitmap cover(width, height);
  Canvas(cover).SmoothStretchDraw({0, 0, width, height}, cells);
  return cover;
}

}  // namespace graphics
