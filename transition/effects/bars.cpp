#include "transition/effects/bars.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

#include "graphics/region_bands.h"

#include "transition/effect.h"
#include "transition/effects/axis_rectangles.h"

namespace transition {
namespace {

using graphics::Rect;
using graphics::Region;

enum class Extent { None, Once, Twice };  // 0, the frame's extent, or twice it (two passes)
enum class Snap { Never, Step };          // 0, or the frame's snap distance S

struct BarStyle {
  int Style;
  Extent Xp;
  Extent Yp;
  Snap snap;
  int CodeX;
  int CodeY;
};

// One row per style; style 99 is built by OverlappingCrissCross below.
constexpr BarStyle BarStyles[] = {
    {60, Extent::Twice, Extent::None, Snap::Step, 1, 0},   // Bars in from right
    {61, Extent::Twice, Extent::None, Snap::Step, 2, 0},   // Bars in from left
    {62, Extent::Twice, Extent::None, Snap::Step, 4, 0},   // Bars left then right
    {63, Extent::Twice, Extent::None, Snap::Step, 5, 0},   // Bars right then left
    {64, Extent::Once, Extent::None, Snap::Never, 3, 0},   // Bars from both sides
    {71, Extent::None, Extent::Twice, Snap::Step, 0, 1},   // Bars from bottom
    {72, Extent::None, Extent::Twice, Snap::Step, 0, 2},   // Bars from top
    {73, Extent::None, Extent::Twice, Snap::Step, 0, 4},   // Bars top then bottom
    {74, Extent::None, Extent::Twice, Snap::Step, 0, 5},   // Bars bottom then top
    {75, Extent::None, Extent::Once, Snap::Never, 0, 3},   // Bars from top and bottom
    {86, Extent::Twice, Extent::Twice, Snap::Step, 1, 1},  // Criss Cross from bottom right
    {87, Extent::Twice, Extent::Twice, Snap::Step, 1, 2},  // ... from top right
    {88, Extent::Twice, Extent::Twice, Snap::Step, 2, 1},  // ... from bottom left
    {89, Extent::Twice, Extent::Twice, Snap::Step, 2, 2},  // ... from top left
    {90, Extent::Twice, Extent::Twice, Snap::Step, 4, 4},  // ... bounce from top left
    {91, Extent::Twice, Extent::Twice, Snap::Step, 4, 5},  // ... bounce from bottom left
    {92, Extent::Twice, Extent::Twice, Snap::Step, 5, 4},  // ... bounce from top right
    {93, Extent::Twice, Extent::Twice, Snap::Step, 5, 5},  // ... bounce from bottom right
    {94, Extent::Once, Extent::Once, Snap::Step, 1, 3},    // ... from right top and bottom
    {95, Extent::Once, Extent::Once, Snap::Step, 2, 3},    // ... from left top and bottom
    {96, Extent::Once, Extent::Once, Snap::Step, 3, 1},    // ... from left right and bottom
    {97, Extent::Once, Extent::Once, Snap::Step, 3, 2},    // ... from left right and top
    {98, Extent::Once, Extent::Once, Snap::Never, 3, 3},   // ... from top left right and bottom
};

constexpr int CrissCrossOverlapStyle = 99;  // Criss Cross reveal from bottom left top right

int ExtentValue(Extent extent, int value) {
  switch (extent) {
    case Extent::Once: return value;
    case Extent::Twice: return 2 * value;
    case Extent::None: break;
  }
  return 0;
}

void AddBars(AxisRectangles sink, int extent, int length, int breadth, int snap, int code) {
  if (code == BarsNone) return;
  if (extent > length) {
    // Second pass: the first set is complete and the second grows to extent - length.
    for (int k = 5; k < breadth + 5; k += 10) {
      sink.Add(0, k - 5, length, k);
      if (code == BarsFromFar || code == BarsNearThenFar) {
        sink.Add(2 * length - extent, k, length, k + 5);
      } else if (code == BarsFromNear || code == BarsFarThenNear) {
        sink.Add(0, k, extent - length, k + 5);
      }
      // BarsBothWays runs in one pass and never gets here; its second set stays empty.
    }
    return;
  }
  if (snap > 0 && extent + snap > length) extent = length;
  for (int k = 0; k < breadth + 5; k += 10) {
    switch (code) {
      case BarsFromFar:
      case BarsFarThenNear:
        sink.Add(length - extent, k, length, k + 5);
        break;
      case BarsFromNear:
      case BarsNearThenFar:
        sink.Add(0, k, extent, k + 5);
        break;
      case BarsBothWays:
        sink.Add(length - extent, k, length, k + 5);
        sink.Add(0, k + 5, extent, k + 10);
        break;
      default:
        break;
    }
  }
}

using Span = Region::Span;
using SpanVector = std::vector<Span>;

// The bars of both axes, kept apart: horizontal bars never share a row and vertical bars never
// share a column, so a row of the region is the comb of the vertical bars crossing it plus at
// most one horizontal bar. The comb changes only where a vertical bar starts or ends, a few
// times a frame, and the rows repeat every other band, so each distinct row is merged once and
// copied after that.
class BarRows {
 public:
  // False when the rectangles are not bars of that kind; the caller then sweeps them instead.
  bool Take(const std::vector<Rect>& horizontal, const std::vector<Rect>& vertical) {
    Normalise(horizontal, FHorizontal);
    Normalise(vertical, FVertical);
    for (std::size_t i = 1; i < FHorizontal.size(); ++i) {
      if (FHorizontal[i].Top < FHorizontal[i - 1].Bottom) return false;
    }
    for (std::size_t i = 1; i < FVertical.size(); ++i) {
      if (FVertical[i].Left < FVertical[i - 1].Right) return false;
    }
    FNextBar = 0;
    FCombVersion = -1;
    return true;
  }

  // Every row where what crosses a row may change.
  void AddEdges(std::vector<int>& rows) const {
    for (const Rect& bar : FHorizontal) {
      rows.push_back(bar.Top);
      rows.push_back(bar.Bottom);
    }
    for (const Rect& bar : FVertical) {
      rows.push_back(bar.Top);
      rows.push_back(bar.Bottom);
    }
  }

  // Moves to the band from row y down (rows only increase between calls). What crosses the band
  // is named by the comb's version and the horizontal bar's ends (0, 0 for none).
  struct Key {
    int Comb;
    int Left;
    int Right;
    friend bool operator==(const Key&, const Key&) = default;
  };
  Key MoveTo(int y) {
    if (FCombVersion < 0 || y >= FCombValidUntil || y < FCombValidFrom) BuildComb(y);
    while (FNextBar < FHorizontal.size() && FHorizontal[FNextBar].Bottom <= y) ++FNextBar;
    if (FNextBar < FHorizontal.size() && FHorizontal[FNextBar].Top <= y) {
      FBar = {FHorizontal[FNextBar].Left, FHorizontal[FNextBar].Right};
      return {FCombVersion, FBar.Left, FBar.Right};
    }
    FBar = {0, 0};
    return {FCombVersion, 0, 0};
  }

  // The spans of the band moved to: the comb with the horizontal bar merged in.
  void Row(SpanVector& spans) const {
    spans.clear();
    if (FBar.Left == FBar.Right) {
      spans = FComb;
      return;
    }
    // Comb spans that touch or overlap the bar join it.
    const auto first =
        std::partition_point(FComb.begin(), FComb.end(), [&](const Span& s) { return s.Right < FBar.Left; });
    const auto last = std::partition_point(first, FComb.end(), [&](const Span& s) { return s.Left <= FBar.Right; });
    spans.insert(spans.end(), FComb.begin(), first);
    Span joined = FBar;
    if (first != last) {
      joined.Left = std::min(joined.Left, first->Left);
      joined.Right = std::max(joined.Right, std::prev(last)->Right);
    }
    spans.push_back(joined);
    spans.insert(spans.end(), last, FComb.end());
  }

 private:
  // Inverted rectangles normalised, empty ones dropped, as a region of rectangles does.
  static void Normalise(const std::vector<Rect>& bars, std::vector<Rect>& normal) {
    normal.clear();
    for (const Rect& bar : bars) {
      const Rect made{std::min(bar.Left, bar.Right), std::min(bar.Top, bar.Bottom), std::max(bar.Left, bar.Right),
                      std::max(bar.Top, bar.Bottom)};
      if (made.Left < made.Right && made.Top < made.Bottom) normal.push_back(made);
    }
  }

  void BuildComb(int y) {
    ++FCombVersion;
    FComb.clear();
    FCombValidFrom = INT_MIN;
    FCombValidUntil = INT_MAX;
    for (const Rect& bar : FVertical) {
      if (bar.Top <= y && y < bar.Bottom) {
        if (!FComb.empty() && FComb.back().Right == bar.Left) {
          FComb.back().Right = bar.Right;
        } else {
          FComb.push_back({bar.Left, bar.Right});
        }
        FCombValidFrom = std::max(FCombValidFrom, bar.Top);
        FCombValidUntil = std::min(FCombValidUntil, bar.Bottom);
      } else if (bar.Top > y) {
        FCombValidUntil = std::min(FCombValidUntil, bar.Top);
      } else {
        FCombValidFrom = std::max(FCombValidFrom, bar.Bottom);
      }
    }
  }

  std::vector<Rect> FHorizontal;  // by rows
  std::vector<Rect> FVertical;    // by columns
  std::size_t FNextBar = 0;
  SpanVector FComb;
  int FCombVersion = -1;
  int FCombValidFrom = 0;
  int FCombValidUntil = 0;
  Span FBar{0, 0};
};

// The rows of each distinct band made so far, looked up by what crosses the band.
template <typename Key>
class RowCache {
 public:
  void Clear() {
    for (Entry& entry : FEntries) entry.Used = false;
    FNext = 0;
  }

  // The cached row for key, or nullptr; a miss makes room for the row that fill() then writes.
  const SpanVector* Find(const Key& key) {
    for (Entry& entry : FEntries) {
      if (entry.Used && entry.key == key) return &entry.Spans;
    }
    return nullptr;
  }
  SpanVector& Fill(const Key& key) {
    Entry& entry = FEntries[FNext];
    FNext = (FNext + 1) % FEntries.size();
    entry.Used = true;
    entry.key = key;
    return entry.Spans;
  }

 private:
  struct Entry {
    bool Used = false;
    Key key{};
    SpanVector Spans;
  };
  std::array<Entry, 8> FEntries{};
  std::size_t FNext = 0;
};

// Working memory kept between frames, so that the rows' lists are not allocated every frame.
struct BarBuffers {
  BarRows First;
  BarRows Second;
  std::vector<int> Edges;
  SpanVector RowA;
  SpanVector RowB;
  graphics::bands::LastSize LastUnion;
  graphics::bands::LastSize LastCrossing;
};

BarBuffers& Buffers() {
  thread_local BarBuffers buffers;
  return buffers;
}

// The distinct rows in order where some bar starts or ends.
std::vector<int>& Edges(BarBuffers& buffers, bool both) {
  std::vector<int>& edges = buffers.Edges;
  edges.clear();
  buffers.First.AddEdges(edges);
  if (both) buffers.Second.AddEdges(edges);
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  return edges;
}

void AddRow(graphics::bands::Builder& out, const SpanVector& spans, int top, int bottom) {
  out.Add(Region::SpanList(spans.data(), spans.data() + spans.size()));
  out.EndBand(top, bottom);
}

Region UnionOfBars(BarBuffers& buffers) {
  Region region;
  graphics::bands::Builder out(region);
  buffers.LastUnion.ReserveIn(out);
  const std::vector<int>& edges = Edges(buffers, false);
  thread_local RowCache<BarRows::Key> cache;
  cache.Clear();
  for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
    const BarRows::Key key = buffers.First.MoveTo(edges[i]);
    const SpanVector* spans = cache.Find(key);
    if (spans == nullptr) {
      SpanVector& made = cache.Fill(key);
      buffers.First.Row(made);
      spans = &made;
    }
    AddRow(out, *spans, edges[i], edges[i + 1]);
  }
  buffers.LastUnion.NoteFrom(out);
  return region;
}

// The spans in both sorted lists of disjoint spans.
void Intersect(const SpanVector& a, const SpanVector& b, SpanVector& out) {
  out.clear();
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const int left = std::max(a[i].Left, b[j].Left);
    const int right = std::min(a[i].Right, b[j].Right);
    if (left < right) out.push_back({left, right});
    if (a[i].Right < b[j].Right) {
      ++i;
    } else {
      ++j;
    }
  }
}

// What crosses a band of both sets of bars.
struct CrossingKey {
  BarRows::Key First;
  BarRows::Key Second;
  friend bool operator==(const CrossingKey&, const CrossingKey&) = default;
};

Region CrossingOfBars(BarBuffers& buffers) {
  Region region;
  graphics::bands::Builder out(region);
  buffers.LastCrossing.ReserveIn(out);
  const std::vector<int>& edges = Edges(buffers, true);
  thread_local RowCache<CrossingKey> cache;
  cache.Clear();
  for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
    const CrossingKey key{buffers.First.MoveTo(edges[i]), buffers.Second.MoveTo(edges[i])};
    const SpanVector* spans = cache.Find(key);
    if (spans == nullptr) {
      SpanVector& made = cache.Fill(key);
      buffers.First.Row(buffers.RowA);
      buffers.Second.Row(buffers.RowB);
      Intersect(buffers.RowA, buffers.RowB, made);
      spans = &made;
    }
    AddRow(out, *spans, edges[i], edges[i + 1]);
  }
  buffers.LastCrossing.NoteFrom(out);
  return region;
}

void MakeBars(int XP, int YP, int W, int H, int snap, int codeX, int codeY, std::vector<Rect>& horizontal,
              std::vector<Rect>& vertical) {
  horizontal.reserve(static_cast<std::size_t>(std::max(0, H / 5 + 4)));
  vertical.reserve(static_cast<std::size_t>(std::max(0, W / 5 + 4)));
  AddBars(AxisRectangles(horizontal, false), XP, W, H, snap, codeX);
  AddBars(AxisRectangles(vertical, true), YP, H, W, snap, codeY);
}

std::optional<Region> OverlappingCrissCross(const FrameGeometry& g) {
  return OverlappingBarsRegion(2 * g.X, 2 * g.Y, g.W, g.H, g.S);
}

}  // namespace

std::vector<Rect> BarRectangles(int XP, int YP, int W, int H, int snap, int codeX, int codeY) {
  std::vector<Rect> bars;
  bars.reserve(static_cast<std::size_t>(std::max(0, H / 5 + W / 5 + 8)));
  AddBars(AxisRectangles(bars, false), XP, W, H, snap, codeX);
  AddBars(AxisRectangles(bars, true), YP, H, W, snap, codeY);
  return bars;
}

std::optional<Region> BarsRegion(int XP, int YP, int W, int H, int snap, int codeX, int codeY) {
  if (codeX == BarsNone && codeY == BarsNone) return std::nullopt;
  // Bars of one axis alone never overlap: the sweep over them merges nothing and costs less
  // than finding their rows' edges.
  if (codeX == BarsNone || codeY == BarsNone) {
    return Region::FromRectangles(BarRectangles(XP, YP, W, H, snap, codeX, codeY));
  }
  std::vector<Rect> horizontal, vertical;
  MakeBars(XP, YP, W, H, snap, codeX, codeY, horizontal, vertical);
  BarBuffers& buffers = Buffers();
  if (!buffers.First.Take(horizontal, vertical)) {
    horizontal.insert(horizontal.end(), vertical.begin(), vertical.end());
    return Region::FromRectangles(horizontal);
  }
  return UnionOfBars(buffers);
}

Region OverlappingBarsRegion(int XP, int YP, int W, int H, int snap) {
  std::vector<Rect> farHorizontal, farVertical, nearHorizontal, nearVertical;
  MakeBars(XP, YP, W, H, snap, BarsFromFar, BarsFromFar, farHorizontal, farVertical);
  MakeBars(XP, YP, W, H, snap, BarsFromNear, BarsFromNear, nearHorizontal, nearVertical);
  BarBuffers& buffers = Buffers();
  if (!buffers.First.Take(farHorizontal, farVertical) || !buffers.Second.Take(nearHorizontal, nearVertical)) {
    farHorizontal.insert(farHorizontal.end(), farVertical.begin(), farVertical.end());
    nearHorizontal.insert(nearHorizontal.end(), nearVertical.begin(), nearVertical.end());
    return Region::FromRectangles(farHorizontal).Intersected(Region::FromRectangles(nearHorizontal));
  }
  return CrossingOfBars(buffers);
}

std::optional<Region> BarEffect(int style, const FrameGeometry& geometry) {
  if (style == CrissCrossOverlapStyle) return OverlappingCrissCross(geometry);
  for (const BarStyle& row : BarStyles) {
    if (row.Style != style) continue;
    return BarsRegion(ExtentValue(row.Xp, geometry.X), ExtentValue(row.Yp, geometry.Y),
                      geometry.W, geometry.H, row.snap == Snap::Step ? geometry.S : 0,
                      row.CodeX, row.CodeY);
  }
  return std::nullopt;
}

}  // namespace transition
