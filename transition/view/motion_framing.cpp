#include "transition/view/motion_framing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace transition {
namespace {

double Between(double from, double to, double share) { return from + (to - from) * share; }

// Eased progress: slow at both ends, its speed at most pi/2 times the average.
double Eased(double share) { return (1 - std::cos(std::numbers::pi * std::clamp(share, 0.0, 1.0))) / 2; }

// The framing at eased progress share.
Framing FramingAtShare(const MotionPlan& plan, PixelSize picture, double share) {
  // The shown part's size is interpolated, not the zoom, so that its edges move evenly.
  const double part = Between(1 / plan.ZoomFrom, 1 / plan.ZoomTo, share);
  const double width = picture.Width * part;
  const double height = picture.Height * part;
  return {Between(plan.FromX, plan.ToX, share) * (picture.Width - width),
          Between(plan.FromY, plan.ToY, share) * (picture.Height - height), width, height};
}

// The eight directions of a pan, as the change of position on each axis.
constexpr int kDirections[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};

// How many steps of the draw a share from 0 to 1 is chosen in.
constexpr int kShareSteps = 1000;

}  // namespace

bool IsTallPicture(PixelSize picture, PixelSize monitor) {
  if (picture.Width <= 0 || monitor.Width <= 0 || monitor.Height <= 0) return false;
  const double pictureShape = picture.Height / picture.Width;
  return pictureShape > 1 && pictureShape >= kTallShare * monitor.Height / monitor.Width;
}

MotionPlan PlanMotion(const MotionStyle& style, PixelSize picture, PixelSize shown, PixelSize monitor,
                      double holdSeconds, const MotionDraw& draw) {
  MotionPlan plan;
  if (picture.Width <= 0 || picture.Height <= 0 || shown.Width <= 0 || shown.Height <= 0) return plan;
  const double share = 0.5 + 0.5 * draw(kShareSteps + 1) / kShareSteps;
  const double zoom = 1 + (style.MaxZoom - 1) * share;
  if (IsTallPicture(picture, monitor)) {
    // Faces are at the top of a portrait: it starts there, and goes down as far as the middle.
    plan.ZoomFrom = plan.ZoomTo = zoom;
    plan.FromY = 0;
    plan.ToY = 0.5;
  } else {
    const bool zoomIn = draw(2) == 0;
    plan.ZoomFrom = zoomIn ? 1 : zoom;
    plan.ZoomTo = zoomIn ? zoom : 1;
    const auto& direction = kDirections[draw(8)];
    plan.FromX = 0.5 - 0.5 * direction[0];
    plan.FromY = 0.5 - 0.5 * direction[1];
    plan.ToX = 0.5 + 0.5 * direction[0];
    plan.ToY = 0.5 + 0.5 * direction[1];
  }
  // The peak speed is inversely proportional to the duration: measured over one second, it
  // gives the shortest duration the limit allows.
  plan.Seconds = 1;
  const double limit = style.SpeedShare * std::hypot(monitor.Width, monitor.Height);
  const double shortest = limit > 0 ? PeakSpeed(plan, picture, shown) / limit : 0;
  plan.Seconds = std::max(holdSeconds, shortest);
  if (plan.Seconds <= 0) plan.Seconds = 1;
  return plan;
}

Framing FramingAt(const MotionPlan& plan, PixelSize picture, double seconds) {
  const double share = plan.Moves() ? Eased(seconds / plan.Seconds) : 0;
  return FramingAtShare(plan, picture, share);
}

double PeakSpeed(const MotionPlan& plan, PixelSize picture, PixelSize shown) {
  if (!plan.Moves()) return 0;
  // A picture point q shows at (q - Left) * shown / Width: its speed is linear in q, so the
  // fastest visible points are the framing's corners. Sampled finely over the motion.
  constexpr int kSamples = 400;
  const double step = plan.Seconds / kSamples;
  double peak = 0;
  for (int i = 0; i < kSamples; ++i) {
    const Framing a = FramingAt(plan, picture, i * step);
    const Framing b = FramingAt(plan, picture, (i + 1) * step);
    const double scaleX = shown.Width / a.Width;
    const double scaleY = shown.Height / a.Height;
    for (const double u : {0.0, 1.0}) {
      for (const double v : {0.0, 1.0}) {
        // The picture point at the corner (u, v) of framing a, where it shows in a and in b.
        const double qx = a.Left + u * a.Width;
        const double qy = a.Top + v * a.Height;
        const double dx = (qx - b.Left) * shown.Width / b.Width - (qx - a.Left) * scaleX;
        const double dy = (qy - b.Top) * shown.Height / b.Height - (qy - a.Top) * scaleY;
        peak = std::max(peak, std::hypot(dx, dy) / step);
      }
    }
  }
  return peak;
}

}  // namespace transition
