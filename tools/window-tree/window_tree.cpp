// Prints the windows inside the top-level window with a given caption, one a line, so that a
// test can see what another program made there even where the screen does not show it (Wine
// does not draw a child window that belongs to another process):
//   window DEPTH CLASS "CAPTION" visible|hidden WIDTHxHEIGHT PROCESS
// PROCESS is the number of the process the window belongs to. Exit code 1 when there is no
// such window.
//
// Usage: WindowTree.exe CAPTION
#include <windows.h>

#include <cstdio>

namespace {

void PrintWindowsInside(HWND parent, int depth) {
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char className[128] = "";
    char caption[128] = "";
    GetClassNameA(child, className, sizeof className);
    GetWindowTextA(child, caption, sizeof caption);
    RECT bounds{};
    GetWindowRect(child, &bounds);
    DWORD process = 0;
    GetWindowThreadProcessId(child, &process);
    std::printf("window %d %s \"%s\" %s %ldx%ld %lu\n", depth, className, caption,
                IsWindowVisible(child) ? "visible" : "hidden", bounds.right - bounds.left, bounds.bottom - bounds.top,
                static_cast<unsigned long>(process));
    PrintWindowsInside(child, depth + 1);
  }
}

}  // namespace

int main(int count, char** arguments) {
  if (count != 2) {
    std::fprintf(stderr, "Usage: WindowTree.exe CAPTION\n");
    return 2;
  }
  const HWND top = FindWindowA(nullptr, arguments[1]);
  if (!top) return 1;
  PrintWindowsInside(top, 1);
  std::fflush(stdout);
  return 0;
}
