// The framing of a held picture over time, against the motion's rules: where it starts and
// ends, its zoom limit, its speed limit, a tall picture's pan from the top, and its smoothness.

#include "transition/view/motion_framing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <numbers>
#include <string>

namespace {

using transition::Framing;
using transition::MotionPlan;
using transition::PixelSize;

// Answers the plan's draws in order: the zoom's share (of 1001), zoom in (0) or out (1), the
// direction (of 8, from "right" turning clockwise).
transition::MotionDraw Scripted(std::deque<int> answers) {
  return [answers](int n) mutable {
    const int answer = answers.empty() ? 0 : answers.front();
    if (!answers.empty()) answers.pop_front();
    return std::min(answer, n - 1);
  };
}

void ExpectFraming(const Framing& actual, const Framing& expected) {
  EXPECT_NEAR(actual.Left, expected.Left, 0.01);
  EXPECT_NEAR(actual.Top, expected.Top, 0.01);
  EXPECT_NEAR(actual.Width, expected.Width, 0.01);
  EXPECT_NEAR(actual.Height, expected.Height, 0.01);
}

constexpr PixelSize kMonitor{1920, 1080};

TEST(MotionFraming, FramingsAtChosenTimesFollowThePlan) {
  const struct Case {
    std::string Name;
    transition::MotionStyle Style;
    PixelSize Picture;
    PixelSize Shown;  // the picture fitted to the monitor
    std::deque<int> Draws;
    Framing Start, Middle, End;
  } cases[] = {
      // 4:3 on 16:9, letterboxed: the framing keeps the picture's shape and moves within it.
      {"zoom in to the right", transition::kGentleMotion, {1600, 1200}, {1440, 1080}, {1000, 0, 0},
       {0, 0, 1600, 1200}, {1600 * (1 - 11 / 12.0) / 2, 1200 * (1 - 11 / 12.0) / 2, 1600 * 11 / 12.0, 1200 * 11 / 12.0},
       {1600 - 1600 / 1.2, (1200 - 1000) / 2.0, 1600 / 1.2, 1000}},
      {"zoom out to the lower left", transition::kGentleMotion, {1600, 1200}, {1440, 1080}, {1000, 1, 3},
       {1600 - 1600 / 1.2, 0, 1600 / 1.2, 1000}, {1600 * (1 - 11 / 12.0) / 2, 1200 * (1 - 11 / 12.0) / 2, 1600 * 11 / 12.0, 1200 * 11 / 12.0},
       {0, 0, 1600, 1200}},
      {"lively zooms further", transition::kLivelyMotion, {1920, 1080}, {1920, 1080}, {1000, 0, 2},
       {0, 0, 1920, 1080}, {(1920 - 1920 * (1 + 1 / 1.3) / 2) / 2, (1080 - 1080 * (1 + 1 / 1.3) / 2) / 2, 1920 * (1 + 1 / 1.3) / 2, 1080 * (1 + 1 / 1.3) / 2},
       {(1920 - 1920 / 1.3) / 2, 1080 - 1080 / 1.3, 1920 / 1.3, 1080 / 1.3}},
      {"half the strongest zoom", transition::kGentleMotion, {1920, 1080}, {1920, 1080}, {0, 0, 4},
       {0, 0, 1920, 1080}, {(1920 - 1920 * (1 + 1 / 1.1) / 2) / 2, (1080 - 1080 * (1 + 1 / 1.1) / 2) / 2, 1920 * (1 + 1 / 1.1) / 2, 1080 * (1 + 1 / 1.1) / 2},
       {0, (1080 - 1080 / 1.1) / 2, 1920 / 1.1, 1080 / 1.1}},
      // A portrait: from its top, at a steady zoom, down to the middle; no draw of a direction.
      {"tall from the top", transition::kGentleMotion, {900, 1600}, {607.5, 1080}, {1000, 1, 5},
       {(900 - 750) / 2.0, 0, 750, 1600 / 1.2}, {(900 - 750) / 2.0, (1600 - 1600 / 1.2) / 4, 750, 1600 / 1.2},
       {(900 - 750) / 2.0, (1600 - 1600 / 1.2) / 2, 750, 1600 / 1.2}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.Name);
    const MotionPlan plan = transition::PlanMotion(row.Style, row.Picture, row.Shown, kMonitor, 4, Scripted(row.Draws));
    ASSERT_TRUE(plan.Moves());
    EXPECT_GE(plan.Seconds, 4) << "at least the hold";
    ExpectFraming(transition::FramingAt(plan, row.Picture, -1), row.Start);
    ExpectFraming(transition::FramingAt(plan, row.Picture, 0), row.Start);
    ExpectFraming(transition::FramingAt(plan, row.Picture, plan.Seconds / 2), row.Middle);
    ExpectFraming(transition::FramingAt(plan, row.Picture, plan.Seconds), row.End);
    // A late frame is drawn where the clock says, not one step on from the frame before.
    ExpectFraming(transition::FramingAt(plan, row.Picture, plan.Seconds * 3), row.End);
  }
}

TEST(MotionFraming, EveryPlanKeepsToTheZoomAndSpeedLimits) {
  const struct {
    transition::MotionStyle Style;
    PixelSize Picture;
    PixelSize Shown;
    PixelSize Monitor;
    double HoldSeconds;
  } setups[] = {
      {transition::kGentleMotion, {1920, 1080}, {1920, 1080}, kMonitor, 2},
      {transition::kGentleMotion, {1600, 1200}, {1440, 1080}, kMonitor, 0},
      {transition::kGentleMotion, {6000, 4000}, {1620, 1080}, kMonitor, 30},
      {transition::kLivelyMotion, {1920, 1080}, {3840, 2160}, {3840, 2160}, 2},
      {transition::kLivelyMotion, {800, 1600}, {1080, 2160}, {3840, 2160}, 8},
      {transition::kGentleMotion, {1080, 1920}, {152, 270}, {480, 270}, 1},  // a preview's miniature
  };
  for (const auto& setup : setups) {
    for (int share : {0, 500, 1000}) {
      for (int inOut : {0, 1}) {
        for (int direction = 0; direction < 8; ++direction) {
          const MotionPlan plan = transition::PlanMotion(setup.Style, setup.Picture, setup.Shown, setup.Monitor,
                                                         setup.HoldSeconds, Scripted({share, inOut, direction}));
          SCOPED_TRACE(std::to_string(setup.Picture.Width) + "x" + std::to_string(setup.Picture.Height) + " share " +
                       std::to_string(share) + " in/out " + std::to_string(inOut) + " direction " +
                       std::to_string(direction));
          ASSERT_TRUE(plan.Moves());
          EXPECT_GE(plan.Seconds, setup.HoldSeconds);
          const double limit = setup.Style.SpeedShare * std::hypot(setup.Monitor.Width, setup.Monitor.Height);
          EXPECT_LE(transition::PeakSpeed(plan, setup.Picture, setup.Shown), limit * 1.01);
          for (int i = 0; i <= 20; ++i) {
            const Framing framing = transition::FramingAt(plan, setup.Picture, plan.Seconds * i / 20);
            EXPECT_GE(framing.Width, setup.Picture.Width / setup.Style.MaxZoom - 1e-6);
            EXPECT_LE(framing.Width, setup.Picture.Width + 1e-6);
            EXPECT_NEAR(framing.Width / framing.Height, setup.Picture.Width / setup.Picture.Height, 1e-9)
                << "the picture keeps its shape";
            EXPECT_GE(framing.Left, -1e-6);
            EXPECT_GE(framing.Top, -1e-6);
            EXPECT_LE(framing.Left + framing.Width, setup.Picture.Width + 1e-6);
            EXPECT_LE(framing.Top + framing.Height, setup.Picture.Height + 1e-6);
          }
        }
      }
    }
  }
}

TEST(MotionFraming, OnlyAnUprightPictureMuchTallerThanItsMonitorIsTall) {
  EXPECT_TRUE(transition::IsTallPicture({900, 1600}, kMonitor));
  EXPECT_TRUE(transition::IsTallPicture({3000, 4000}, kMonitor));
  EXPECT_FALSE(transition::IsTallPicture({1600, 1200}, kMonitor)) << "landscape, if taller in shape";
  EXPECT_FALSE(transition::IsTallPicture({1200, 1600}, {1200, 1920})) << "a portrait on an upright monitor";
  EXPECT_FALSE(transition::IsTallPicture({0, 0}, kMonitor));
}

// A slow pan of about 0.3 pixel a frame at 60 frames a second, with the millisecond clock's
// uneven 16 and 17 ms between frames: every frame moves, and the speed changes smoothly.
TEST(MotionFraming, ASlowPanMovesEveryFrameAndChangesItsSpeedSmoothly) {
  const PixelSize picture{1920, 1080};
  MotionPlan plan;
  plan.ZoomFrom = plan.ZoomTo = 1.1;
  plan.FromX = 0;
  plan.ToX = 1;
  // The pan covers (1920 - 1920 / 1.1) * 1.1 = 192 screen pixels; eased, its peak is pi / 2
  // times the average: 0.3 pixel a frame at 60 frames a second is 18 pixels a second.
  plan.Seconds = std::numbers::pi / 2 * 192 / 18;
  const double scale = 1920 / (1920 / 1.1);
  double previousLeft = -1, previousSpeed = 0, peak = 0;
  int frames = 0;
  for (std::uint32_t tick = 0; tick / 1000.0 < plan.Seconds; tick += (frames % 3 == 2 ? 16 : 17), ++frames) {
    const Framing framing = transition::FramingAt(plan, picture, tick / 1000.0);
    if (previousLeft >= 0) {
      EXPECT_GT(framing.Left, previousLeft) << "the frame at " << tick << " ms repeats the one before";
      const double speed = (framing.Left - previousLeft) * scale;  // screen pixels this frame
      if (frames > 1) {
        EXPECT_NEAR(speed, previousSpeed, 0.05) << "at " << tick << " ms";
      }
      previousSpeed = speed;
      peak = std::max(peak, speed);
    }
    previousLeft = framing.Left;
  }
  EXPECT_NEAR(peak, 0.3, 0.02);
}

}  // namespace
