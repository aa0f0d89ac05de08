/*
 * Maps a settings number to a new HeldMotion, owned by the caller, or to null for no motion.
 */
#include "screensaver/show/motion_choice.h"

#include "screensaver/show/settings.h"
#include "transition/random.h"

namespace screensaver {

std::unique_ptr<transition::HeldMotion> MotionForChoice(platform::TApplication& application, int choice) {
  switch (static_cast<MotionChoice>(choice)) {
    case MotionChoice::Gentle:
      return std::make_unique<transition::HeldMotion>(application, transition::kGentleMotion, transition::Random);
    case MotionChoice::Lively:
      return std::make_unique<transition::HeldMotion>(application, transition::kLivelyMotion, transition::Random);
    case MotionChoice::Still: break;
  }
  // A number that matches none of the cases ends here too, just like Still.
  return nullptr;
}

}  // namespace screensaver
