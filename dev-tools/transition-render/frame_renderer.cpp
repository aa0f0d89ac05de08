/*
 * Prepares both pictures once at a common size, then composes any number of frames from them into
 * one reused bitmap. Each call picks the pixel format the style needs, fills in the inputs, seeds
 * the generator and draws.
 */
#include "dev-tools/transition-render/frame_renderer.h"

#include "graphics/canvas.h"
#include "transition/frame.h"
#include "transition/random.h"
#include "transition/show_style.h"

namespace render {
namespace {

graphics::Bitmap AtSize(const graphics::Bitmap& picture, int width, int height, graphics::PixelFormat format) {
  if (picture.Width() == width && picture.Height() == height) {
    // The format is changed on a clone because the caller's picture is const; equal sizes skip the
    // stretch.
    graphics::Bitmap copy = picture.Clone();
    copy.SetFormat(format);
    return copy;
  }
  graphics::Bitmap result(width, height, format);
  graphics::Canvas(result).StretchCopy({0, 0, width, height}, picture, {0, 0, picture.Width(), picture.Height()});
  return result;
}

}  // namespace

FrameRenderer::FrameRenderer(const graphics::Bitmap& oldPicture, const graphics::Bitmap& newPicture, int step)
    : FStep(step),
      FOldImage(AtSize(oldPicture, newPicture.Width(), newPicture.Height(), graphics::PixelFormat::Device32)),
      FNewImageDevice(AtSize(newPicture, newPicture.Width(), newPicture.Height(), graphics::PixelFormat::Device32)),
      FNewImage24(AtSize(newPicture, newPicture.Width(), newPicture.Height(), graphics::PixelFormat::Rgb24)) {}

const graphics::Bitmap& FrameRenderer::Render(int style, int progress, std::uint32_t seed) {
  // The pixel styles work on 24-bit rows of both the new image and the frame; every other
  // style draws into a device-format frame.
  const graphics::PixelFormat format = transition::FrameFormatForStyle(style);
  // The frame bitmap is replaced only when its size or format no longer fits, so a run of styles
  // with one format draws into the same bitmap.
  if (FScreen.Width() != Width() || FScreen.Height() != Height() || FScreen.Format() != format) {
    FScreen = graphics::Bitmap(Width(), Height(), format);
  }

  transition::FrameInputs frame;
  frame.OldImage = &FOldImage;
  // The new image must have the same format as the frame, so both follow from the one format
  // value.
  frame.NewImage = format == graphics::PixelFormat::Rgb24 ? &FNewImage24 : &FNewImageDevice;
  frame.Screen = &FScreen;
  // The narrowing cast relies on the caller keeping progress in range; the command line allows
  // 0..100.
  frame.Progress = static_cast<std::uint8_t>(progress);
  frame.Style = static_cast<transition::TShowStyle>(style);
  frame.Step = static_cast<std::uint16_t>(FStep);

  // Seeding has to come right before drawing, as the draw may use up random numbers.
  transition::RandomSeed(seed);
  transition::DrawFrame(frame);
  return FScreen;
}

}  // namespace render
