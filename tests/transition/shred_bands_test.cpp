#include "transition/effects/shred_bands.h"

#include <gtest/gtest.h>

#include <vector>

#include "graphics/region.h"
#include "tests/support/region_expectations.h"
#include "transition/effects/random_patterns.h"
#include "transition/random.h"

namespace transition {
namespace {

using graphics::Rect;
using graphics::Region;

Region SweptRegion(const ShredStrips& horizontal, const ShredStrips& vertical) {
  std::vector<Rect> rectangles;
  horizontal.AppendRectangles(false, rectangles);
  vertical.AppendRectangles(true, rectangles);
  return Region::FromRectangles(rectangles);
}

// Every pair of codes on pictures from tiny to large, with odd and even remainders across
// (strips 5 to 9 wide), from no progress (ends jittered around the start, some pieces reversed)
// to complete (ends exactly at the edges): the bands equal the general sweep's.
TEST(ShredBands, EqualTheSweepOverTheSameStrips) {
  struct Size {
    int W;
    int H;
  };
  const Size sizes[] = {{7, 5}, {5, 7}, {1, 1}, {12, 9}, {101, 67}, {333, 250}, {640, 480}, {129, 64}};
  for (const Size size : sizes) {
    for (const int progress : {0, 1, 37, 50, 99, 100}) {
      for (int codeX = 0; codeX <= 4; ++codeX) {
        for (int codeY = 0; codeY <= 4; ++codeY) {
          SCOPED_TRACE(testing::Message() << size.W << " x " << size.H << " at " << progress << ", codes "
                                          << codeX << ", " << codeY);
          RandomSeed(static_cast<unsigned>(progress * 25 + codeX * 5 + codeY));
          ShredStrips horizontal;
          ShredStrips vertical;
          DrawShredStrips(horizontal, size.W * progress / 100, size.W, size.H, codeX);
          DrawShredStrips(vertical, size.H * progress / 100, size.H, size.W, codeY);
          ExpectSameBands(ShredBands(horizontal, vertical), SweptRegion(horizontal, vertical));
        }
      }
    }
  }
}

// Strips made by hand: two pieces of one strip overlapping, a strip without pieces between
// covered ones, pieces above the picture and reversed, and strips wider than the layout the
// builder relies on (built by the general sweep instead).
TEST(ShredBands, HandMadeStrips) {
  struct Piece {
    int Strip;
    int Start;
    int End;
  };
  struct Case {
    const char* what;
    int HorizontalWidth;
    std::vector<Piece> Horizontal;
    int VerticalWidth;
    std::vector<Piece> Vertical;
  };
  const Case cases[] = {
      {"overlapping pieces", 5, {}, 9, {{0, 10, 0}, {0, 5, 20}, {1, 3, 4}, {3, 0, 30}, {4, -8, 2}}},
      {"pieces meeting horizontal ones", 7, {{0, 9, 14}, {1, 0, 3}, {1, 20, 40}, {2, 14, 17}}, 6,
       {{0, 0, 7}, {2, 2, 3}, {2, 11, 12}, {3, 2, 9}}},
      {"an empty axis", 8, {{0, 3, 3}, {2, 5, 1}}, 5, {}},
      {"nothing", 5, {}, 5, {}},
      {"wider strips", 12, {{0, 0, 4}, {1, 30, 50}, {2, 2, 20}}, 3, {{0, 0, 10}, {2, 4, 8}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShredStrips horizontal;
    ShredStrips vertical;
    horizontal.Reset(4, c.HorizontalWidth);
    vertical.Reset(5, c.VerticalWidth);
    for (const Piece& piece : c.Horizontal) horizontal.Add(piece.Strip, piece.Start, piece.End);
    for (const Piece& piece : c.Vertical) vertical.Add(piece.Strip, piece.Start, piece.End);
    ExpectSameBands(ShredBands(horizontal, vertical), SweptRegion(horizontal, vertical));
  }
}

}  // namespace
}  // namespace transition
