// The screensaver's entry point on Windows.

#include <windows.h>

#include "platform/win32/win32_backend.h"
#include "screensaver/program.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  platform::win32::Win32Backend backend;
  return screensaver::RunScreensaver(backend);
}
