// SaverMaker.exe: the maker as a window. Photos named on the command line (or dropped on the
// program's icon, which names them so) are in the list when the window opens.

#include <windows.h>

#include <string>
#include <vector>

#include "container/own_executable.h"
#include "maker/window/maker_form.h"
#include "platform/application.h"
#include "platform/last_chance.h"
#include "platform/win32/win32_backend.h"
#include "maker/core/text_paths.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  platform::win32::Win32Backend backend;
  return platform::RunProgram(backend.System(), [&backend] {
    const std::vector<std::string> photos = maker::CommandLineArguments(__argc, __argv);
    platform::TApplication application(backend);
    application.Initialize();
    application.SetTitle(maker_window::TMakerForm::kCaption);
    // The bare programs travel inside this program's own file, as in the command-line maker.
    const maker_window::BarePrograms programs{"", "", container::OwnExecutablePath(), ""};
    maker_window::TMakerForm* form = nullptr;
    application.CreateForm(form, programs, photos);
    application.Run();
  });
}
