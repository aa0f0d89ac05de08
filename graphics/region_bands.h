#pragma once
// The band merge behind the region set operations, shared by the shape builders.

#include <vector>

#include "graphics/region.h"

namespace graphics::bands {

enum class Operation { Union, Intersection, ExclusiveOr };

using Bands = std::vector<Region::Band>;

// Combines two canonical band lists (sorted, disjoint, no empty band, no two touching bands
// with equal spans) into a canonical result.
Bands combine(const Region::Band* a, std::size_t aCount, const Region::Band* b, std::size_t bCount,
              Operation operation);

// Appends a band below all of target, joining it to the last band when they touch and have
// the same spans. Empty span lists are dropped.
void appendBand(Bands& target, int top, int bottom, std::vector<Region::Span>&& spans);

// Appends the pixels of Region::polygon(points) as rectangles one row high, for building a
// union of many polygons with Region::fromRectangles without making each one's bands.
void appendPolygonRows(const std::vector<Point>& points, std::vector<Rect>& rows);

}  // namespace graphics::bands
