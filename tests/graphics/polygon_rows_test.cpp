// Unions of many polygons are built from their rows as rectangles; those rows must hold exactly
// the polygon's own pixels.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "graphics/region.h"
#include "tests/support/region_expectations.h"
#include "graphics/region_bands.h"
#include "graphics/region_edge_walk.h"

namespace graphics {
namespace {

TEST(PolygonRows, UniteToThePolygonsRegion) {
  struct Case {
    const char* Name;
    std::vector<Point> Points;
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
    SCOPED_TRACE(c.Name);
    std::vector<Rect> rows;
    bands::AppendPolygonRows(c.Points, rows);
    ExpectSameBands(Region::FromRectangles(rows), Region::Polygon(c.Points));
  }
}

// Rows of several polygons together give their union.
TEST(PolygonRows, OfSeveralPolygonsGiveTheirUnion) {
  const std::vector<Point> left{{0, 0}, {60, 0}, {0, 50}};
  const std::vector<Point> right{{30, 10}, {90, 60}, {20, 60}};
  std::vector<Rect> rows;
  bands::AppendPolygonRows(left, rows);
  bands::AppendPolygonRows(right, rows);
  ExpectSameBands(Region::FromRectangles(rows), Region::Polygon(left).United(Region::Polygon(right)));
}

// The walk must give, row after row, exactly x0 + ceil((y - y0) * dx / dy): steep and shallow
// edges, both slopes, vertical ones, and the ends of the held coordinate range.
TEST(EdgeWalk, StepsToTheDividedCrossingOfEveryRow) {
  struct Edge {
    int X0, Y0, X1, Y1;
  };
  std::vector<Edge> edges = {
      {0, 0, 0, 50},      {0, 0, 7, 3},       {0, 0, -7, 3},      {5, -3, 4, 200},
      {-134217728, -134217728, 134217728, -134217000},  {134217728, 0, -134217728, 1000},
      {-134217728, 100, -134217727, 200000},             {3, 134216728, -9, 134217728},
  };
  std::mt19937 generator(42);
  std::uniform_int_distribution<int> anywhere(-134217728, 134217728), near(-300, 300), rows(1, 3000);
  for (int i = 0; i < 3000; ++i) {
    const int x0 = i % 2 ? anywhere(generator) : near(generator);
    const int x1 = i % 3 ? x0 + near(generator) : anywhere(generator);
    const int y0 = near(generator);
    edges.push_back({x0, y0, x1, y0 + rows(generator)});
  }
  for (const Edge& e : edges) {
    bands::EdgeWalk walk(e.X0, e.Y0, e.X1, e.Y1);
    const std::int64_t dx = static_cast<std::int64_t>(e.X1) - e.X0, dy = static_cast<std::int64_t>(e.Y1) - e.Y0;
    for (int y = e.Y0; y < e.Y1; ++y) {
      const std::int64_t numerator = (y - e.Y0) * dx;
      const std::int64_t ceiling = numerator / dy + (numerator % dy > 0 ? 1 : 0);
      ASSERT_EQ(walk.X(), e.X0 + ceiling) << "edge (" << e.X0 << ", " << e.Y0 << ") to (" << e.X1 << ", " << e.Y1
                                          << "), row " << y;
      walk.Step();
    }
  }
}

// Polygons scanned together row by row give the union of each one's own rows: overlapping,
// opposite windings, far apart (the rows between them skipped), touching, degenerate.
TEST(PolygonUnion, EqualsTheUnionOfEachPolygonsRows) {
  const Point centre{320, 240};
  const std::vector<std::vector<std::vector<Point>>> cases = {
      {{centre, {0, 480}, {0, 300}, centre}, {{0, 0}, {200, 0}, centre, {0, 0}},
       {{440, 480}, centre, {640, 480}, {440, 480}}, {centre, {640, 0}, {640, 180}, centre}},
      {{{0, 0}, {60, 0}, {0, 50}}, {{30, 10}, {20, 60}, {90, 60}}},
      {{{0, 0}, {60, 0}, {0, 50}}, {{0, 1000000}, {60, 1000000}, {0, 1000050}}},
      {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{10, 5}, {20, 5}, {20, 15}, {10, 15}}},
      {{{20, 0}, {32, 38}, {0, 14}, {40, 14}, {8, 38}}, {{0, 0}, {30, 30}, {0, 0}}, {{0, 0}, {5, 5}}},
      {{{0, 0}, {0, 0}, {320, 240}, {0, 0}}, {{0, 0}, {100, 0}, {0, 80}}},
      {},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    std::vector<Rect> rows;
    for (const std::vector<Point>& polygon : cases[i]) bands::AppendPolygonRows(polygon, rows);
    ExpectSameBands(Region::PolygonUnion(cases[i]), Region::FromRectangles(rows));
  }
}

}  // namespace
}  // namespace graphics
