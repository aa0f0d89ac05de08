#pragma once
// Functions of the system's libraries looked up by name instead of imported: those a system
// may lack, and those only some programs call, whose library the others then do not import.

#include <windows.h>

#include <string>

namespace platform::win32 {

// The system's own library of that file name, loaded from the system folder by its full path:
// by its bare name the search would look in the program's folder first, where anyone who can
// write a file beside the program (a downloads folder) could put a library of that name.
inline HMODULE LoadSystemLibrary(const char* library) {
  char folder[MAX_PATH];
  const UINT length = ::GetSystemDirectoryA(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  return ::LoadLibraryA((std::string(folder, length) + "\\" + library).c_str());
}

// The function, or null where the library or the function is missing. A library the program
// has not loaded yet is loaded from the system folder and stays loaded until the program ends.
template <typename Function>
Function* SystemFunction(const char* library, const char* name) {
  HMODULE module = ::GetModuleHandleA(library);
  if (!module) module = LoadSystemLibrary(library);
  if (!module) return nullptr;
  return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(::GetProcAddress(module, name)));
}

}  // namespace platform::win32
