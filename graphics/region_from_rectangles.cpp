// Building a region from many rectangles at once: a sweep from top to bottom over the
// rectangles' top and bottom edges. At each edge the spans of the rectangles that end there
// leave the sorted list of active spans and those that start there join it, and the band below
// the edge is one linear merge of the active spans.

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
    return a.Left < b.Left || (a.Left == b.Left && a.Right < b.Right);
  }
};

// A rectangle's span entering or leaving the sweep at row y.
struct Edge {
  int Y;
  Span span;
};

// The edges ordered by y, keeping the given order among equal ys, using sorted as scratch. The
// effects' coordinates lie within a few picture sizes, so a counting sort usually serves;
// far-flung ones fall back to a comparison sort.
void OrderByRow(std::vector<Edge>& edges, int low, int high, std::vector<Edge>& sorted,
                std::vector<std::size_t>& firstAt) {
  // Rectangles made band by band, top to bottom, arrive in order already.
  if (std::is_sorted(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.Y < b.Y; })) return;
  const long long range = static_cast<long long>(high) - low + 1;
  if (range > 4 * static_cast<long long>(edges.size()) + 4096) {
    std::stable_sort(edges.begin(), edges.end(),
                     [](const Edge& a, const Edge& b) { return a.Y < b.Y; });
    return;
  }
  firstAt.assign(static_cast<std::size_t>(range) + 1, 0);
  for (const Edge& edge : edges) ++firstAt[static_cast<std::size_t>(edge.Y - low) + 1];
  for (std::size_t row = 1; row < firstAt.size(); ++row) firstAt[row] += firstAt[row - 1];
  sorted.resize(edges.size());
  for (const Edge& edge : edges) sorted[firstAt[static_cast<std::size_t>(edge.Y - low)]++] = edge;
  edges.swap(sorted);
}

// The sweep's working lists, kept between calls: the speckle and shred effects build regions of
// tens of thousands of rectangles every frame, and fresh memory of that size costs a page fault
// per page each time. Nothing here is used after FromRectangles returns.
struct SweepBuffers {
  std::vector<Edge> Starts;
  std::vector<Edge> Ends;
  std::vector<Edge> Sorted;
  std::vector<std::size_t> FirstAt;
  std::vector<Span> Active;
  std::vector<Span> Scratch;
  bands::LastSize LastSize;
};

SweepBuffers& EmptySweepBuffers() {
  thread_local SweepBuffers buffers;
  buffers.Starts.clear();
  buffers.Ends.clear();
  buffers.Active.clear();
  return buffers;
}

// The spans of the edges [first, last), all at one row, sorted in place. Rectangles are mostly
// made left to right, so they usually are already.
void SortRow(std::vector<Edge>::iterator first, std::vector<Edge>::iterator last) {
  auto before = [](const Edge& a, const Edge& b) { return SpanBefore()(a.span, b.span); };
  if (!std::is_sorted(first, last, before)) std::sort(first, last, before);
}

using EdgeRange = std::pair<std::vector<Edge>::const_iterator, std::vector<Edge>::const_iterator>;

// active := (active minus gone) plus added, kept sorted; gone is a sub-multiset of active and
// both ranges are sorted by span.
void UpdateActive(std::vector<Span>& active, EdgeRange gone, EdgeRange added,
                  std::vector<Span>& scratch) {
  if (static_cast<std::size_t>(gone.second - gone.first) == active.size()) {
    // Every active span ends here, as where rectangles one row high follow each other: the
    // new list is just the added spans.
    active.clear();
    for (auto edge = added.first; edge != added.second; ++edge) active.push_back(edge->span);
    return;
  }
  const auto changes = (gone.second - gone.first) + (added.second - added.first);
  if (8 * static_cast<std::size_t>(changes) < active.size()) {
    // A few changes to many spans: moving the tail of the list is cheaper than a merge.
    for (auto edge = gone.first; edge != gone.second; ++edge) {
      active.erase(std::lower_bound(active.begin(), active.end(), edge->span, SpanBefore()));
    }
    for (auto edge = added.first; edge != added.second; ++edge) {
      active.insert(std::upper_bound(active.begin(), active.end(), edge->span, SpanBefore()),
                    edge->span);
    }
    return;
  }
  // One linear pass each: the spans that stay, then those merged with the added ones (an added
  // span goes after active ones equal to it).
  scratch.clear();
  auto goneEdge = gone.first;
  for (const Span& span : active) {
    if (goneEdge != gone.second && goneEdge->span == span) {
      ++goneEdge;
    } else {
      scratch.push_back(span);
    }
  }
  active.clear();
  auto kept = scratch.begin();
  for (auto edge = added.first; edge != added.second; ++edge) {
    while (kept != scratch.end() && !SpanBefore()(edge->span, *kept)) active.push_back(*kept++);
    active.push_back(edge->span);
  }
  active.insert(active.end(), kept, scratch.end());
}

}  // namespace

Region Region::FromRectangles(const std::vector<Rect>& rectangles) {
  SweepBuffers& buffers = EmptySweepBuffers();
  std::vector<Edge>& starts = buffers.Starts;
  std::vector<Edge>& ends = buffers.Ends;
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
  OrderByRow(starts, low, high, buffers.Sorted, buffers.FirstAt);
  OrderByRow(ends, low, high, buffers.Sorted, buffers.FirstAt);

  std::vector<Span>& active = buffers.Active;  // spans of the rectangles covering the current band, sorted
  std::vector<Span>& scratch = buffers.Scratch;
  bands::Builder out(region);
  buffers.LastSize.ReserveIn(out);
  auto nextStart = starts.begin();
  auto nextEnd = ends.begin();
  // Every bottom lies below its top, so the sweep ends with the last bottom.
  while (nextEnd != ends.end()) {
    const int y = nextStart != starts.end() ? std::min(nextStart->Y, nextEnd->Y) : nextEnd->Y;
    const auto goneFrom = nextEnd;
    while (nextEnd != ends.end() && nextEnd->Y == y) ++nextEnd;
    const auto addedFrom = nextStart;
    while (nextStart != starts.end() && nextStart->Y == y) ++nextStart;
    SortRow(goneFrom, nextEnd);
    SortRow(addedFrom, nextStart);
    UpdateActive(active, {goneFrom, nextEnd}, {addedFrom, nextStart}, scratch);
    if (active.empty()) continue;

    // Spans remain active, so a bottom lies further down.
    const int nextY = nextStart != starts.end() ? std::min(nextStart->Y, nextEnd->Y) : nextEnd->Y;
    out.AddJoined(active);
    out.EndBand(y, nextY);
  }
  buffers.LastSize.NoteFrom(out);
  return region;
}

}  // namespace graphics
