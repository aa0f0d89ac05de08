/*
 * Composes finished pictures at each monitor's size. FrameTurn looks for a partner for the turn's
 * photo, then frames the result once for the show's monitor and once for each other one, through
 * FramedAlone or FramedPair. Both of these rely on DrawFitted, which paints the bands of an area
 * before the photo. The photos are decoded once and shared by all the framings.
 */
#include "screensaver/show/framed_picture.h"

#include <algorithm>

#include "graphics/blurred_cover.h"
#include "graphics/canvas.h"
#include "graphics/region.h"
#include "transition/view/fit_rect.h"

namespace screensaver {
namespace {

// About a hundred and twentieth of the monitor's width: 16 pixels on a full-HD monitor.
constexpr int kGapFraction = 120;

// The photo fitted into area, over its bands. The blurred copy is enlarged only where the bands
// show it, and a photo decoded at the size it is shown at is copied as it is: at 3840 x 2160
// enlarging the whole copy and filtering the photo one to one took as long again.
void DrawFitted(graphics::Canvas& canvas, const graphics::Rect& area, const graphics::Bitmap& photo,
                const Framing& framing) {
  const graphics::Rect shown = transition::FitRect({0, 0, photo.Width(), photo.Height()}, area);
  // The upper and lower bands take the area's full width and the side bands only the photo's
  // height, so no corner is painted twice.
  const graphics::Rect bands[] = {
      {area.Left, area.Top, area.Right, shown.Top},        // above
      {area.Left, shown.Bottom, area.Right, area.Bottom},  // below
      {area.Left, shown.Top, shown.Left, shown.Bottom},    // left
      {shown.Right, shown.Top, area.Right, shown.Bottom},  // right
  };
  const graphics::Bitmap cells =
      framing.Blurs ? graphics::BlurredCoverCells(photo, area.Width(), area.Height()) : graphics::Bitmap();
  for (const graphics::Rect& band : bands) {
    if (band.IsEmpty()) continue;
    // Covers both a framing without blur and a blurred copy that came back empty.
    if (cells.Empty()) {
      canvas.Fill(band, framing.Background);
      continue;
    }
    // The copy is stretched over the whole area for every band and only clipped to the band, so
    // the bands show matching parts of one picture. The clip must be gone before the photo is
    // drawn, or the photo would be cut to the last band.
    canvas.ClipTo(graphics::Region::Rectangle(band));
    canvas.SmoothStretchDraw(area, cells);
    canvas.RemoveClip();
  }
  if (shown.Width() == photo.Width() && shown.Height() == photo.Height()) {
    canvas.Draw(shown.Left, shown.Top, photo);
  } else {
    canvas.SmoothStretchDraw(shown, photo);
  }
}

}  // namespace

int PairGap(int monitorWidth) { return std::max(2, monitorWidth / kGapFraction); }

graphics::Rect LeftHalf(const Framing& framing) {
  // At width 1920 the gap is 16, so the left half ends at 952 and the right one runs from 968 to
  // 1920. An odd pixel left by the division goes to the right half.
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
  // DrawFitted paints only inside the halves, so the strip between them is filled here, in the
  // background colour even when the bands are blurred.
  canvas.Fill({LeftHalf(framing).Right, 0, RightHalf(framing).Left, framing.Height}, framing.Background);
  DrawFitted(canvas, LeftHalf(framing), left, framing);
  DrawFitted(canvas, RightHalf(framing), right, framing);
  return framed;
}

FramedTurn FrameTurn(graphics::Bitmap photo, std::size_t candidates, const CandidateLoader& load,
                     const Framing& framing, std::span<const Framing> others) {
  FramedTurn turn;
  turn.Shape = ShapeOf(photo.Width(), photo.Height());
  turn.CandidateShapes.assign(candidates, PictureShape::Unknown);
  std::optional<graphics::Bitmap> partner;
  // Tested before any candidate is loaded, so a turn that cannot pair costs no further decoding.
  if (framing.Pairs && PairsPortraits(framing.Width, framing.Height) && turn.Shape == PictureShape::Portrait) {
    for (std::size_t candidate = 0; candidate < candidates && !partner; ++candidate) {
      std::optional<graphics::Bitmap> loaded = load(candidate);
      // An unreadable candidate keeps Unknown and the search goes on. With an unreadable, a wide
      // and a portrait candidate, Partner becomes 2 and any later ones stay Unknown.
      if (!loaded) continue;
      turn.CandidateShapes[candidate] = ShapeOf(loaded->Width(), loaded->Height());
      if (turn.CandidateShapes[candidate] != PictureShape::Portrait) continue;
      turn.Partner = candidate;
      partner = std::move(loaded);
    }
  }
  const auto frame = [&](const Framing& monitor) {
    // Another monitor can pair only if the show's own framing led to a partner; it never starts a
    // search itself.
    const bool pairs = partner && monitor.Pairs && PairsPortraits(monitor.Width, monitor.Height);
    return pairs ? FramedPair(photo, *partner, monitor) : FramedAlone(photo, monitor);
  };
  turn.Picture = frame(framing);
  for (const Framing& monitor : others) turn.Others.push_back(frame(monitor));
  return turn;
}

}  // namespace screensaver
