#pragma once
// A picture made to the monitor's own size before it comes in: one photo fitted into it, or
// two portraits side by side, each fitted into its half with a narrow gap between them, and
// the bands beside a photo in the background colour or a blurred copy of that photo. The
// view then shows it one to one, and a transition brings the whole of it in at once, bands
// included, so that no band keeps pixels of the picture before.

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "graphics/bitmap.h"
#include "graphics/color.h"
#include "graphics/geometry.h"
#include "screensaver/show/portrait_pairing.h"

namespace screensaver {

struct Framing {
  int Width = 0;   // the monitor's (the view's) size
  int Height = 0;
  bool Pairs = false;  // two portraits may share the monitor
  bool Blurs = false;  // the bands show a blurred copy of the photo, else the background colour
  graphics::Color Background;
  bool operator==(const Framing&) const = default;
};

// The gap between the halves of a pair: narrow, and never nothing.
int PairGap(int monitorWidth);
// Where each photo of a pair stands on the monitor.
graphics::Rect LeftHalf(const Framing& framing);
graphics::Rect RightHalf(const Framing& framing);

// The photo alone, fitted into the monitor.
graphics::Bitmap FramedAlone(const graphics::Bitmap& photo, const Framing& framing);
// The two photos side by side, left first.
graphics::Bitmap FramedPair(const graphics::Bitmap& left, const graphics::Bitmap& right, const Framing& framing);

// One turn of a framed show: the picture made for the monitor, and what was learnt on the way.
struct FramedTurn {
  graphics::Bitmap Picture;
  PictureShape Shape = PictureShape::Unknown;  // of the turn's own photo
  std::optional<std::size_t> Partner;          // the candidate shown beside it
  // The shapes of the candidates, as far as they were decoded; Unknown for the others.
  std::vector<PictureShape> CandidateShapes;
  // The same turn made for each of the other monitors' framings: the pair where that monitor
  // pairs too, else the turn's own photo alone.
  std::vector<graphics::Bitmap> Others;
};

// Decodes candidate number n, or gives none when it cannot be read (it then comes alone at its
// own turn, and meets its error there).
using CandidateLoader = std::function<std::optional<graphics::Bitmap>(std::size_t candidate)>;

// Frames the turn's photo: a portrait on a monitor that pairs takes the first of the candidates
// (portraits that belong with it, in the order they are tried) that turns out a portrait too;
// the candidates are decoded one by one until one does. framing is the show's own monitor's,
// which decides the pair; others those of the other monitors.
FramedTurn FrameTurn(graphics::Bitmap photo, std::size_t candidates, const CandidateLoader& load,
                     const Framing& framing, std::span<const Framing> others = {});

}  // namespace screensaver
