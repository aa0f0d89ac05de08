#pragma once
// Prints the windows inside a window, one a line, depth first, so that a test can see what a
// program made there even where the screen does not show it (Wine does not draw a child window
// that belongs to another process):
//   window DEPTH CLASS "CAPTION" visible|hidden WIDTHxHEIGHT OWNER
// OWNER is the owning process's number, or "own"/"other" seen from the printing process.

#include <windows.h>

#include <cstdio>

namespace window_listing {

enum class OwnerColumn { ProcessNumber, OwnOrOther };

inline void PrintWindowsInside(HWND parent, int depth, OwnerColumn owner) {
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char className[128] = "";
    char caption[128] = "";
    GetClassNameA(child, className, sizeof className);
    GetWindowTextA(child, caption, sizeof caption);
    RECT bounds{};
    GetWindowRect(child, &bounds);
    DWORD process = 0;
    GetWindowThreadProcessId(child, &process);
    std::printf("window %d %s \"%s\" %s %ldx%ld ", depth, className, caption,
                IsWindowVisible(child) ? "visible" : "hidden", bounds.right - bounds.left, bounds.bottom - bounds.top);
    if (owner == OwnerColumn::OwnOrOther) {
      std::printf("%s\n", process == GetCurrentProcessId() ? "own" : "other");
    } else {
      std::printf("%lu\n", static_cast<unsigned long>(process));
    }
    PrintWindowsInside(child, depth + 1, owner);
  }
}

}  // namespace window_listing
