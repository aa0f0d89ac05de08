#pragma once
// Building regions band by band, and the band merge behind the region set operations, shared by
// the shape builders.

#include <cstddef>
#include <span>
#include <vector>

#include "graphics/region.h"

namespace graphics::bands {

enum class Operation { Union, Intersection, ExclusiveOr };

// Appends bands below everything a region holds, keeping it canonical: no empty band, and a band
// with the same spans as the one it touches above extends that one instead. A row's spans go
// straight into the region's span array and are taken back when the row turns out empty or
// equal to the band above, so nothing is copied twice.
class Builder {
 public:
  explicit Builder(Region& region) : FRegion(region), FRowStart(region.FSpans.size()) {}

  void Reserve(std::size_t bands, std::size_t spans) {
    FRegion.FBands.reserve(FRegion.FBands.size() + bands);
    FRegion.FSpans.reserve(FRegion.FSpans.size() + spans);
  }

  // The next span of the row being built: after the row's previous span, not touching it.
  void Add(int left, int right) { FRegion.FSpans.push_back({left, right}); }
  // Spans of another region (never of the one being built: its array may move while growing).
  void Add(Region::SpanList spans) { FRegion.FSpans.insert(FRegion.FSpans.end(), spans.begin(), spans.end()); }
  // The same spans moved right by each offset in turn; the copies must lie apart, in order.
  void AddMovedCopies(Region::SpanList spans, std::span<const int> offsets) {
    std::vector<Region::Span>& all = FRegion.FSpans;
    const std::size_t from = all.size();
    all.resize(from + spans.size() * offsets.size());
    Region::Span* to = all.data() + from;
    if (spans.size() == 1) {
      // Most often: a shape one span wide, copied side by side.
      const Region::Span span = spans.front();
      for (const int offset : offsets) *to++ = {span.Left + offset, span.Right + offset};
      return;
    }
    for (const int offset : offsets) {
      for (const Region::Span& span : spans) *to++ = {span.Left + offset, span.Right + offset};
    }
  }
  // The union of spans sorted by their left ends that may overlap or touch one another.
  void AddJoined(std::span<const Region::Span> sortedSpans);
  // The spans added so far make the rows top <= y < bottom, below every band already built.
  void EndBand(int top, int bottom);

  std::size_t BandCount() const { return FRegion.FBands.size(); }
  std::size_t SpanCount() const { return FRegion.FSpans.size(); }

 private:
  Region& FRegion;
  std::size_t FRowStart;
};

// How big the last region of one kind came out. An effect's regions change little from frame to
// frame, so the next one is given room for as much at once instead of growing (and copying)
// step by step.
class LastSize {
 public:
  void ReserveIn(Builder& out) const { out.Reserve(FBands, FSpans); }
  void NoteFrom(const Builder& out) {
    FBands = out.BandCount();
    FSpans = out.SpanCount();
  }

 private:
  std::size_t FBands = 0;
  std::size_t FSpans = 0;
};

// Writes the combination of two canonical band lists (sorted, disjoint, no empty band, no two
// touching bands with equal spans) below everything out has built. out must not build into a
// region that a or b reads.
void Combine(Region::BandList a, Region::BandList b, Operation operation, Builder& out);

// Appends the pixels of Region::Polygon(points) as rectangles one row high, for building a
// union of many polygons with Region::FromRectangles without making each one's bands.
void AppendPolygonRows(const std::vector<Point>& points, std::vector<Rect>& rows);

}  // namespace graphics::bands
