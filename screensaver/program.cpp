#include "screensaver/program.h"

#include <exception>
#include <memory>
#include <string>

#include "platform/application.h"
#include "platform/last_chance.h"
#include "platform/string_list.h"
#include "platform/system_values.h"
#include "screensaver/mode_dispatch.h"
#include "screensaver/password_hooks.h"
#include "screensaver/unpacking.h"
#include "screensaver/forms/about_window.h"
#include "screensaver/forms/preview_window.h"
#include "screensaver/forms/show_window.h"

namespace screensaver {
namespace {

// The full-screen show's caption; its window is one of the library's forms (window_class::kForm).
constexpr char kShowWindowTitle[] = "Saver";

// Brings a full-screen show that already runs to the front; false when none runs. Asked
// before this program has a window of its own, so it never finds itself.
bool BroughtRunningShowForward(platform::OperatingSystem& system) {
  const platform::WindowHandle running = system.FindWindowA(platform::window_class::kForm, kShowWindowTitle);
  if (running == 0) return false;
  system.SetForegroundWindow(running);
  return true;
}

// One window as the main form, until it closes.
template <class Form>
void RunWithForm(platform::Backend& backend, Form*& reference) {
  platform::TApplication application(backend);
  application.Initialize();
  application.SetTitle("ScreenSaver");
  application.CreateForm(reference);
  application.Run();
  reference = nullptr;  // the form went with the application
}

void RunMode(platform::Backend& backend, ScreensaverMode mode) {
  switch (mode) {
    case ScreensaverMode::Show: {
      TSaver* Saver = nullptr;
      RunWithForm(backend, Saver);
      break;
    }
    case ScreensaverMode::Preview: {
      TPreview* Preview = nullptr;
      RunWithForm(backend, Preview);
      break;
    }
    case ScreensaverMode::About: {
      TAbout* About = nullptr;
      RunWithForm(backend, About);
      break;
    }
    case ScreensaverMode::ChangePassword:
      ChangePassword(backend.System());
      break;
    case ScreensaverMode::UnpackOnly:
      break;
  }
}

// The show and the preview start while their pictures are still being written
// (background_unpacking.h). Once the window has closed, a failure of that writing is the
// program's: reported in the last-chance box, exit code 1.
void RunShowingPictures(platform::Backend& backend, ScreensaverMode mode) {
  const std::unique_ptr<BackgroundUnpacking> unpacking = StartUnpackingCarriedFiles(backend.System());
  {
    const RunningUnpackingScope running(unpacking.get());
    RunMode(backend, mode);
  }
  if (!unpacking) return;
  // A window that took the files stopped the writing when it closed; otherwise they stay for
  // the next start, as the other modes leave them, and are written whole.
  if (!unpacking->FilesTaken()) unpacking->WaitUntilFinished();
  if (const std::exception_ptr failure = unpacking->Failure()) std::rethrow_exception(failure);
}

}  // namespace

int RunScreensaver(platform::Backend& backend) {
  platform::OperatingSystem& system = backend.System();
  return platform::RunProgram(system, [&backend, &system] {
    const ScreensaverMode mode = ChosenMode(system);
    // Checked before unpacking: the running show reads the very files a new start would write.
    if (mode == ScreensaverMode::Show && BroughtRunningShowForward(system)) return;
    if (mode == ScreensaverMode::Show || mode == ScreensaverMode::Preview) {
      RunShowingPictures(backend, mode);
      return;
    }
    {
      platform::TStringList FileList;  // the windows read the list file, not this list
      UnpackCarriedFiles(system, FileList);
    }
    RunMode(backend, mode);
  });
}

}  // namespace screensaver
