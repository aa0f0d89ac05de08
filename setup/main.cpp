// The setup program's entry point on Windows.

#include <windows.h>

#include "platform/win32/win32_backend.h"
#include "setup/program.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  platform::win32::Win32Backend backend;
  return setup::RunSetup(backend);
}
