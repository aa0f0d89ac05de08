#include "transition/view/caption_drawing.h"

#include <algorithm>

namespace transition {
namespace {

// The band darkens what lies under it to this share of its light at full opacity: white
// (relative luminance 1) under it becomes about 0.14, against which white text stands 5.3 : 1.
constexpr int kBandDarkness = 150;  // of 255
// The shadow that keeps a glyph's edge crisp where the band is thin.
constexpr int kShadowDarkness = 200;

void Darken(std::uint8_t* pixel, int amount) {
  for (int c = 0; c < 3; ++c) pixel[c] = static_cast<std::uint8_t>(pixel[c] * (255 - amount) / 255);
}
void Lighten(std::uint8_t* pixel, int amount) {
  for (int c = 0; c < 3; ++c) pixel[c] = static_cast<std::uint8_t>(pixel[c] + (255 - pixel[c]) * amount / 255);
}

// The band: darkest inside, fading out over feather pixels at its edges.
void DrawBand(graphics::Bitmap& frame, const graphics::Rect& band, int feather, Opacity opacity) {
  const int bytes = frame.BytesPerPixel();
  const int top = std::max(0, band.Top), bottom = std::min(frame.Height(), band.Bottom);
  const int left = std::max(0, band.Left), right = std::min(frame.Width(), band.Right);
  for (int y = top; y < bottom; ++y) {
    std::uint8_t* row = frame.Row(y);
    const int edgeY = std::min(y - band.Top, band.Bottom - 1 - y);
    for (int x = left; x < right; ++x) {
      const int edge = std::min({edgeY, x - band.Left, band.Right - 1 - x});
      const int ramp = feather <= 0 || edge >= feather ? 255 : 255 * (edge + 1) / (feather + 1);
      Darken(row + x * bytes, kBandDarkness * ramp / 255 * opacity / 255);
    }
  }
}

// The text's coverage at (x, y) of the frame: shadow first, then the light text over it.
void DrawText(graphics::Bitmap& frame, const platform::TextCoverage& text, int x0, int y0, int shadow,
              Opacity opacity) {
  const int bytes = frame.BytesPerPixel();
  const auto layer = [&](int dx, int dy, bool light) {
    for (int y = 0; y < text.Height; ++y) {
      const int fy = y0 + dy + y;
      if (fy < 0 || fy >= frame.Height()) continue;
      std::uint8_t* row = frame.Row(fy);
      for (int x = 0; x < text.Width; ++x) {
        const int fx = x0 + dx + x;
        const int cover = text.Alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(text.Width) +
                                     static_cast<std::size_t>(x)];
        if (cover == 0 || fx < 0 || fx >= frame.Width()) continue;
        if (light)
          Lighten(row + fx * bytes, cover * opacity / 255);
        else
          Darken(row + fx * bytes, kShadowDarkness * cover / 255 * opacity / 255);
      }
    }
  };
  layer(shadow, shadow, false);
  layer(0, 0, true);
}

}  // namespace

graphics::Rect DrawCaption(graphics::Bitmap& frame, const std::vector<platform::TextCoverage>& lines, int driftX,
                           int driftY, Opacity opacity) {
  if (opacity == 0 || lines.empty() || frame.Empty()) return {};
  int width = 0, height = 0;
  for (const platform::TextCoverage& line : lines) {
    width = std::max(width, line.Width);
    height += line.Height;
  }
  if (width == 0 || height == 0) return {};
  const int lineHeight = lines.front().Height;
  const int padding = std::max(2, lineHeight / 2);
  const int margin = lineHeight;
  const graphics::Rect band{margin + driftX - padding, frame.Height() - margin - driftY - height - padding,
                            margin + driftX + width + padding, frame.Height() - margin - driftY + padding};
  DrawBand(frame, band, padding / 2, opacity);
  int y = band.Top + padding;
  const int shadow = std::max(1, lineHeight / 16);
  for (const platform::TextCoverage& line : lines) {
    DrawText(frame, line, band.Left + padding, y, shadow, opacity);
    y += line.Height;
  }
  return band;
}

graphics::Rect DrawPauseMark(graphics::Bitmap& frame, int size) {
  if (frame.Empty() || size <= 0) return {};
  const int padding = std::max(2, size / 3);
  const graphics::Rect band{frame.Width() - 2 * size - 2 * padding, size, frame.Width() - size,
                            2 * size + 2 * padding};
  DrawBand(frame, band, padding / 2, 255);
  const int bar = std::max(1, size / 3);
  platform::TextCoverage bars{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size, 0)};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      if (x < bar || x >= size - bar) bars.Alpha[static_cast<std::size_t>(y) * size + x] = 255;
    }
  }
  DrawText(frame, bars, band.Left + padding, band.Top + padding, std::max(1, size / 16), 255);
  return band;
}

CaptionOffset CaptionDrift(std::int64_t pictureNumber, int lineHeight) {
  // Eight places round a square whose side is a third of a line: never more than a few pixels.
  static constexpr CaptionOffset kRound[] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};
  const CaptionOffset place = kRound[static_cast<std::size_t>(pictureNumber % 8)];
  const int step = std::max(1, lineHeight / 6);
  return {place.X * step, place.Y * step};
}

}  // namespace transition
