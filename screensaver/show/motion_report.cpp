/*
 * Counts the frames drawn in each second of motion and rewrites a small text file after each
 * frame; the count written is that of the last finished second.
 */
#include "screensaver/show/motion_report.h"

#include <cstdio>
#include <cstdlib>

namespace screensaver {

std::unique_ptr<MotionReport> MotionReport::FromEnvironment() {
  const char* path = std::getenv("SAVER_MOTION_REPORT");
  if (!path || !*path) return nullptr;
  return std::make_unique<MotionReport>(path);
}

void MotionReport::FrameDrawn(const transition::Framing& framing, transition::PixelSize picture, std::uint32_t tick) {
  if (!FStarted || tick - FSecondStart >= 2000) {
    // The first frame, or after a pause of the motion (a transition): the count starts afresh.
    FStarted = true;
    FSecondStart = tick;
    FFramesThisSecond = 0;
  } else if (tick - FSecondStart >= 1000) {
    FLastSecondFrames = FFramesThisSecond;
    // Stepping by 1000 keeps the seconds from drifting: one begun at 5000 and ended by a frame at
    // 6016 is followed by one begun at 6000, and that frame counts in the new one.
    FSecondStart += 1000;
    FFramesThisSecond = 0;
  }
  ++FFramesThisSecond;
  std::FILE* file = std::fopen(FPath.c_str(), "w");
  if (!file) return;
  std::fprintf(file, "fps %u\nframing %.2f %.2f %.2f %.2f\npicture %.0f %.0f\n", FLastSecondFrames, framing.Left,
               framing.Top, framing.Width, framing.Height, picture.Width, picture.Height);
  std::fclose(file);
}

}  // namespace screensaver
