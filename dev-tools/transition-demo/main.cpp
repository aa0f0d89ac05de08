// The transition demo's entry point on Windows.

#include <windows.h>

#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/last_chance.h"
#include "platform/win32/win32_backend.h"
#include "dev-tools/transition-demo/demo_form.h"
#include "dev-tools/transition-demo/demo_options.h"

namespace {

std::vector<std::string> CommandLineArguments() {
  std::vector<std::string> arguments;
  // Starts at 1 because entry 0 is the program's name, not an argument.
  for (int i = 1; i < __argc; ++i) arguments.emplace_back(__argv[i]);
  return arguments;
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of("\\/");
  // The separator is kept, so a file name can be appended directly: "C:\demo\show.exe" gives
  // "C:\demo\". A path without a separator gives an empty string.
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  platform::win32::Win32Backend backend;
  return platform::RunProgram(backend.System(), [&backend] {
    // Parsing comes first, so a bad argument throws before the application object or the form
    // exists.
    const transition_demo::DemoOptions options = transition_demo::ParseDemoOptions(CommandLineArguments());
    platform::TApplication application(backend);
    application.Initialize();
    application.SetTitle("Transition demo");
    transition_demo::TDemoForm* form = nullptr;
    application.CreateForm(form, options, FolderOf(backend.System().GetModuleFileNameA()));
    application.Run();
  });
}
