#pragma once
// The record of one of the backend's own window classes.

#include <windows.h>

namespace platform::win32 {

// What every class of the backend's sets: its name, its procedure and the program's instance;
// the caller adds its style, cursor, icon or extra bytes before it registers the class.
inline WNDCLASSEXA WindowClassOf(HINSTANCE instance, const char* name, WNDPROC procedure) {
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = name;
  return windowClass;
}

}  // namespace platform::win32
