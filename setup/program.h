#pragma once
// The setup program from start to end, on whichever backend runs it.

#include "platform/backend.h"

namespace setup {

// Shows the setup dialog until it closes; answers the program's exit code.
int RunSetup(platform::Backend& backend);

}  // namespace setup
