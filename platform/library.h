#pragma once
// A library loaded for as long as its owner lives: released on every way out.

#include <string>

#include "platform/operating_system.h"

namespace platform {

class LoadedLibrary {
 public:
  // Loads name; Loaded() tells whether it worked.
  LoadedLibrary(OperatingSystem& system, const std::string& name);
  ~LoadedLibrary();
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;

  bool Loaded() const { return FHandle != 0; }
  LibraryHandle Handle() const { return FHandle; }
  // The exported function, cast to its type; null when the library lacks it.
  template <class Function>
  Function* Find(const std::string& name) const {
    return reinterpret_cast<Function*>(FSystem.GetProcAddress(FHandle, name));
  }

 private:
  OperatingSystem& FSystem;
  LibraryHandle FHandle;
};

}  // namespace platform
