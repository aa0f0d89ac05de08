#pragma once
// The slow pan and zoom of a held picture, as pure arithmetic: which part of the picture fills
// its shown area at a given time. A plan is chosen once for each picture and holds only
// fractions, so that every monitor (whatever its size) and the preview frame the picture alike
// at the same time; time comes from the caller's clock, never from a count of frames, so the
// motion has one speed at any frame rate.
//
// The picture moves within the area it is shown in (its fitted rectangle): the bands beside a
// letterboxed picture stay the background colour, and what the transition before and after it
// shows is that same area.

#include <functional>

namespace transition {

// How strong a motion is.
struct MotionStyle {
  // The strongest zoom, as a multiple of the fitted size: never less than 1/MaxZoom of the
  // picture's width or height is shown.
  double MaxZoom;
  // The fastest any point of the picture moves, as a share of the monitor's diagonal a second.
  double SpeedShare;
};
inline constexpr MotionStyle kGentleMotion{1.2, 0.02};
inline constexpr MotionStyle kLivelyMotion{1.3, 0.04};

struct PixelSize {
  double Width = 0;
  double Height = 0;
};

// The part of the picture, in its own pixels and not rounded, that fills the shown area.
struct Framing {
  double Left = 0;
  double Top = 0;
  double Width = 0;
  double Height = 0;
  friend bool operator==(const Framing&, const Framing&) = default;
};

// One picture's motion from its start framing to its end framing. A position is where the
// framing stands in the room its zoom leaves on an axis: 0 at the left (top) edge, 1 at the
// right (bottom) edge.
struct MotionPlan {
  double ZoomFrom = 1;
  double ZoomTo = 1;
  double FromX = 0.5;
  double FromY = 0.5;
  double ToX = 0.5;
  double ToY = 0.5;
  // From start to end; 0 is no motion at all.
  double Seconds = 0;

  bool Moves() const { return Seconds > 0; }
};

// A uniform whole number in 0..n-1 (transition::Random in the show; scripted in tests).
using MotionDraw = std::function<int(int)>;

// A picture of this shape counts as tall on a monitor of that shape, and pans downward from
// its top instead of choosing its direction: one whose height to width is this many times the
// monitor's, and that is upright itself.
inline constexpr double kTallShare = 1.5;
bool IsTallPicture(PixelSize picture, PixelSize monitor);

// The motion of one picture shown in an area of size shown on a monitor of size monitor: zoom in or out by between half and
// all of the style's strongest zoom, with a pan in one of eight directions, or for a tall
// picture a pan down from its top at a steady zoom. It lasts the hold, or longer where the
// hold is too short for the speed limit (the motion then does not reach its end before the
// next picture); a hold of 0 (for good) takes the shortest time the limit allows.
MotionPlan PlanMotion(const MotionStyle& style, PixelSize picture, PixelSize shown, PixelSize monitor,
                      double holdSeconds, const MotionDraw& draw);

// Where the plan stands after this many seconds: the start framing at 0 and before, the end
// framing from Seconds on, eased in and out between, so that the motion starts and stops
// without a jerk.
Framing FramingAt(const MotionPlan& plan, PixelSize picture, double seconds);

// The fastest any visible point of the picture moves on a monitor, in monitor pixels a second,
// for the plan shown in an area of the given size: what the speed limit is checked against.
double PeakSpeed(const MotionPlan& plan, PixelSize picture, PixelSize shown);

}  // namespace transition
