// Building a region from many rectangles at once: a sweep from top to bottom over the
// rectangles' top and bottom edges. The sweep keeps, in x order, the places where the number of
// rectangles covering the current row changes, and by how much; where it does not change, as
// where one strip ends and its neighbour begins, nothing is kept. At each edge the rectangles
// that end or start there change those counts, and the band below the edge is read off them:
// covered where the count is above zero. Strips side by side, as the shred effects make, so cost
// each band what its own spans cost, not a step for every strip.

#include <algorithm>
#include <cstddef>
#include <utility>

#include "graphics/region.h"
#include "graphics/region_bands.h"

namespace graphics {
namespace {

using Span = Region::Span;

struct SpanBefore {
  bool operator()(const Span& a, const Span& b) const {
    return a.left < b.left || (a.left == b.left && a.right < b.right);
  }
};

// A rectangle's span entering or leaving the sweep at row y.
struct Edge {
  int y;
  Span span;
};

// A place where the number of rectangles covering the row changes, and by how much (never 0).
struct Boundary {
  int x;
  int change;
};

// The edges ordered by y, keeping the given order among equal ys, using sorted as scratch. The
// effects' coordinates lie within a few picture sizes, so a counting sort usually serves;
// far-flung ones fall back to a comparison sort.
void OrderByRow(std::vector<Edge>& edges, int low, int high, std::vector<Edge>& sorted,
                std::vector<std::size_t>& firstAt) {
  // Rectangles made band by band, top to bottom, arrive in order already.
  if (std::is_sorted(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y < b.y; })) return;
  const long long range = static_cast<long long>(high) - low + 1;
  if (range > 4 * static_cast<long long>(edges.size()) + 4096) {
    std::stable_sort(edges.begin(), edges.end(),
                     [](const Edge& a, const Edge& b) { return a.y < b.y; });
    return;
  }
  firstAt.assign(static_cast<std::size_t>(range) + 1, 0);
  for (const Edge& edge : edges) ++firstAt[static_cast<std::size_t>(edge.y - low) + 1];
  for (std::size_t row = 1; row < firstAt.size(); ++row) firstAt[row] += firstAt[row - 1];
  sorted.resize(edges.size());
  for (const Edge& edge : edges) sorted[firstAt[static_cast<std::size_t>(edge.y - low)]++] = edge;
  edges.swap(sorted);
}

// The sweep's working lists, kept between calls: the speckle and shred effects build regions of
// tens of thousands of rectangles every frame, and fresh memory of that size costs a page fault
// per page each time. Nothing here is used after fromRectangles returns.
struct SweepBuffers {
  std::vector<Edge> starts;
  std::vector<Edge> ends;
  std::vector<Edge> sorted;
  std::vector<std::size_t> firstAt;
  std::vector<Boundary> boundaries;
  std::vector<Boundary> changes;
  std::vector<Boundary> merged;
  std::vector<int> rights;
};

SweepBuffers& EmptySweepBuffers() {
  thread_local SweepBuffers buffers;
  buffers.starts.clear();
  buffers.ends.clear();
  buffers.boundaries.clear();
  return buffers;
}

// The spans of the edges [first, last), all at one row, sorted in place. Rectangles are mostly
// made left to right, so they usually are already.
void SortRow(std::vector<Edge>::iterator first, std::vector<Edge>::iterator last) {
  auto before = [](const Edge& a, const Edge& b) { return SpanBefore()(a.span, b.span); };
  if (!std::is_sorted(first, last, before)) std::sort(first, last, before);
}

// Appends a change at x to boundaries ordered by x, adding it to a change at the same x.
void AddChange(std::vector<Boundary>& boundaries, int x, int change) {
  if (!boundaries.empty() && boundaries.back().x == x) {
    boundaries.back().change += change;
    if (boundaries.back().change == 0) boundaries.pop_back();
  } else {
    boundaries.push_back({x, change});
  }
}

using EdgeRange = std::pair<std::vector<Edge>::const_iterator, std::vector<Edge>::const_iterator>;

// The boundaries of the spans of edges (sorted by span), each counted sign times, appended to
// out in x order. The left ends come in order; the right ends do too unless a span lies inside
// an earlier one.
void AppendBoundaries(EdgeRange edges, int sign, std::vector<int>& rights, std::vector<Boundary>& out) {
  rights.clear();
  for (auto edge = edges.first; edge != edges.second; ++edge) rights.push_back(edge->span.right);
  if (!std::is_sorted(rights.begin(), rights.end())) std::sort(rights.begin(), rights.end());
  auto left = edges.first;
  auto right = rights.begin();
  while (left != edges.second || right != rights.end()) {
    if (right == rights.end() || (left != edges.second && left->span.left < *right)) {
      AddChange(out, left->span.left, sign);
      ++left;
    } else {
      AddChange(out, *right, -sign);
      ++right;
    }
  }
}

// Counts change more rectangles from x on, in place.
void CountAt(std::vector<Boundary>& boundaries, int x, int change) {
  const auto at = std::lower_bound(boundaries.begin(), boundaries.end(), x,
                                   [](const Boundary& boundary, int value) { return boundary.x < value; });
  if (at == boundaries.end() || at->x != x) {
    boundaries.insert(at, {x, change});
  } else if ((at->change += change) == 0) {
    boundaries.erase(at);
  }
}

// boundaries := boundaries with changes added, both ordered by x; merged holds the result
// before it is swapped in.
void MergeChanges(std::vector<Boundary>& boundaries, const std::vector<Boundary>& changes,
                  std::vector<Boundary>& merged) {
  merged.clear();
  auto kept = boundaries.begin();
  for (const Boundary& change : changes) {
    for (; kept != boundaries.end() && kept->x <= change.x; ++kept) merged.push_back(*kept);
    AddChange(merged, change.x, change.change);
  }
  merged.insert(merged.end(), kept, boundaries.end());
  boundaries.swap(merged);
}

}  // namespace

Region Region::fromRectangles(const std::vector<Rect>& rectangles) {
  SweepBuffers& buffers = EmptySweepBuffers();
  std::vector<Edge>& starts = buffers.starts;
  std::vector<Edge>& ends = buffers.ends;
  starts.reserve(rectangles.size());
  ends.reserve(rectangles.size());
  int low = 0;
  int high = 0;
  for (const Rect& rectangle : rectangles) {
    const int left = std::min(rectangle.Left, rectangle.Right);
    const int right = std::max(rectangle.Left, rectangle.Right);
    const int top = std::min(rectangle.Top, rectangle.Bottom);
    const int bottom = std::max(rectangle.Top, rectangle.Bottom);
    if (left == right || top == bottom) continue;
    if (starts.empty() || top < low) low = top;
    if (starts.empty() || bottom > high) high = bottom;
    starts.push_back({top, {left, right}});
    ends.push_back({bottom, {left, right}});
  }
  Region region;
  if (starts.empty()) return region;
  OrderByRow(starts, low, high, buffers.sorted, buffers.firstAt);
  OrderByRow(ends, low, high, buffers.sorted, buffers.firstAt);

  bands::Builder out(region);
  std::vector<Boundary>& boundaries = buffers.boundaries;  // of the rectangles covering the current band
  std::vector<Boundary>& changes = buffers.changes;
  std::size_t active = 0;  // how many rectangles cover the current band
  // While every rectangle covering the band started at the last edge, those are the band's
  // rectangles (sorted) and the boundaries are not kept.
  bool onlyLastAdded = true;
  EdgeRange lastAdded{starts.begin(), starts.begin()};
  auto nextStart = starts.begin();
  auto nextEnd = ends.begin();
  // Every bottom lies below its top, so the sweep ends with the last bottom.
  while (nextEnd != ends.end()) {
    const int y = nextStart != starts.end() ? std::min(nextStart->y, nextEnd->y) : nextEnd->y;
    const auto goneFrom = nextEnd;
    while (nextEnd != ends.end() && nextEnd->y == y) ++nextEnd;
    const auto addedFrom = nextStart;
    while (nextStart != starts.end() && nextStart->y == y) ++nextStart;
    const auto goneCount = static_cast<std::size_t>(nextEnd - goneFrom);
    const auto addedCount = static_cast<std::size_t>(nextStart - addedFrom);
    if (goneCount == active) {
      // Every rectangle ends here, as where rectangles one row high follow each other.
      SortRow(addedFrom, nextStart);
      onlyLastAdded = true;
      lastAdded = {addedFrom, nextStart};
    } else {
      if (onlyLastAdded) {
        boundaries.clear();
        AppendBoundaries(lastAdded, 1, buffers.rights, boundaries);
        onlyLastAdded = false;
      }
      if (goneCount + addedCount <= 4 || 8 * (goneCount + addedCount) <= boundaries.size()) {
        // A few rectangles change among many: each of their ends is counted in place.
        for (auto edge = goneFrom; edge != nextEnd; ++edge) {
          CountAt(boundaries, edge->span.left, -1);
          CountAt(boundaries, edge->span.right, 1);
        }
        for (auto edge = addedFrom; edge != nextStart; ++edge) {
          CountAt(boundaries, edge->span.left, 1);
          CountAt(boundaries, edge->span.right, -1);
        }
      } else {
        SortRow(goneFrom, nextEnd);
        SortRow(addedFrom, nextStart);
        changes.clear();
        AppendBoundaries({goneFrom, nextEnd}, -1, buffers.rights, changes);
        MergeChanges(boundaries, changes, buffers.merged);
        changes.clear();
        AppendBoundaries({addedFrom, nextStart}, 1, buffers.rights, changes);
        MergeChanges(boundaries, changes, buffers.merged);
      }
    }
    active = active - goneCount + addedCount;
    if (active == 0) continue;

    // Rectangles remain, so a bottom lies further down.
    const int nextY = nextStart != starts.end() ? std::min(nextStart->y, nextEnd->y) : nextEnd->y;
    if (onlyLastAdded) {
      // Sorted spans: each one joins the span being built when it overlaps or touches it.
      Span joined = lastAdded.first->span;
      for (auto edge = lastAdded.first + 1; edge != lastAdded.second; ++edge) {
        if (edge->span.left <= joined.right) {
          joined.right = std::max(joined.right, edge->span.right);
        } else {
          out.add(joined.left, joined.right);
          joined = edge->span;
        }
      }
      out.add(joined.left, joined.right);
    } else {
      int covering = 0;
      int spanLeft = 0;
      for (const Boundary& boundary : boundaries) {
        const int before = covering;
        covering += boundary.change;
        if (before == 0) {
          spanLeft = boundary.x;
        } else if (covering == 0) {
          out.add(spanLeft, boundary.x);
        }
      }
    }
    out.endBand(y, nextY);
  }
  return region;
}

}  // namespace graphics
