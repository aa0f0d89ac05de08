#include "platform/registry.h"

#include <vector>

#include "common/errors.h"
#include "platform/system_values.h"

namespace platform {

TRegistry::TRegistry(OperatingSystem& system)
    : FSystem(system), FRootKey(registry::kCurrentUser), FAccess(registry::kAllAccess) {}

TRegistry::~TRegistry() { CloseKey(); }

void TRegistry::SetRootKey(RegistryKeyHandle value) {
  CloseKey();
  FRootKey = value;
}

// The seam has no call that makes a key: with canCreate, a missing key stays missing too.
bool TRegistry::OpenKey(const std::string& key, bool canCreate) {
  static_cast<void>(canCreate);
  CloseKey();
  const std::string path = !key.empty() && key.front() == '\\' ? key.substr(1) : key;
  RegistryKeyHandle opened = 0;
  if (FSystem.RegOpenKeyExA(FRootKey, path, FAccess, opened) != registry::kSuccess) return false;
  FCurrentKey = opened;
  return true;
}

void TRegistry::CloseKey() {
  if (FCurrentKey == 0) return;
  FSystem.RegCloseKey(FCurrentKey);
  FCurrentKey = 0;
}

std::int32_t TRegistry::ReadInteger(const std::string& name) {
  std::uint32_t type = 0;
  std::vector<std::uint8_t> data;
  if (FCurrentKey == 0 || FSystem.RegQueryValueExA(FCurrentKey, name, type, data) != registry::kSuccess) {
    throw saver::ERegistryException("Failed to get data for '" + name + "'");
  }
  if (type != registry::kDword || data.size() != 4) {
    throw saver::ERegistryException("Invalid data type for '" + name + "'");
  }
  // Stored little-endian, as the system stores a 32-bit number.
  const std::uint32_t value = static_cast<std::uint32_t>(data[0]) | static_cast<std::uint32_t>(data[1]) << 8 |
                              static_cast<std::uint32_t>(data[2]) << 16 | static_cast<std::uint32_t>(data[3]) << 24;
  return static_cast<std::int32_t>(value);
}

}  // namespace platform
