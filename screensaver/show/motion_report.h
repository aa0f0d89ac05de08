#pragma once
// What the show's motion draws, written where a test outside the program can read it: when the
// environment variable SAVER_MOTION_REPORT names a file, that file is written anew after every
// frame of the show's own view with three lines:
//   fps N               frames drawn in the last whole second of motion (0 in the first)
//   framing L T W H     the part of the picture the frame shows, in the picture's pixels
//   picture W H         the size of the picture as decoded
// Without the variable nothing is written and nothing is measured.

#include <cstdint>
#include <memory>
#include <string>

#include "transition/view/motion_framing.h"

namespace screensaver {

class MotionReport {
 public:
  explicit MotionReport(std::string path) : FPath(std::move(path)) {}
  // The report the environment asks for; none without the variable.
  static std::unique_ptr<MotionReport> FromEnvironment();

  void FrameDrawn(const transition::Framing& framing, transition::PixelSize picture, std::uint32_t tick);

 private:
  std::string FPath;
  std::uint32_t FSecondStart = 0;
  std::uint32_t FFramesThisSecond = 0;
  std::uint32_t FLastSecondFrames = 0;
  bool FStarted = false;
};

}  // namespace screensaver
