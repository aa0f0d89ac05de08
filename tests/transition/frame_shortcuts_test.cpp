// Without a before-frame handler the frame procedure may skip drawing the old image where the
// new one is going to cover it; with a handler it draws every step in full. Both must give the
// same frame.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "tests/transition/frame_fixture.h"
#include "transition/frame.h"
#include "transition/random.h"

namespace transition {
namespace {

using namespace frame_fixture;
using graphics::Bitmap;

class EveryStyleShortcut : public ::testing::TestWithParam<int> {};

// Sizes: an odd one, one wide enough for bands of many narrow bars, and a frame larger than the
// pictures (the new image does not cover it).
TEST_P(EveryStyleShortcut, DrawsTheSameFrameAsTheFullProcedure) {
  struct Size {
    int PictureWidth, PictureHeight, FrameWidth, FrameHeight;
  };
  for (const Size size : {Size{61, 37, 61, 37}, Size{240, 130, 240, 130}, Size{40, 30, 52, 41}}) {
    FrameUnderTest shortcut(size.PictureWidth, size.PictureHeight, GetParam());
    FrameUnderTest full(size.PictureWidth, size.PictureHeight, GetParam());
    shortcut.Screen.SetSize(size.FrameWidth, size.FrameHeight);
    full.Screen.SetSize(size.FrameWidth, size.FrameHeight);
    full.Inputs.OnBeforeNewFrame = [](Bitmap&, Bitmap&) {};
    for (int progress : {1, 13, 50, 77, 99}) {
      // The random styles draw the same pattern from the same seed.
      RandomSeed(static_cast<std::uint32_t>(progress));
      shortcut.Draw(progress);
      RandomSeed(static_cast<std::uint32_t>(progress));
      full.Draw(progress);
      ASSERT_TRUE(FrameShows(shortcut.Screen, [&](int x, int y) { return full.At(x, y); }))
          << size.PictureWidth << "x" << size.PictureHeight << " in " << size.FrameWidth << "x" << size.FrameHeight
          << " at " << progress;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllStyles, EveryStyleShortcut, ::testing::Range(0, StyleCount),
                         [](const ::testing::TestParamInfo<int>& info) { return "Style" + std::to_string(info.param); });

}  // namespace
}  // namespace transition
