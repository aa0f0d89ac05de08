#include "transition/effects/rectangle_effects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/transition/frame_fixture.h"
#include "transition/effect.h"

namespace transition {
namespace {

using namespace frame_fixture;
using graphics::Rect;

TEST(SlideInFromRight, AtHalfwayShowsTheLeftHalfOfThePictureInTheRightHalf) {
  FrameUnderTest frame(400, 300, 3);
  frame.Draw(50);
  EXPECT_TRUE(FrameShows(frame.Screen, [](int x, int y) { return x < 200 ? Old(x, y) : New(x - 200, y); }));
}

// Only the leading pieces are copied at progress 0; the last piece is left to the compose step,
// which does nothing at 0. The picture is 40 x 30, so W / 2 = 20 and H / 2 = 15.
struct LeadingPiecesCase {
  int Style;
  ExpectedOrigin Expected;
};

TEST(MultiPieceStyles, CopyTheirLeadingPiecesEvenAtZero) {
  const LeadingPiecesCase cases[] = {
      {12, [](int x, int y) { return x == 0 ? New(0, y) : Old(x, y); }},
      {29, [](int x, int y) { return y == 0 ? New(x, 0) : Old(x, y); }},
      {55,  // single pixels in three corners; the top-right one is the last piece
       [](int x, int y) {
         const bool corner = (x == 0 && y == 0) || (x == 0 && y == 29) || (x == 39 && y == 29);
         return corner ? New(x, y) : Old(x, y);
       }},
      {57,  // the top-left quarter slid in up to its right edge, the top-right quarter down to its bottom
       [](int x, int y) {
         if (x == 0 && y <= 15) return New(20, y);
         if (y == 0 && x >= 19) return New(x, 15);
         return Old(x, y);
       }},
  };
  for (const LeadingPiecesCase& c : cases) {
    SCOPED_TRACE("style " + std::to_string(c.Style));
    FrameUnderTest frame(40, 30, c.Style);
    frame.Draw(0);
    EXPECT_TRUE(FrameShows(frame.Screen, c.Expected));
  }
}

// The squeezing styles shrink a half or a quarter into one pixel line; which source pixel the
// stretching copy samples is the copy's business, but it must come from that half or quarter.
struct SqueezedPieceCase {
  int Style;
  Rect Piece;   // the frame pixels of the leading piece
  Rect Source;  // the part of the picture squeezed into it
};

TEST(MultiPieceStyles, SqueezeTheirLeadingPiecesEvenAtZero) {
  const SqueezedPieceCase cases[] = {
      {13, {0, 0, 1, 30}, {0, 0, 21, 30}},   // the left half into the first column
      {30, {0, 0, 40, 1}, {0, 0, 40, 16}},   // the top half into the first row
      {56, {0, 0, 1, 1}, {0, 0, 21, 16}},    // the top-left quarter into the corner pixel
  };
  for (const SqueezedPieceCase& c : cases) {
    SCOPED_TRACE("style " + std::to_string(c.Style));
    FrameUnderTest frame(40, 30, c.Style);
    frame.Draw(0);
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 40; ++x) {
        const Origin origin = frame.At(x, y);
        if (!c.Piece.Contains(x, y)) {
          ASSERT_EQ(origin, Old(x, y));
          continue;
        }
        ASSERT_EQ(origin.picture, Picture::New) << x << "," << y;
        ASSERT_TRUE(c.Source.Contains(origin.X, origin.Y)) << Describe(origin);
        // Along the piece the picture is not squeezed: the other coordinate stays.
        if (c.Piece.Width() > 1) {
          ASSERT_EQ(origin.X, x);
        }
        if (c.Piece.Height() > 1) {
          ASSERT_EQ(origin.Y, y);
        }
      }
    }
  }
}

// The build-ups uncover the picture from one edge and stretch the strip just beyond the
// boundary over the rest. At halfway on 40 x 30 (X = 20, Y = 15) the strip is one line wide
// (W / 20 = 2 columns, H / 20 = 1 row); 33 and 34 are vertical although named like 18 and 25.
TEST(BuildUpStyles, UncoverOneSideAndStretchTheStripBeyondItOverTheOther) {
  const LeadingPiecesCase cases[] = {
      {16, [](int x, int y) { return x < 20 ? New(x, y) : New(x < 30 ? 20 : 21, y); }},
      {17, [](int x, int y) { return x >= 20 ? New(x, y) : New(x < 10 ? 18 : 19, y); }},
      {33, [](int x, int y) { return y < 15 ? New(x, y) : New(x, 15); }},
      {34, [](int x, int y) { return y >= 15 ? New(x, y) : New(x, 14); }},
  };
  for (const LeadingPiecesCase& c : cases) {
    SCOPED_TRACE("style " + std::to_string(c.Style));
    FrameUnderTest frame(40, 30, c.Style);
    frame.Draw(50);
    EXPECT_TRUE(FrameShows(frame.Screen, c.Expected));
  }
}

// Reveals uncover the picture in place: every pixel is the old or the new one of its position.
TEST(RevealStyles, UncoverThePictureInPlace) {
  for (int style : {5, 6, 11, 12, 22, 23, 28, 29, 43, 44, 45, 46, 53, 54, 55}) {
    for (int progress : {10, 50, 90}) {
      SCOPED_TRACE("style " + std::to_string(style) + " at " + std::to_string(progress));
      FrameUnderTest frame(41, 29, style);
      frame.Draw(progress);
      int uncovered = 0;
      for (int y = 0; y < 29; ++y) {
        for (int x = 0; x < 41; ++x) {
          const Origin origin = frame.At(x, y);
          ASSERT_EQ(origin.X, x);
          ASSERT_EQ(origin.Y, y);
          uncovered += origin.picture == Picture::New;
        }
      }
      EXPECT_GT(uncovered, 0);
      EXPECT_LT(uncovered, 41 * 29);
    }
  }
}

// Slides move the whole picture at full size: every new pixel is shifted by one common offset.
TEST(SlideStyles, MoveThePictureInAtFullSize) {
  for (int style : {3, 4, 20, 21, 39, 40, 41, 42}) {
    for (int progress : {30, 70}) {
      SCOPED_TRACE("style " + std::to_string(style) + " at " + std::to_string(progress));
      FrameUnderTest frame(41, 29, style);
      frame.Draw(progress);
      const FrameGeometry g = ComputeFrameGeometry(41, 29, progress, 4);
      bool offsetKnown = false;
      int dx = 0, dy = 0, shown = 0;
      for (int y = 0; y < 29; ++y) {
        for (int x = 0; x < 41; ++x) {
          const Origin origin = frame.At(x, y);
          if (origin.picture == Picture::Old) continue;
          ++shown;
          if (!offsetKnown) {
            dx = x - origin.X;
            dy = y - origin.Y;
            offsetKnown = true;
          }
          ASSERT_EQ(x - origin.X, dx);
          ASSERT_EQ(y - origin.Y, dy);
        }
      }
      // The part shown is X wide (or W when sliding vertically) and Y high (or H).
      const bool horizontal = dx != 0, vertical = dy != 0;
      EXPECT_EQ(shown, (horizontal ? g.X : g.W) * (vertical ? g.Y : g.H));
    }
  }
}

TEST(UnrollStyles, TakeTheRollFromInsideThePictureAtEveryProgress) {
  for (int style : {14, 15, 31, 32}) {
    for (const auto& [W, H] : {std::pair{400, 300}, std::pair{300, 400}, std::pair{7, 5}, std::pair{3, 31}}) {
      for (int progress = 0; progress <= 100; ++progress) {
        SCOPED_TRACE("style " + std::to_string(style) + ", " + std::to_string(W) + " x " + std::to_string(H) +
                     " at " + std::to_string(progress));
        const FrameGeometry g = ComputeFrameGeometry(W, H, progress, 4);
        const UnrollFrame unroll = *UnrollGeometry(style, g);
        const Rect& source = unroll.RollSource;
        const Rect& roll = unroll.RollDestination;
        EXPECT_GE(source.Left, 0);
        EXPECT_GE(source.Top, 0);
        EXPECT_LE(source.Right, W);
        EXPECT_LE(source.Bottom, H);
        // The strip is as large as the roll, and the roll meets the uncovered part.
        EXPECT_EQ(source.Width(), roll.Width());
        EXPECT_EQ(source.Height(), roll.Height());
        EXPECT_GE(roll.Width(), 0);
        EXPECT_GE(roll.Height(), 0);
        if (progress == 0) {
          EXPECT_TRUE(unroll.Uncovered.IsEmpty());
        }
        if (progress == 0 || progress == 100) {
          EXPECT_TRUE(roll.IsEmpty());
        }
      }
    }
  }
  EXPECT_FALSE(UnrollGeometry(13, ComputeFrameGeometry(10, 10, 50, 4)).has_value());
}

// Unroll from left at halfway on 400 x 300: X = 200, the roll is W / 10 = 40 wide and shows
// the next 40 columns mirrored.
TEST(UnrollFromLeft, ShowsTheStripBeyondTheRollMirroredOnIt) {
  FrameUnderTest frame(400, 300, 14);
  frame.Draw(50);
  int previousSourceColumn = 1000;
  for (int x = 200; x < 240; ++x) {
    const Origin origin = frame.At(x, 150);
    ASSERT_EQ(origin.picture, Picture::New) << x;
    EXPECT_GE(origin.X, 240);
    EXPECT_LT(origin.X, 280);
    EXPECT_LE(origin.X, previousSourceColumn) << "not mirrored at " << x;
    previousSourceColumn = origin.X;
  }
  EXPECT_LT(frame.At(239, 150).X, frame.At(200, 150).X);
  for (int x = 0; x < 200; ++x) ASSERT_EQ(frame.At(x, 150), New(x, 150));
  // A mirrored copy may reach one column past the roll's edge, as the platform's does.
  for (int x = 242; x < 400; ++x) ASSERT_EQ(frame.At(x, 150), Old(x, 150));
}

// Narrower than 5 pixels, W / 5 = 0 and the roll is always empty: only the uncovered part shows.
TEST(UnrollStyles, NarrowPictureHasNoRoll) {
  for (int progress = 0; progress <= 100; ++progress) {
    SCOPED_TRACE(progress);
    FrameUnderTest frame(4, 3, 14);
    frame.Draw(progress);
    const int X = ComputeFrameGeometry(4, 3, progress, 4).X;
    EXPECT_TRUE(FrameShows(frame.Screen, [X](int x, int y) { return x < X ? New(x, y) : Old(x, y); }));
  }
}

TEST(MirrorCopy, SourceOutsideThePictureCopiesNothing) {
  FrameUnderTest frame(10, 10);
  frame.Draw(0);
  graphics::Canvas canvas(frame.Screen);
  MirrorCopy(canvas, {2, 0, 5, 10}, frame.NewImage, {10, 0, 13, 10}, true, false);
  EXPECT_TRUE(FrameShows(frame.Screen, Old));
}

}  // namespace
}  // namespace transition
