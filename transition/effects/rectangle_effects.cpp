// Styles 1 to 57: the new picture comes in by rectangles. Every style sets the destination R1
// in the frame and the source R2 in the new picture; the frame procedure copies R2 to R1,
// stretching. Multi-piece styles copy their leading pieces themselves. All arithmetic is int,
// and `/` truncates toward zero as the formulas require (also for negative values).

#include "transition/effects/rectangle_effects.h"

#include <algorithm>
#include <array>
#include <vector>

namespace transition {
namespace {

using graphics::Rect;

// A rectangle of one frame as a function of the frame's W, H, X and Y.
using RectFormula = Rect (*)(const FrameGeometry&);

// Lets each table row spell its rectangle exactly as (Left, Top, Right, Bottom) in W, H, X, Y.
#define RECT(left, top, right, bottom)                                  \
  [](const FrameGeometry& g) -> Rect {                                  \
    [[maybe_unused]] const int W = g.W, H = g.H, X = g.X, Y = g.Y;      \
    return {left, top, right, bottom};                                  \
  }

constexpr RectFormula Whole = RECT(0, 0, W, H);
// Marks a source that equals the destination: the picture is uncovered in place.
constexpr RectFormula SameAsDestination = nullptr;

struct Piece {
  RectFormula Destination;
  RectFormula Source;
};

struct SinglePieceStyle {
  int Style;
  Piece piece;
};

// Expand: the whole picture squeezed into R1. Slide: the whole picture moved in at full size.
// Reveal: uncovered in place. Expand in / Appear and Contract: a growing part magnified.
const std::array<SinglePieceStyle, 41> SinglePieceStyles = {{
    {1, {RECT(W - X, 0, W, H), Whole}},                    // Expand from right
    {2, {RECT(0, 0, X, H), Whole}},                        // Expand from left
    {3, {RECT(W - X, 0, 2 * W - X, H), Whole}},            // Slide in from right
    {4, {RECT(X - W, 0, X, H), Whole}},                    // Slide in from left
    {5, {RECT(0, 0, X, H), SameAsDestination}},            // Reveal from left
    {6, {RECT(W - X, 0, W, H), SameAsDestination}},        // Reveal from right
    {7, {RECT(0, 0, 2 * W - X, H), RECT(0, 0, X, H)}},     // Expand in from right
    {8, {RECT(X - W, 0, W, H), RECT(W - X, 0, W, H)}},     // Expand in from left
    {9, {RECT(X - W, 0, 2 * W - X, H), RECT((W - X) / 2, 0, (W + X) / 2, H)}},  // Expand in to middle
    {10, {RECT((W - X) / 2, 0, (W + X) / 2, H), Whole}},              // Expand out from middle
    {11, {RECT((W - X) / 2, 0, (W + X) / 2, H), SameAsDestination}},  // Reveal out from middle
    {18, {RECT(0, H - Y, W, H), Whole}},                   // Expand from bottom
    {19, {RECT(0, 0, W, Y), Whole}},                       // Expand from top
    {20, {RECT(0, H - Y, W, 2 * H - Y), Whole}},           // Slide in from bottom
    {21, {RECT(0, Y - H, W, Y), Whole}},                   // Slide in from top
    {22, {RECT(0, 0, W, Y), SameAsDestination}},           // Reveal from top
    {23, {RECT(0, H - Y, W, H), SameAsDestination}},       // Reveal from bottom
    {24, {RECT(0, 0, W, 2 * H - Y), RECT(0, 0, W, Y)}},    // Expand in from bottom
    {25, {RECT(0, Y - H, W, H), RECT(0, H - Y, W, H)}},    // Expand in from top
    {26, {RECT(0, Y - H, W, 2 * H - Y), RECT(0, (H - Y) / 2, W, (H + Y) / 2)}},  // Expand in to middle (horiz)
    {27, {RECT(0, (H - Y) / 2, W, (H + Y) / 2), Whole}},              // Expand out from middle (horiz)
    {28, {RECT(0, (H - Y) / 2, W, (H + Y) / 2), SameAsDestination}},  // Reveal from middle (horiz)
    {35, {RECT(W - X, H - Y, W, H), Whole}},               // Expand from bottom right
    {36, {RECT(W - X, 0, W, Y), Whole}},                   // Expand from top right
    {37, {RECT(0, 0, X, Y), Whole}},                       // Expand from top left
    {38, {RECT(0, H - Y, X, H), Whole}},                   // Expand from bottom left
    {39, {RECT(W - X, H - Y, 2 * W - X, 2 * H - Y), Whole}},  // Slide in from bottom right
    {40, {RECT(W - X, Y - H, 2 * W - X, Y), Whole}},       // Slide in from top right
    {41, {RECT(X - W, Y - H, X, Y), Whole}},               // Slide in from top left
    {42, {RECT(X - W, H - Y, X, 2 * H - Y), Whole}},       // Slide in from bottom left
    {43, {RECT(0, 0, X, Y), SameAsDestination}},           // Reveal from top left
    {44, {RECT(0, H - Y, X, H), SameAsDestination}},       // Reveal from bottom left
    {45, {RECT(W - X, H - Y, W, H), SameAsDestination}},   // Reveal from bottom right
    {46, {RECT(W - X, 0, W, Y), SameAsDestination}},       // Reveal from top right
    {47, {RECT(0, 0, 2 * W - X, 2 * H - Y), RECT(0, 0, X, Y)}},          // Appear and Contract to top left
    {48, {RECT(0, Y - H, 2 * W - X, H), RECT(0, H - Y, X, H)}},          // Appear and Contract to bottom left
    {49, {RECT(X - W, Y - H, W, H), RECT(W - X, H - Y, W, H)}},          // Appear and Contract to bottom right
    {50, {RECT(X - W, 0, W, 2 * H - Y), RECT(W - X, 0, W, Y)}},          // Appear and Contract to top right
    {51, {RECT(X - W, Y - H, 2 * W - X, 2 * H - Y),
          RECT((W - X) / 2, (H - Y) / 2, (W + X) / 2, (H + Y) / 2)}},    // Appear and Contract to middle
    {52, {RECT((W - X) / 2, (H - Y) / 2, (W + X) / 2, (H + Y) / 2), Whole}},              // Expand out from centre
    {53, {RECT((W - X) / 2, (H - Y) / 2, (W + X) / 2, (H + Y) / 2), SameAsDestination}},  // Reveal out from centre
}};

struct MultiPieceStyle {
  int Style;
  std::vector<Piece> Pieces;  // in drawing order; the last one is left to the compose step
};

// The one-pixel overlaps (+ 1, - 1) keep a seam from showing between the pieces.
const std::array<MultiPieceStyle, 12> MultiPieceStyles = {{
    {12, {{RECT(0, 0, X / 2 + 1, H), SameAsDestination},  // Reveal in from sides
          {RECT(W - X / 2 - 1, 0, W, H), SameAsDestination}}},
    {13, {{RECT(0, 0, X / 2 + 1, H), RECT(0, 0, W / 2 + 1, H)},  // Expand in from sides
          {RECT(W - X / 2 - 1, 0, W, H), RECT(W / 2, 0, W, H)}}},
    {16, {{RECT(0, 0, X, H), SameAsDestination},  // Build up from right
          {RECT(X, 0, W, H), RECT(X, 0, X + W / 20, H)}}},
    {17, {{RECT(W - X, 0, W, H), SameAsDestination},  // Build up from left
          {RECT(0, 0, W - X, H), RECT(W - X - W / 20, 0, W - X, H)}}},
    {29, {{RECT(0, 0, W, Y / 2 + 1), SameAsDestination},  // Slide in from top / bottom
          {RECT(0, H - Y / 2 - 1, W, H), SameAsDestination}}},
    {30, {{RECT(0, 0, W, Y / 2 + 1), RECT(0, 0, W, H / 2 + 1)},  // Expand in from top / bottom
          {RECT(0, H - Y / 2 - 1, W, H), RECT(0, H / 2, W, H)}}},
    {33, {{RECT(0, 0, W, Y), SameAsDestination},  // Expand from bottom (the vertical build-up)
          {RECT(0, Y, W, H), RECT(0, Y, W, Y + H / 20)}}},
    {34, {{RECT(0, H - Y, W, H), SameAsDestination},  // Expand in from top (the vertical build-up)
          {RECT(0, 0, W, H - Y), RECT(0, H - Y - H / 20, W, H - Y)}}},
    {54, {{RECT(0, 0, W, Y / 2), SameAsDestination},  // Reveal in to centre
          {RECT(0, H - Y / 2, W, H), SameAsDestination},
          {RECT(0, 0, X / 2, H), SameAsDestination},
          {RECT(W - X / 2, 0, W, H), SameAsDestination}}},
    {55, {{RECT(0, 0, X / 2 + 1, Y / 2 + 1), SameAsDestination},  // Quarters Reveal in to middle
          {RECT(0, H - Y / 2 - 1, X / 2 + 1, H), SameAsDestination},
          {RECT(W - X / 2 - 1, H - Y / 2 - 1, W, H), SameAsDestination},
          {RECT(W - X / 2 - 1, 0, W, Y / 2 + 1), SameAsDestination}}},
    {56, {{RECT(0, 0, X / 2 + 1, Y / 2 + 1), RECT(0, 0, W / 2 + 1, H / 2 + 1)},  // Quarters Expand to middle
          {RECT(0, H - Y / 2, X / 2 + 1, H), RECT(0, H / 2 + 1, W / 2 + 1, H)},
          {RECT(W - X / 2, H - Y / 2, W, H), RECT(W / 2 + 1, H / 2 + 1, W, H)},
          {RECT(W - X / 2, 0, W, Y / 2 + 1), RECT(W / 2 + 1, 0, W, H / 2 + 1)}}},
    {57, {{RECT((X - W) / 2, 0, X / 2 + 1, H / 2 + 1), RECT(0, 0, W / 2 + 1, H / 2 + 1)},  // Quarters Slide in to middle
          {RECT(W / 2 - 1, (Y - H) / 2, W, Y / 2 + 1), RECT(W / 2 - 1, 0, W, H / 2 + 1)},
          {RECT(W - X / 2, H / 2 - 1, W + (W - X) / 2, H), RECT(W / 2 + 1, H / 2 - 1, W, H)},
          {RECT(0, H - Y / 2, W / 2 + 1, H + (H - Y) / 2), RECT(0, H / 2 + 1, W / 2 + 1, H)}}},
}};

#undef RECT

// The far edge of a roll that starts at `extent` and moves toward `size` (unroll from left or
// top): it grows with the progress, keeps a tenth of the picture, and shrinks to nothing at
// the end. The three rules meet without a jump, up to rounding.
int RollEdgeMovingForward(int extent, int size) {
  if (extent < size / 5) return extent + extent / 2;
  if (extent + size / 5 > size) return extent + (size - extent) / 2;
  return extent + size / 10;
}

// The near edge of a roll whose boundary moves back from the far side (unroll from right or
// bottom); the same three rules, seen from the other end.
int RollEdgeMovingBack(int extent, int boundary, int size) {
  if (extent < size / 5) return boundary - extent / 2;
  if (boundary < size / 5) return boundary - boundary / 2;
  return boundary - size / 10;
}

UnrollFrame UnrollFromLeft(const FrameGeometry& g) {
  const int right = RollEdgeMovingForward(g.X, g.W);
  return {{g.X, 0, right, g.H}, {right, 0, 2 * right - g.X, g.H}, true, false, {0, 0, g.X, g.H}};
}

UnrollFrame UnrollFromRight(const FrameGeometry& g) {
  const int boundary = g.W - g.X;
  const int left = RollEdgeMovingBack(g.X, boundary, g.W);
  return {{left, 0, boundary, g.H}, {2 * left - boundary, 0, left, g.H}, true, false, {boundary, 0, g.W, g.H}};
}

UnrollFrame UnrollFromTop(const FrameGeometry& g) {
  const int bottom = RollEdgeMovingForward(g.Y, g.H);
  return {{0, g.Y, g.W, bottom}, {0, bottom, g.W, 2 * bottom - g.Y}, false, true, {0, 0, g.W, g.Y}};
}

UnrollFrame UnrollFromBottom(const FrameGeometry& g) {
  const int boundary = g.H - g.Y;
  const int top = RollEdgeMovingBack(g.Y, boundary, g.H);
  return {{0, top, g.W, boundary}, {0, 2 * top - boundary, g.W, top}, false, true, {0, boundary, g.W, g.H}};
}

struct UnrollStyle {
  int Style;
  UnrollFrame (*Geometry)(const FrameGeometry&);
};

constexpr std::array<UnrollStyle, 4> UnrollStyles = {{
    {14, UnrollFromLeft},
    {15, UnrollFromRight},
    {31, UnrollFromTop},
    {32, UnrollFromBottom},
}};

Rect Evaluate(RectFormula formula, const Rect& destination, const FrameGeometry& geometry) {
  return formula == SameAsDestination ? destination : formula(geometry);
}

void SetLastPiece(const Piece& piece, const FrameGeometry& geometry, RectangleEffectContext& context) {
  context.R1 = piece.Destination(geometry);
  context.R2 = Evaluate(piece.Source, context.R1, geometry);
}

// The smallest rectangle holding both; an empty one adds nothing.
Rect BoundingBox(const Rect& a, const Rect& b) {
  if (b.IsEmpty()) return a;
  if (a.IsEmpty()) return b;
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

}  // namespace

Rect MirrorCopy(graphics::Canvas& canvas, Rect destRect, const graphics::Bitmap& source, Rect sourceRect,
                bool mirrorLeftRight, bool mirrorTopBottom) {
  sourceRect = sourceRect.Intersected({0, 0, source.Width(), source.Height()});
  if (mirrorLeftRight) destRect = {destRect.Right + 1, destRect.Top, destRect.Left - 1, destRect.Bottom};
  if (mirrorTopBottom) destRect = {destRect.Left, destRect.Bottom + 1, destRect.Right, destRect.Top - 1};
  // A source cut away entirely copies nothing, as the platform's copy fails on an empty source.
  if (sourceRect.IsEmpty()) return {};
  canvas.StretchCopy(destRect, source, sourceRect);
  return canvas.StretchedArea(destRect, source, sourceRect);
}

std::optional<UnrollFrame> UnrollGeometry(int style, const FrameGeometry& geometry) {
  for (const UnrollStyle& row : UnrollStyles) {
    if (row.Style == style) return row.Geometry(geometry);
  }
  return std::nullopt;
}

void RectangleEffect(int style, const FrameGeometry& geometry, RectangleEffectContext& context) {
  for (const SinglePieceStyle& row : SinglePieceStyles) {
    if (row.Style == style) return SetLastPiece(row.piece, geometry, context);
  }
  for (const MultiPieceStyle& row : MultiPieceStyles) {
    if (row.Style != style) continue;
    for (std::size_t i = 0; i + 1 < row.Pieces.size(); ++i) {
      const Rect destination = row.Pieces[i].Destination(geometry);
      if (context.CopyPiece) context.CopyPiece(destination, Evaluate(row.Pieces[i].Source, destination, geometry));
    }
    return SetLastPiece(row.Pieces.back(), geometry, context);
  }
  if (const std::optional<UnrollFrame> unroll = UnrollGeometry(style, geometry)) {
    const Rect drawn = MirrorCopy(context.Screen, unroll->RollDestination, context.NewImage, unroll->RollSource,
                                  unroll->MirrorLeftRight, unroll->MirrorTopBottom);
    // The mirrored copy covers up to two columns (rows) beyond the roll; marking only the roll
    // would leave them stale on the window, so the mark takes in whatever was drawn.
    if (context.Invalidate) context.Invalidate(BoundingBox(unroll->RollDestination, drawn));
    context.R1 = context.R2 = unroll->Uncovered;
  }
}

}  // namespace transition
