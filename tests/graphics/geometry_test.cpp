/*
 * Fixes the integer rules of the geometry code at their edges. MulDiv is checked for rounding,
 * sign and range, the language's own division for truncation, and rectangles for their common
 * part.
 */
#include "graphics/geometry.h"

#include <gtest/gtest.h>

#include <climits>

namespace graphics {
namespace {

TEST(MulDiv, RoundsToNearestWithHalvesAwayFromZero) {
  struct Case {
    int A, B, C, Expected;
  };
  // Halves move away from zero whichever operand is negative: 5 * 1 / -2 is -2.5 and gives -3. The
  // INT_MAX row has a product beyond 32 bits but a quotient that fits.
  const Case cases[] = {
      {400, 50, 100, 200},  {1, 1, 2, 1},        {-1, 1, 2, -1},      {1, -1, 2, -1},       {-1, -1, 2, 1},
      {3, 1, 2, 2},         {-3, 1, 2, -2},      {5, 1, -2, -3},      {-5, 1, -2, 3},       {1, 1, 3, 0},
      {2, 1, 3, 1},         {-2, 1, 3, -1},      {200, 4, 90, 9},     {1, 50, 100, 1},      {1, 49, 100, 0},
      {0, -7, 3, 0},        {7, 0, -3, 0},       {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
      {INT_MIN + 1, 1, 1, INT_MIN + 1},      {100000, 100000, 100000, 100000},
  };
  for (const Case& c : cases) EXPECT_EQ(MulDiv(c.A, c.B, c.C), c.Expected) << c.A << " * " << c.B << " / " << c.C;
}

TEST(MulDiv, ZeroDivisorAndOverflowGiveMinusOne) {
  // The error value is also an ordinary result, as -1 * 1 / 2 gives -1 too, so the answer alone
  // does not tell a caller of a failure.
  EXPECT_EQ(MulDiv(5, 7, 0), -1);
  EXPECT_EQ(MulDiv(0, 0, 0), -1);
  EXPECT_EQ(MulDiv(INT_MAX, 2, 1), -1);
  // 2^32 / 2 is 2^31, one more than INT_MAX.
  EXPECT_EQ(MulDiv(65536, 65536, 2), -1);
  EXPECT_EQ(MulDiv(INT_MIN, 1, 1), -1);  // the result -2^31 is outside what the function answers
}

TEST(Division, TruncatesTowardZero) {
  // The effects halve with the language's division, never with a shift.
  EXPECT_EQ(-3 / 2, -1);
  EXPECT_EQ(-3 % 2, -1);
  EXPECT_EQ(3 / -2, -1);
}

TEST(RectIntersection, KeepsTheCommonPartOrGivesTheZeroRectangle) {
  struct Case {
    Rect A, B, Expected;
  };
  const Case cases[] = {
      {{0, 0, 10, 10}, {5, 5, 20, 20}, {5, 5, 10, 10}},
      {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}},
      {{0, 0, 10, 10}, {10, 0, 20, 10}, {}},        // touching edges share no pixel
      {{0, 0, 10, 10}, {-5, -5, 0, 20}, {}},
      {{0, 0, 10, 10}, {8, 8, 2, 2}, {}},           // an inverted rectangle is empty
      {{0, 0, 0, 10}, {0, 0, 10, 10}, {}},
      {{-20, -20, 5, 5}, {-10, 0, 30, 30}, {-10, 0, 5, 5}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.A.Intersected(c.B), c.Expected);
    // Swapping the operands must not change the result, even when one is inverted or empty.
    EXPECT_EQ(c.B.Intersected(c.A), c.Expected);
  }
}

}  // namespace
}  // namespace graphics
