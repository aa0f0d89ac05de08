/*
 * Runs the setup dialog inside RunProgram, whose result becomes the exit code.
 */
#include "setup/program.h"

#include "platform/application.h"
#include "platform/last_chance.h"
#include "setup/Unit1.h"
#include "setup/extraction.h"

namespace setup {

int RunSetup(platform::Backend& backend) {
  return platform::RunProgram(backend.System(), [&backend] {
    // Declared before Application so that it is destroyed after it: the form keeps a reference to
    // this object.
    CarriedScreensaver screensaver(backend.System());
    platform::TApplication Application(backend);
    Application.Initialize();
    TForm1* Form1 = nullptr;
    Application.CreateForm(Form1, screensaver);
    Application.Run();
  });
}

}  // namespace setup
