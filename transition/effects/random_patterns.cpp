#include "transition/effects/random_patterns.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "transition/effect.h"
#include "transition/effects/axis_rectangles.h"
#include "transition/random.h"

namespace transition {
namespace {

using graphics::Rect;
using graphics::Region;

enum class Builder { Shred, Speckle };
enum class Extent { None, Once };  // 0, or the frame's extent

struct PatternStyle {
  int Style;
  Builder builder;
  Extent Xp;
  Extent Yp;
  int CodeX;
  int CodeY;
};

constexpr PatternStyle PatternStyles[] = {
    {65, Builder::Shred, Extent::Once, Extent::None, 1, 0},     // Uneven shred from right
    {66, Builder::Shred, Extent::Once, Extent::None, 2, 0},     // ... from left
    {67, Builder::Shred, Extent::Once, Extent::None, 3, 0},     // ... out from middle (horiz)
    {68, Builder::Shred, Extent::Once, Extent::None, 4, 0},     // ... in to middle (horiz)
    {76, Builder::Shred, Extent::None, Extent::Once, 0, 1},     // ... from bottom
    {77, Builder::Shred, Extent::None, Extent::Once, 0, 2},     // ... from top
    {78, Builder::Shred, Extent::None, Extent::Once, 0, 3},     // ... from horizon
    {79, Builder::Shred, Extent::None, Extent::Once, 0, 4},     // ... in to horizon
    {100, Builder::Shred, Extent::Once, Extent::Once, 1, 1},    // ... from bottom and right
    {101, Builder::Shred, Extent::Once, Extent::Once, 1, 2},    // ... from top and right
    {102, Builder::Shred, Extent::Once, Extent::Once, 2, 1},    // ... from bottom and left
    {103, Builder::Shred, Extent::Once, Extent::Once, 2, 2},    // ... from top and left
    {104, Builder::Shred, Extent::Once, Extent::Once, 1, 3},    // ... from horiz and right
    {105, Builder::Shred, Extent::Once, Extent::Once, 2, 3},    // ... from horiz and left
    {106, Builder::Shred, Extent::Once, Extent::Once, 3, 1},    // ... from bottom and vert middle
    {107, Builder::Shred, Extent::Once, Extent::Once, 3, 2},    // ... from top and vert middle
    {108, Builder::Shred, Extent::Once, Extent::Once, 3, 3},    // ... from centre
    {109, Builder::Shred, Extent::Once, Extent::Once, 4, 4},    // ... to centre
    {123, Builder::Speckle, Extent::Once, Extent::Once, 1, 0},  // Speckle appear from right
    {124, Builder::Speckle, Extent::Once, Extent::Once, 2, 0},  // ... from left
    {125, Builder::Speckle, Extent::Once, Extent::Once, 0, 1},  // ... from bottom
    {126, Builder::Speckle, Extent::Once, Extent::Once, 0, 2},  // ... from top
};

constexpr int RandomSquaresStyle = 127;

void AddSpeckles(AxisRectangles sink, int extent, int length, int breadth, int code) {
  if (code == 0) return;
  const int depth = extent < length ? length / 10 : 0;  // the fringe vanishes once complete
  const int cell = std::max(depth / 20, 2);
  const int positions = depth / cell;
  const int nearZone = ((3 * depth) / cell) / 4;
  const bool fromFar = code == 1;
  const int front = fromFar ? length - extent : extent;
  // Each row's pieces are added in the order of their position along the row, so that the
  // region's sweep finds every row sorted already: from far, the cells come before the solid
  // part; from near, the cells are made from the far end and turned round afterwards.
  for (int across = 0; across < breadth; across += cell / 2) {
    if (!fromFar) sink.Add(0, across, front, across + cell);
    const std::size_t firstCell = sink.Count();
    // n counts cell positions away from the front; a near cell is taken with chance
    // min(2, n) / n, a far one with chance 1 / n.
    for (int n = positions; n >= 1; --n) {
      const int threshold = n <= nearZone ? 1 : 0;
      if (Random(n) > threshold) continue;
      if (fromFar) {
        sink.Add(front - n * cell, across, front - n * cell + cell, across + cell);
      } else {
        sink.Add(front + n * cell - cell, across, front + n * cell, across + cell);
      }
    }
    if (fromFar) {
      sink.Add(front, across, length, across + cell);
    } else {
      sink.ReverseFrom(firstCell);
    }
  }
}

// The pieces of a pattern under construction. Kept between frames: a 4K frame's speckles are
// tens of thousands of rectangles, and fresh memory of that size costs a page fault per page
// each frame. Each pattern fills and hands it on before the next one starts.
std::vector<Rect>& PieceBuffer() {
  thread_local std::vector<Rect> pieces;
  pieces.clear();
  return pieces;
}

int ExtentValue(Extent extent, int value) { return extent == Extent::Once ? value : 0; }

}  // namespace

void DrawShredStrips(ShredStrips& strips, int extent, int length, int breadth, int code) {
  if (code == 0 || breadth <= 0) {
    strips.Reset(0, ShredStrips::Pitch);
    return;
  }
  // Once complete the strips end exactly at the edges.
  const int jitter = extent < length ? length / 7 : 0;
  // Every strip is 5 + breadth mod 5 wide, so the last one reaches the far side.
  strips.Reset((breadth + ShredStrips::Pitch - 1) / ShredStrips::Pitch, 5 + breadth % 5);
  for (int strip = 0; strip < strips.Count(); ++strip) {
    // One statement per draw: the order of the values is part of the pattern.
    const int r1 = Random(jitter);
    const int r2 = Random(jitter);
    switch (code) {
      case 1:
        strips.Add(strip, length - extent + r1 - r2, length);
        break;
      case 2:
        strips.Add(strip, 0, extent + r1 - r2);
        break;
      case 3: {
        const int r3 = Random(jitter);
        const int r4 = Random(jitter);
        strips.Add(strip, (length - extent + r1 - r2) / 2, length / 2);
        strips.Add(strip, length / 2, (length + extent + r3 - r4) / 2);
        break;
      }
      default: {
        const int r3 = Random(jitter);
        const int r4 = Random(jitter);
        strips.Add(strip, length - (extent + r1 - r2) / 2, length);
        strips.Add(strip, 0, (extent + r3 - r4) / 2);
        break;
      }
    }
  }
}

std::optional<Region> ShredRegion(int XP, int YP, int W, int H, int codeX, int codeY) {
  if (codeX == 0 && codeY == 0) return std::nullopt;
  // Kept between frames, as the other patterns' pieces are.
  thread_local ShredStrips horizontal;
  thread_local ShredStrips vertical;
  DrawShredStrips(horizontal, XP, W, H, codeX);
  DrawShredStrips(vertical, YP, H, W, codeY);
  return ShredBands(horizontal, vertical);
}

std::optional<Region> SpeckleRegion(int XP, int YP, int W, int H, int codeX, int codeY) {
  if (codeX == 0 && codeY == 0) return std::nullopt;
  std::vector<Rect>& pieces = PieceBuffer();
  AddSpeckles(AxisRectangles(pieces, false), XP, W, H, codeX);
  AddSpeckles(AxisRectangles(pieces, true), YP, H, W, codeY);
  return Region::FromRectangles(pieces);
}

std::optional<Region> SquaresRegion(int W, int H, int progress) {
  const int half = std::max(std::min(W, H) / 50 + progress / 10, 1);
  std::vector<Rect>& squares = PieceBuffer();
  for (int x = 0; x < W; x += half) {
    for (int y = 0; y < H; y += half) {
      if (Random(100) < progress) squares.push_back({x - half, y - half, x + half, y + half});
    }
  }
  if (squares.empty()) return std::nullopt;
  return Region::FromRectangles(squares);
}

std::optional<Region> RandomPatternEffect(int style, const FrameGeometry& g) {
  if (style == RandomSquaresStyle) return SquaresRegion(g.W, g.H, g.Progress);
  for (const PatternStyle& row : PatternStyles) {
    if (row.Style != style) continue;
    const int XP = ExtentValue(row.Xp, g.X);
    const int YP = ExtentValue(row.Yp, g.Y);
    return row.builder == Builder::Shred ? ShredRegion(XP, YP, g.W, g.H, row.CodeX, row.CodeY)
                                         : SpeckleRegion(XP, YP, g.W, g.H, row.CodeX, row.CodeY);
  }
  return std::nullopt;
}

}  // namespace transition
