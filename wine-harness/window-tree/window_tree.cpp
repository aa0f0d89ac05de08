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

#include "wine-harness/window-tree/window_listing.h"

int main(int count, char** arguments) {
  if (count != 2) {
    std::fprintf(stderr, "Usage: WindowTree.exe CAPTION\n");
    return 2;
  }
  const HWND top = FindWindowA(nullptr, arguments[1]);
  if (!top) return 1;
  window_listing::PrintWindowsInside(top, 1, window_listing::OwnerColumn::ProcessNumber);
  std::fflush(stdout);
  return 0;
}
