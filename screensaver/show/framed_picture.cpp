#include "screensaver/show/framed_picture.h"

#include <algorithm>

#include "graphics/blurred_cover.h"
#include "graphics/canvas.h"
#include "transition/view/fit_rect.h"

namespace screensaver {
namespace {

// About a hundred and twentieth of the monitor's width: 16 pixels on a full-HD monitor.
constexpr int kGapFraction = 120;

// The photo fitted into area, over its bands.
void DrawFitted(graphics::Canvas& canvas, const graphics::Rect& area, const graphics::Bitmap& photo,
                const Framing& framing) {
  if (framing.Blurs) {
    canvas.Draw(area.Left, area.Top, graphics::BlurredCover(photo, area.Width(), area.Height()));
  } else {
    canvas.Fill(area, framing.Background);
  }
  canvas.SmoothStretchDraw(transition::FitRect({0, 0, photo.Width(), photo.Height()}, area), photo);
}

}  // namespace

int PairGap(int monitorWidth) { return std::max(2, monitorWidth / kGapFraction); }

graphics::Rect LeftHalf(const Framing& framing) {
  return {0, 0, (framing.Width - PairGap(framing.Width)) / 2, framing.Height};
}

graphics::Rect RightHalf(const Framing& framing) {
  return {LeftHalf(framing).Right + PairGap(framing.Width), 0, framing.Width, framing.Height};
}

graphics::Bitmap FramedAlone(const graphics::Bitmap& photo, const Framing& framing) {
  graphics::Bitmap framed(framing.Width, framing.Height);
  graphics::Canvas canvas(framed);
  DrawFitted(canvas, {0, 0, framing.Width, framing.Height}, photo, framing);
  return framed;
}

graphics::Bitmap FramedPair(const graphics::Bitmap& left, const graphics::Bitmap& right, const Framing& framing) {
  graphics::Bitmap framed(framing.Width, framing.Height);
  graphics::Canvas canvas(framed);
  canvas.Fill({0, 0, framing.Width, framing.Height}, framing.Background);
  DrawFitted(canvas, LeftHalf(framing), left, framing);
  DrawFitted(canvas, RightHalf(framing), right, framing);
  return framed;
}

FramedTurn FrameTurn(graphics::Bitmap photo, std::size_t candidates, const CandidateLoader& load,
                     const Framing& framing) {
  FramedTurn turn;
  turn.Shape = ShapeOf(photo.Width(), photo.Height());
  turn.CandidateShapes.assign(candidates, PictureShape::Unknown);
  if (framing.Pairs && PairsPortraits(framing.Width, framing.Height) && turn.Shape == PictureShape::Portrait) {
    for (std::size_t candidate = 0; candidate < candidates; ++candidate) {
      std::optional<graphics::Bitmap> partner = load(candidate);
      if (!partner) continue;
      turn.CandidateShapes[candidate] = ShapeOf(partner->Width(), partner->Height());
      if (turn.CandidateShapes[candidate] != PictureShape::Portrait) continue;
      turn.Partner = candidate;
      turn.Picture = FramedPair(photo, *partner, framing);
      return turn;
    }
  }
  turn.Picture = FramedAlone(photo, framing);
  return turn;
}

}  // namespace screensaver
