#pragma once
// Points and rectangles in pixels, and the integer arithmetic the effects are written in.

#include <cstdint>

namespace graphics {

struct Point {
  int X = 0;
  int Y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// Left and Top are inside, Right and Bottom outside. A rectangle may be empty or inverted
// (Right < Left, Bottom < Top); an inverted destination of a stretching copy mirrors the image.
struct Rect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
  Rect Offset(int dx, int dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }
  // The common part of two normal rectangles; (0, 0, 0, 0) when they do not meet.
  Rect Intersected(const Rect& other) const;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// a * b / c with a 64-bit intermediate, rounded to the nearest integer, halves away from
// zero. A zero divisor gives -1, as the operating system's own function answers.
int MulDiv(int a, int b, int c);

}  // namespace graphics
