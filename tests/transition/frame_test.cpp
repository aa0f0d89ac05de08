#include "transition/frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/transition/frame_fixture.h"
#include "graphics/canvas.h"
#include "transition/effect.h"
#include "transition/show_style.h"

namespace transition {
namespace {

using namespace frame_fixture;
using graphics::Bitmap;
using graphics::PixelFormat;
using graphics::Rect;

struct GeometryCase {
  int W, H, Progress, Step;
  int X, Y, S;
};

TEST(ComputeFrameGeometry, ScalesTheLargerSideAndLetsTheOtherFollow) {
  const GeometryCase cases[] = {
      {400, 300, 50, 4, 200, 150, 18},    // wide: X from the progress, Y by the aspect ratio
      {300, 400, 50, 4, 150, 200, 18},    // tall: Y from the progress, X by the aspect ratio
      {3, 2, 50, 4, 2, 1, 0},             // 1.5 rounds up to 2, then 4/3 rounds down to 1
      {2, 3, 50, 4, 1, 2, 0},
      {640, 480, 100, 30, 640, 480, 213}, // S = 640 * 30 / 90
      {0, 0, 50, 4, 0, 0, 0},             // an empty picture reaches nothing
  };
  for (const GeometryCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.W) + " x " + std::to_string(c.H) + " at " + std::to_string(c.Progress));
    const FrameGeometry g = ComputeFrameGeometry(c.W, c.H, c.Progress, c.Step);
    EXPECT_EQ(g.X, c.X);
    EXPECT_EQ(g.Y, c.Y);
    EXPECT_EQ(g.S, c.S);
  }
}

TEST(ComputeFrameGeometry, OnePixelPictureIsReachedAtHalfway) {
  for (int progress = 0; progress <= 100; ++progress) {
    const FrameGeometry g = ComputeFrameGeometry(1, 1, progress, 4);
    const int expected = progress >= 50 ? 1 : 0;
    EXPECT_EQ(g.X, expected) << "progress " << progress;
    EXPECT_EQ(g.Y, expected) << "progress " << progress;
  }
}

class EveryStyle : public ::testing::TestWithParam<int> {};

TEST_P(EveryStyle, ShowsTheNewImageExactlyAtFullProgress) {
  FrameUnderTest frame(37, 23, GetParam());
  frame.Draw(100);
  EXPECT_TRUE(FrameShows(frame.Screen, New));
}

// Frames are not cumulative: a frame at 0 drawn after one at 60 is the frame at 0 of a fresh
// start, and shows only the old image unless the style copies leading pieces even at 0 (or is
// "Swap", which jumps to the end).
TEST_P(EveryStyle, FrameAtZeroDoesNotDependOnEarlierFrames) {
  const int style = GetParam();
  FrameUnderTest fresh(37, 23, style);
  fresh.Draw(0);
  FrameUnderTest frame(37, 23, style);
  frame.Draw(60);
  frame.Draw(0);
  for (int y = 0; y < 23; ++y) {
    for (int x = 0; x < 37; ++x) {
      ASSERT_EQ(frame.At(x, y), fresh.At(x, y)) << x << "," << y;
    }
  }
  const bool drawsAtZero = style == 0 || style == 12 || style == 13 || style == 29 || style == 30 ||
                           (style >= 55 && style <= 57);
  if (!drawsAtZero) {
    EXPECT_TRUE(FrameShows(frame.Screen, Old));
  }
}

TEST_P(EveryStyle, DrawsAOnePixelPictureAtEveryProgress) {
  FrameUnderTest frame(1, 1, GetParam());
  for (int progress = 0; progress <= 100; ++progress) frame.Draw(progress);
  frame.Draw(100);
  EXPECT_EQ(frame.At(0, 0), New(0, 0));
}

// The frame normally has the new image's size; a frame of another size must still be drawn
// within its own rows (the sanitizer builds catch any stray access).
TEST_P(EveryStyle, KeepsToAFrameOfAnotherSize) {
  for (const auto& [width, height] : {std::pair{20, 9}, std::pair{50, 30}}) {
    FrameUnderTest frame(37, 23, GetParam());
    frame.Screen.SetSize(width, height);
    for (int progress : {0, 30, 50, 100}) frame.Draw(progress);
    EXPECT_EQ(frame.At(0, 0), New(0, 0));
  }
}

INSTANTIATE_TEST_SUITE_P(AllStyles, EveryStyle, ::testing::Range(0, StyleCount),
                         [](const ::testing::TestParamInfo<int>& info) { return "Style" + std::to_string(info.param); });

TEST(SwapStyle, WithoutHandlerCompletesOnTheFirstFrame) {
  FrameUnderTest frame(20, 10, 0);
  std::vector<Rect> invalidated;
  frame.Inputs.InvalidatePicRect = [&](const Rect& rect) { invalidated.push_back(rect); };
  frame.Draw(30);
  EXPECT_EQ(frame.Inputs.Progress, 100);
  EXPECT_TRUE(FrameShows(frame.Screen, New));
  const std::vector<Rect> whole{{0, 0, 20, 10}};
  EXPECT_EQ(invalidated, whole);
}

TEST(SwapStyle, WithHandlerShowsWhatItDrewOverTheOldImageUntilTheEnd) {
  FrameUnderTest frame(20, 10, 0);
  frame.Inputs.OnCustomDraw = [](Bitmap& picture, Bitmap& screen) {
    graphics::Canvas(screen).StretchCopy({0, 0, 5, 10}, picture, {0, 0, 5, 10});
  };
  for (int progress : {0, 1, 50, 99}) {
    SCOPED_TRACE(progress);
    frame.Draw(progress);
    EXPECT_EQ(frame.Inputs.Progress, progress);
    EXPECT_TRUE(FrameShows(frame.Screen, [](int x, int y) { return x < 5 ? New(x, y) : Old(x, y); }));
  }
  frame.Draw(100);
  EXPECT_TRUE(FrameShows(frame.Screen, New));
}

struct EventCase {
  int Style;
  std::vector<std::string> Expected;  // at progress 50 on a 20 x 10 picture: X = 10, Y = 5
};

std::string Name(const Rect& r) {
  return "invalidate " + std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) +
         "," + std::to_string(r.Bottom);
}

TEST(DrawFrameEvents, RunInOrderAroundTheInvalidations) {
  const EventCase cases[] = {
      {0, {"before", "custom", "invalidate 0,0,20,10", "after"}},
      {3, {"before", "invalidate 10,0,30,10", "after"}},
      {12, {"before", "invalidate 0,0,6,10", "invalidate 14,0,20,10", "after"}},  // leading piece first
      // the roll as drawn (its mirrored copy reaches two columns past the roll 10..12), then the rest
      {14, {"before", "invalidate 10,0,14,10", "invalidate 0,0,10,10", "after"}},
      {60, {"before", "invalidate 0,0,20,10", "after"}},                           // a region style
      {118, {"before", "invalidate 0,0,20,10", "after"}},                          // a pixel style
  };
  for (const EventCase& c : cases) {
    SCOPED_TRACE("style " + std::to_string(c.Style));
    FrameUnderTest frame(20, 10, c.Style);
    std::vector<std::string> events;
    frame.Inputs.OnBeforeNewFrame = [&](Bitmap&, Bitmap&) { events.push_back("before"); };
    frame.Inputs.OnCustomDraw = [&](Bitmap&, Bitmap&) { events.push_back("custom"); };
    frame.Inputs.OnAfterNewFrame = [&](Bitmap&, Bitmap&) { events.push_back("after"); };
    frame.Inputs.InvalidatePicRect = [&](const Rect& rect) { events.push_back(Name(rect)); };
    frame.Draw(50);
    EXPECT_EQ(events, c.Expected);
  }
}

TEST(DrawFrameEvents, HandlersSeeTheNewImageAndTheFrameAsItStands) {
  FrameUnderTest frame(20, 10, 5);
  frame.Screen.SetPixel(0, 0, {1, 2, 3});  // what a previous frame left
  Origin seenBefore, seenAfter;
  frame.Inputs.OnBeforeNewFrame = [&](Bitmap& picture, Bitmap& screen) {
    EXPECT_EQ(&picture, &frame.NewImage);
    EXPECT_EQ(&screen, &frame.Screen);
    seenBefore = Decode(screen.Pixel(0, 0));
  };
  frame.Inputs.OnAfterNewFrame = [&](Bitmap&, Bitmap& screen) { seenAfter = Decode(screen.Pixel(0, 0)); };
  frame.Draw(50);
  EXPECT_EQ(seenBefore, Old(0, 0));
  EXPECT_EQ(seenAfter, New(0, 0));
}

TEST(DrawFrame, StyleBeyondTheTableShowsTheOldImageUntilTheEnd) {
  FrameUnderTest frame(20, 10);
  frame.Inputs.Style = 200;
  frame.Draw(50);
  EXPECT_TRUE(FrameShows(frame.Screen, Old));
  frame.Draw(100);
  EXPECT_TRUE(FrameShows(frame.Screen, New));
}

TEST(DrawFrame, WithoutBitmapsDrawsNothing) {
  FrameInputs inputs;
  bool called = false;
  inputs.OnBeforeNewFrame = [&](Bitmap&, Bitmap&) { called = true; };
  DrawFrame(inputs);
  EXPECT_FALSE(called);
}

// The pixel styles are prepared with 24-bit rows; bitmaps in the device format, or in mixed
// formats, must give the same frame rather than misread the rows.
TEST(PixelStyles, DrawTheSameFrameWhateverTheBitmapFormats) {
  struct Formats {
    PixelFormat Screen;
    PixelFormat NewImage;
  };
  for (int style = 118; style <= 122; ++style) {
    FrameUnderTest prepared(31, 17, style);
    prepared.Draw(30);
    for (const Formats formats : {Formats{PixelFormat::Device32, PixelFormat::Device32},
                                  Formats{PixelFormat::Device32, PixelFormat::Rgb24},
                                  Formats{PixelFormat::Rgb24, PixelFormat::Device32}}) {
      SCOPED_TRACE("style " + std::to_string(style));
      FrameUnderTest frame(31, 17, style);
      frame.Screen.SetFormat(formats.Screen);
      frame.NewImage.SetFormat(formats.NewImage);
      frame.Draw(30);
      for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 31; ++x) ASSERT_EQ(frame.Screen.Pixel(x, y), prepared.Screen.Pixel(x, y)) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace transition
