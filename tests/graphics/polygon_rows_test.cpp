// Unions of many polygons are built from their rows as rectangles; those rows must hold exactly
// the polygon's own pixels.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/region.h"
#include "support/region_expectations.h"
#include "graphics/region_bands.h"

namespace graphics {
namespace {

TEST(PolygonRows, UniteToThePolygonsRegion) {
  struct Case {
    const char* name;
    std::vector<Point> points;
  };
  const Case cases[] = {
      {"closed triangle", {{0, 0}, {192, 0}, {0, 108}, {0, 0}}},
      {"triangle with a vertical edge", {{50, -10}, {50, 90}, {-30, 40}}},
      {"concave arrow", {{0, 0}, {40, 20}, {0, 40}, {10, 20}}},
      {"self-crossing star", {{20, 0}, {32, 38}, {0, 14}, {40, 14}, {8, 38}}},
      {"line", {{0, 0}, {30, 30}, {0, 0}}},
      {"two points", {{0, 0}, {30, 30}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Rect> rows;
    bands::appendPolygonRows(c.points, rows);
    ExpectSameBands(Region::fromRectangles(rows), Region::polygon(c.points));
  }
}

// Rows of several polygons together give their union.
TEST(PolygonRows, OfSeveralPolygonsGiveTheirUnion) {
  const std::vector<Point> left{{0, 0}, {60, 0}, {0, 50}};
  const std::vector<Point> right{{30, 10}, {90, 60}, {20, 60}};
  std::vector<Rect> rows;
  bands::appendPolygonRows(left, rows);
  bands::appendPolygonRows(right, rows);
  ExpectSameBands(Region::fromRectangles(rows), Region::polygon(left).united(Region::polygon(right)));
}

}  // namespace
}  // namespace graphics
