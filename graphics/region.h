#pragma once
// A set of pixels as a sorted list of horizontal bands, each a sorted list of disjoint x-spans
// (the classic windowing-system region). Shapes follow the platform's region rules exactly.
//
// The spans of all bands lie in one array, band after band, and each band names its stretch of
// it: building a region of hundreds of bands costs a few allocations, not one per band.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "graphics/geometry.h"

namespace graphics {

namespace bands {
class Builder;
}

class Region {
  // A band as stored: its rows and the stretch [first, last) of the span array it owns.
  struct StoredBand {
    int Top;
    int Bottom;
    std::uint32_t First;
    std::uint32_t Last;
  };

 public:
  struct Span {
    int Left;   // inside
    int Right;  // outside
    friend bool operator==(const Span&, const Span&) = default;
  };

  // The spans of one band, read in place; valid while the region lives and is not changed.
  class SpanList {
   public:
    SpanList() = default;
    SpanList(const Span* first, const Span* last) : FFirst(first), FLast(last) {}
    const Span* begin() const { return FFirst; }
    const Span* end() const { return FLast; }
    std::size_t size() const { return static_cast<std::size_t>(FLast - FFirst); }
    bool empty() const { return FFirst == FLast; }
    const Span& operator[](std::size_t index) const { return FFirst[index]; }
    const Span& front() const { return *FFirst; }
    const Span& back() const { return FLast[-1]; }
    friend bool operator==(SpanList a, SpanList b) { return std::equal(a.begin(), a.end(), b.begin(), b.end()); }

   private:
    const Span* FFirst = nullptr;
    const Span* FLast = nullptr;
  };

  struct Band {
    int Top;     // inside
    int Bottom;  // outside
    SpanList Spans;
  };

  // The bands, top to bottom, each read as a Band. Valid while the region lives and is not changed.
  class BandList {
   public:
    class iterator {
     public:
      using iterator_category = std::random_access_iterator_tag;
      using value_type = Band;
      using difference_type = std::ptrdiff_t;
      using reference = Band;
      struct pointer {
        Band band;
        const Band* operator->() const { return &band; }
      };

      iterator() = default;
      Band operator*() const { return {FBand->Top, FBand->Bottom, {FSpans + FBand->First, FSpans + FBand->Last}}; }
      pointer operator->() const { return {**this}; }
      Band operator[](difference_type offset) const { return *(*this + offset); }
      iterator& operator++() { ++FBand; return *this; }
      iterator& operator--() { --FBand; return *this; }
      iterator operator++(int) { iterator before = *this; ++FBand; return before; }
      iterator operator--(int) { iterator before = *this; --FBand; return before; }
      iterator& operator+=(difference_type offset) { FBand += offset; return *this; }
      iterator& operator-=(difference_type offset) { FBand -= offset; return *this; }
      friend iterator operator+(iterator it, difference_type offset) { return it += offset; }
      friend iterator operator+(difference_type offset, iterator it) { return it += offset; }
      friend iterator operator-(iterator it, difference_type offset) { return it -= offset; }
      friend difference_type operator-(iterator a, iterator b) { return a.FBand - b.FBand; }
      friend bool operator==(iterator a, iterator b) { return a.FBand == b.FBand; }
      friend auto operator<=>(iterator a, iterator b) { return a.FBand <=> b.FBand; }

     private:
      friend class Region;
      iterator(const StoredBand* band, const Span* spans) : FBand(band), FSpans(spans) {}
      const StoredBand* FBand = nullptr;
      const Span* FSpans = nullptr;
    };
    using const_iterator = iterator;

    BandList() = default;
    BandList(iterator first, iterator last) : FFirst(first), FLast(last) {}
    iterator begin() const { return FFirst; }
    iterator end() const { return FLast; }
    std::size_t size() const { return static_cast<std::size_t>(FLast - FFirst); }
    bool empty() const { return FFirst == FLast; }
    Band operator[](std::size_t index) const { return FFirst[static_cast<std::ptrdiff_t>(index)]; }
    Band front() const { return *FFirst; }
    Band back() const { return *(FLast - 1); }

   private:
    iterator FFirst;
    iterator FLast;
  };

  Region() = default;  // empty

  // Left <= x < Right, Top <= y < Bottom; an inverted rectangle is normalised first.
  static Region Rectangle(const Rect& rect);
  // As the platform's rounded-rectangle region: corners rounded by a quarter of an ellipse of
  // ellipseWidth x ellipseHeight, limited to the rectangle's size.
  static Region RoundRectangle(const Rect& rect, int ellipseWidth, int ellipseHeight);
  // The part of RoundRectangle(rect, ellipseWidth, ellipseHeight) inside within (a normal
  // rectangle). Rows outside within are never built: an effect's shape may reach far beyond
  // the picture it is drawn on.
  static Region RoundRectangleWithin(const Rect& rect, int ellipseWidth, int ellipseHeight, const Rect& within);
  // A polygon filled with the winding rule, as the platform's polygon region.
  static Region Polygon(const std::vector<Point>& points);
  // The union of polygons, each filled as Polygon() fills it, built row by row in one pass.
  static Region PolygonUnion(const std::vector<std::vector<Point>>& polygons);
  // The union of many rectangles (inverted ones normalised, empty ones ignored), built in one
  // sweep; uniting thousands of rectangles one at a time would cost a merge for each.
  static Region FromRectangles(const std::vector<Rect>& rectangles);

  Region United(const Region& other) const;
  Region Intersected(const Region& other) const;
  Region Xored(const Region& other) const;
  // In place forms for building a region piece by piece.
  void Unite(const Region& other);
  void Intersect(const Region& other);

  bool IsEmpty() const { return FBands.empty(); }
  bool Contains(int x, int y) const;
  Rect Bounds() const;
  BandList Bands() const {
    return {{FBands.data(), FSpans.data()}, {FBands.data() + FBands.size(), FSpans.data()}};
  }

 private:
  friend class bands::Builder;

  std::vector<StoredBand> FBands;
  std::vector<Span> FSpans;  // the spans of every band, in band order
};

}  // namespace graphics
