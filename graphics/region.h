#pragma once
// A set of pixels as a sorted list of horizontal bands, each a sorted list of disjoint x-spans
// (the classic windowing-system region). Shapes follow the platform's region rules exactly.

#include <vector>

#include "graphics/geometry.h"

namespace graphics {

class Region {
 public:
  struct Span {
    int left;   // inside
    int right;  // outside
    friend bool operator==(const Span&, const Span&) = default;
  };
  struct Band {
    int top;     // inside
    int bottom;  // outside
    std::vector<Span> spans;
  };

  Region() = default;  // empty

  // Left <= x < Right, Top <= y < Bottom; an inverted rectangle is normalised first.
  static Region rectangle(const Rect& rect);
  // As the platform's rounded-rectangle region: corners rounded by a quarter of an ellipse of
  // ellipseWidth x ellipseHeight, limited to the rectangle's size.
  static Region roundRectangle(const Rect& rect, int ellipseWidth, int ellipseHeight);
  // The part of roundRectangle(rect, ellipseWidth, ellipseHeight) inside within (a normal
  // rectangle). Rows outside within are never built: an effect's shape may reach far beyond
  // the picture it is drawn on.
  static Region roundRectangleWithin(const Rect& rect, int ellipseWidth, int ellipseHeight, const Rect& within);
  // A polygon filled with the winding rule, as the platform's polygon region.
  static Region polygon(const std::vector<Point>& points);
  // The union of many rectangles (inverted ones normalised, empty ones ignored), built in one
  // sweep; uniting thousands of rectangles one at a time would cost a merge for each.
  static Region fromRectangles(const std::vector<Rect>& rectangles);

  Region united(const Region& other) const;
  Region intersected(const Region& other) const;
  Region xored(const Region& other) const;
  // In place forms for building a region piece by piece.
  void unite(const Region& other);
  void intersect(const Region& other);

  bool isEmpty() const { return bands_.empty(); }
  bool contains(int x, int y) const;
  Rect bounds() const;
  const std::vector<Band>& bands() const { return bands_; }

 private:
  void uniteRectangle(int left, int top, int right, int bottom);

  std::vector<Band> bands_;
};

}  // namespace graphics
