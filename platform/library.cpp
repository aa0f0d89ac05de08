/*
 * Pairs a successful LoadLibraryA with one FreeLibrary; a failed load leaves 0, which is not
 * freed.
 */
#include "platform/library.h"

namespace platform {

LoadedLibrary::LoadedLibrary(OperatingSystem& system, const std::string& name)
    : FSystem(system), FHandle(system.LoadLibraryA(name)) {}

LoadedLibrary::~LoadedLibrary() {
  if (FHandle != 0) FSystem.FreeLibrary(FHandle);
}

}  // namespace platform
