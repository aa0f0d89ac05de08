#pragma once
// The shred patterns' regions, built band by band from the strips' regular layout instead of by
// the general sweep over rectangles. Strips lie on a 5-pixel pitch and are 5 to 9 pixels wide,
// so each touches or overlaps its neighbours and a line across them meets at most two: between
// two rows where some strip starts or ends, the covered columns are runs of neighbouring
// vertical strips, one span each, joined with the pieces of at most two horizontal strips.

#include <cstddef>
#include <span>
#include <vector>

#include "graphics/geometry.h"
#include "graphics/region.h"

namespace transition {

// The strips of one axis, written as if they moved along x: strip k lies across
// [k * Pitch, k * Pitch + width) and along its pieces (at most two).
class ShredStrips {
 public:
  static constexpr int Pitch = 5;
  static constexpr int MaxPieces = 2;

  // count strips of the given width, none with pieces yet. The band builder relies on widths
  // of Pitch to 2 * Pitch - 1; strips of other widths go to the general sweep.
  void Reset(int count, int width);
  // A piece of strip from along position start to end (at most MaxPieces a strip); reversed
  // ends are swapped and an empty piece is dropped, as the region of a rectangle would do.
  void Add(int strip, int start, int end);

  int Count() const { return static_cast<int>(FPieceCounts.size()); }
  int Width() const { return FWidth; }
  std::span<const graphics::Region::Span> Pieces(int strip) const {
    const std::size_t k = static_cast<std::size_t>(strip);
    return {FPieces.data() + MaxPieces * k, FPieceCounts[k]};
  }
  // The strips as rectangles: along x for horizontal strips, along y for vertical ones.
  void AppendRectangles(bool vertical, std::vector<graphics::Rect>& rectangles) const;

 private:
  int FWidth = Pitch;
  std::vector<graphics::Region::Span> FPieces;  // MaxPieces a strip
  std::vector<unsigned char> FPieceCounts;
};

// The union of horizontal strips (across y, along x) and vertical ones (across x, along y),
// equal band for band to Region::FromRectangles of their rectangles.
graphics::Region ShredBands(const ShredStrips& horizontal, const ShredStrips& vertical);

}  // namespace transition
