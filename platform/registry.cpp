/*
 * Reads and writes the values of one open registry key at a time, through OperatingSystem. OpenKey
 * has to succeed first: a current key of 0 means none is open, and each read or write then raises
 * ERegistryException. Every handle is released through CloseKey, which OpenKey, SetRootKey and the
 * destructor call, so a key is closed exactly once.
 */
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

bool TRegistry::OpenKey(const std::string& key, bool canCreate) {
  CloseKey();
  // One leading backslash is dropped, as the path is relative to the root key: "\Software\X"
  // becomes "Software\X".
  const std::string path = !key.empty() && key.front() == '\\' ? key.substr(1) : key;
  RegistryKeyHandle opened = 0;
  const long result = canCreate ? FSystem.RegCreateKeyExA(FRootKey, path, FAccess, opened)
                                : FSystem.RegOpenKeyExA(FRootKey, path, FAccess, opened);
  // The previous key is already closed here, so a failed open leaves no key open.
  if (result != registry::kSuccess) return false;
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
  // The bytes FE FF FF FF give 0xFFFFFFFE, which is returned as -2.
  return static_cast<std::int32_t>(value);
}

std::string TRegistry::ReadString(const std::string& name) {
  std::uint32_t type = 0;
  std::vector<std::uint8_t> data;
  if (FCurrentKey == 0 || FSystem.RegQueryValueExA(FCurrentKey, name, type, data) != registry::kSuccess) {
    throw saver::ERegistryException("Failed to get data for '" + name + "'");
  }
  if (type != registry::kString) throw saver::ERegistryException("Invalid data type for '" + name + "'");
  // Stored with its terminating zero, which may be missing; the text ends at the first zero.
  std::string text(data.begin(), data.end());
  // Without a zero, find gives npos and substr keeps the whole text.
  return text.substr(0, text.find('\0'));
}

void TRegistry::WriteString(const std::string& name, const std::string& value) {
  std::vector<std::uint8_t> data(value.begin(), value.end());
  // The stored size counts the terminating zero, so "ab" is written as three bytes.
  data.push_back(0);
  if (FCurrentKey == 0 || FSystem.RegSetValueExA(FCurrentKey, name, registry::kString, data) != registry::kSuccess) {
    throw saver::ERegistryException("Failed to set data for '" + name + "'");
  }
}

}  // namespace platform
