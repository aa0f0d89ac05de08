// Stands in for the picture screensaver in the demo until the screensaver itself is built:
// it only says what it is. The preview (/p) shows nothing, since it would run inside the
// Display control panel.

#include <windows.h>

#include <cctype>

#include "platform/win32/win32_system.h"

namespace {

bool IsPreview(const char* commandLine) {
  while (*commandLine == ' ') ++commandLine;
  if (*commandLine == '/' || *commandLine == '-') ++commandLine;
  return std::toupper(static_cast<unsigned char>(*commandLine)) == 'P';
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
  if (IsPreview(commandLine)) return 0;
  platform::win32::Win32System system;
  system.MessageBoxA(0, "This is a placeholder for the picture screensaver.", "Placeholder",
                     MB_OK | MB_ICONINFORMATION);
  return 0;
}
