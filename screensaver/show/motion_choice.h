#pragma once
// The motion the settings' Motion line chooses for the show's pictures.

#include <memory>

#include "platform/application.h"
#include "transition/view/held_motion.h"

namespace screensaver {

// The motion for a Motion value (show_files::kMotionChoices); none for a still show, which
// then shows its pictures exactly as a show without the line.
std::unique_ptr<transition::HeldMotion> MotionForChoice(platform::TApplication& application, int choice);

}  // namespace screensaver
