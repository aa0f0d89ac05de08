#pragma once
// Functions of the system's libraries looked up by name instead of imported: those a system
// may lack, and those only some programs call, whose library the others then do not import.

#include <windows.h>

namespace platform::win32 {

// The function, or null where the library or the function is missing. A library the program
// has not loaded yet is loaded and stays loaded until the program ends.
template <typename Function>
Function* SystemFunction(const char* library, const char* name) {
  HMODULE module = ::GetModuleHandleA(library);
  if (!module) module = ::LoadLibraryA(library);
  if (!module) return nullptr;
  return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(::GetProcAddress(module, name)));
}

}  // namespace platform::win32
