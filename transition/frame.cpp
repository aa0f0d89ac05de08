// The frame procedure every style shares: start from the old image, let the style's effect
// draw or describe its part, then compose the new picture by the style's class.

#include "transition/frame.h"

#include <optional>
#include <utility>
#include <vector>

#include "graphics/canvas.h"
#include "graphics/region.h"
#include "transition/effect.h"
#include "transition/effects/pixel_effects.h"
#include "transition/style_table.h"

namespace transition {
namespace {

using graphics::Bitmap;
using graphics::Canvas;
using graphics::Rect;
using graphics::Region;

void Fire(const CustomDrawEvent& event, FrameInputs& frame) {
  if (event) event(*frame.NewImage, *frame.Screen);
}

void Invalidate(const FrameInputs& frame, const Rect& rect) {
  if (frame.InvalidatePicRect) frame.InvalidatePicRect(rect);
}

// Style 0: a custom handler draws the frame itself; without one the new picture replaces the
// old at once and the transition jumps to its end.
std::optional<Region> Swap(FrameInputs& frame, Canvas& screen, const FrameGeometry& geometry) {
  if (frame.OnCustomDraw) {
    Fire(frame.OnCustomDraw, frame);
    return std::nullopt;
  }
  screen.Draw(0, 0, *frame.NewImage);
  frame.Progress = 100;
  return Region::Rectangle({0, 0, geometry.W, geometry.H});
}

// Where the pieces of a rectangle style will be copied, each covering its area whole. The
// rectangle effects compute the pieces from the geometry alone and draw only from the new
// picture, so a first run onto an empty canvas, without drawing, tells them.
std::vector<Rect> PieceAreas(int style, const FrameGeometry& geometry, const Canvas& screen, const Bitmap& newImage) {
  Bitmap nothing;
  Canvas nowhere(nothing);
  const Rect whole{0, 0, geometry.W, geometry.H};
  std::vector<Rect> areas;
  RectangleEffectContext plan{
      whole, whole, nowhere, newImage,
      [&](const Rect& dest, const Rect& source) { areas.push_back(screen.StretchedArea(dest, newImage, source)); },
      nullptr};
  RectangleEffect(style, geometry, plan);
  areas.push_back(screen.StretchedArea(plan.R1, newImage, plan.R2));
  return areas;
}

// The old image everywhere except the areas.
void DrawOldImageAround(Canvas& screen, const Bitmap& oldImage, const std::vector<Rect>& areas) {
  Bitmap& target = screen.Target();
  screen.ClipTo(Region::Rectangle({0, 0, target.Width(), target.Height()}).Xored(Region::FromRectangles(areas)));
  screen.Draw(0, 0, oldImage);
  screen.RemoveClip();
}

// How a frame treats the old image, decided once before the effect runs. Every frame starts
// from the old image, so frames can be drawn in any order. Midway, where the new picture is
// going to cover the old one and no handler looks at the frame before, the old image is not
// drawn first only to be overwritten.
enum class OldImagePass {
  DrawnFirst,         // drawn whole before the effect
  DrawnAroundPieces,  // a rectangle style: drawn everywhere but the areas its pieces will cover
  DrawnWithRegion,    // a region style: drawn with the new picture in one pass at the end
  BlendedByEffect,    // the fade and the pivots: read row by row as the effect draws the frame
};

// Starts the frame from the old image as far as the style lets it wait, and answers how. A
// pixel effect that reads the old image itself completes the frame here.
OldImagePass StartFromOldImage(const FrameInputs& frame, Canvas& screen, bool knownStyle, Family family,
                               const FrameGeometry& geometry) {
  Bitmap& screenBitmap = *frame.Screen;
  const Bitmap& oldImage = *frame.OldImage;
  const Bitmap& newImage = *frame.NewImage;
  const bool oldImageMayWait = knownStyle && frame.Progress != 0 && frame.Progress != 100 &&
                               !frame.OnBeforeNewFrame && &newImage != &screenBitmap;
  if (oldImageMayWait) {
    switch (family) {
      case Family::Bars:
      case Family::ShapedRegion:
      case Family::RandomPattern:
        return OldImagePass::DrawnWithRegion;
      case Family::Rectangle:
        DrawOldImageAround(screen, oldImage, PieceAreas(frame.Style, geometry, screen, newImage));
        return OldImagePass::DrawnAroundPieces;
      case Family::Pixel:
        if (PixelEffectFromOldImage(frame.Style, screenBitmap, oldImage, newImage, frame.Progress)) {
          return OldImagePass::BlendedByEffect;
        }
        break;
      case Family::Swap:
        break;
    }
  }
  screen.Draw(0, 0, oldImage);
  return OldImagePass::DrawnFirst;
}

// Holds a frame's region until the next frame has built its own. Released at once, a region
// of many bands (bars, grids, shreds) hands its memory back to the system at the end of every
// frame, and the next frame takes it back a page fault at a time.
void KeepUntilNextFrame(std::optional<Region>&& region) {
  thread_local std::optional<Region> kept;
  kept = std::move(region);
  region.reset();
}

}  // namespace

// A style number beyond the table (the style type admits 0..127, but nothing checks a stored
// value) has no effect: its frames show the old image until the new one replaces it at 100.
// Without all three bitmaps there is nothing to draw, and the frame is skipped.
void DrawFrame(FrameInputs& frame) {
  if (!frame.Screen || !frame.OldImage || !frame.NewImage) return;
  if (frame.Progress > 100) frame.Progress = 100;  // as the progress setter takes it
  Bitmap& screenBitmap = *frame.Screen;
  const Bitmap& newImage = *frame.NewImage;
  Canvas screen(screenBitmap);

  const int style = frame.Style;
  const bool knownStyle = style < StyleCount;
  const Family family = knownStyle ? StyleTable[style].family : Family::Swap;
  const FrameGeometry geometry = ComputeFrameGeometry(newImage.Width(), newImage.Height(), frame.Progress, frame.Step);

  const OldImagePass oldImagePass = StartFromOldImage(frame, screen, knownStyle, family, geometry);
  Fire(frame.OnBeforeNewFrame, frame);

  const Rect whole{0, 0, geometry.W, geometry.H};
  RectangleEffectContext rectangles{
      whole, whole, screen, newImage,
      [&](const Rect& dest, const Rect& source) {
        screen.StretchCopy(dest, newImage, source);
        Invalidate(frame, dest);
      },
      [&](const Rect& rect) { Invalidate(frame, rect); }};
  // Owned here so that it is released exactly once, on every way out.
  std::optional<Region> region;

  if (knownStyle) {
    switch (family) {
      case Family::Swap: region = Swap(frame, screen, geometry); break;
      case Family::Rectangle: RectangleEffect(style, geometry, rectangles); break;
      case Family::Bars: region = BarEffect(style, geometry); break;
      case Family::ShapedRegion: region = ShapedRegionEffect(style, geometry); break;
      case Family::RandomPattern: region = RandomPatternEffect(style, geometry); break;
      case Family::Pixel:
        if (oldImagePass != OldImagePass::BlendedByEffect) PixelEffect(style, screenBitmap, newImage, frame.Progress);
        break;
    }
  }

  if (frame.Progress == 100) {
    screen.Draw(0, 0, newImage);
  } else if (frame.Progress != 0) {
    if (knownStyle && family == Family::Rectangle) {
      screen.StretchCopy(rectangles.R1, newImage, rectangles.R2);
    } else if (oldImagePass == OldImagePass::DrawnWithRegion) {
      if (region) {
        screen.DrawSplit(*region, newImage, *frame.OldImage);
      } else {
        screen.Draw(0, 0, *frame.OldImage);
      }
    } else if (region) {
      screen.ClipTo(std::move(*region));
      screen.Draw(0, 0, newImage);
      screen.RemoveClip();
    }
  }
  KeepUntilNextFrame(std::move(region));

  Invalidate(frame, rectangles.R1);
  Fire(frame.OnAfterNewFrame, frame);
}

}  // namespace transition
