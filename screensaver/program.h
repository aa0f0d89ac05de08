#pragma once
// The screensaver from start to end, on whichever backend runs it.

#include "platform/backend.h"

namespace screensaver {

// Unpacks the carried files and runs the mode the command line asks for; answers the
// program's exit code (1 after an error that no window handled, shown as "Application Error").
// A full-screen show started while another one runs brings that one to the front instead and
// answers 0.
int RunScreensaver(platform::Backend& backend);

}  // namespace screensaver
