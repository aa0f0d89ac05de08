/*
 * Runs the dialog inside platform::RunProgram, with the screensaver object declared before the
 * application and so destroyed after it, because the dialog keeps a reference to it.
 */
#include "setup/program.h"

#include "platform/application.h"
#include "platform/last_chance.h"
#include "setup/extraction.h"
#include "setup/setup_dialog.h"

namespace setup {

int RunSetup(platform::Backend& backend) {
  return platform::RunProgram(backend.System(), [&backend] {
    CarriedScreensaver screensaver(backend.System());
    platform::TApplication application(backend);
    application.Initialize();
    TSetupDialog* dialog = nullptr;
    application.CreateForm(dialog, screensaver);
    application.Run();
  });
}

}  // namespace setup
