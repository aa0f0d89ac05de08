#pragma once
// Access to the system's registry, owned: an open key is closed by CloseKey or the destructor.

#include <cstdint>
#include <string>

#include "platform/object.h"
#include "platform/operating_system.h"

namespace platform {

class TRegistry : public TObject {
 public:
  // Opens keys under HKEY_CURRENT_USER with full access.
  explicit TRegistry(OperatingSystem& system);
  ~TRegistry() override;

  RegistryKeyHandle RootKey() const { return FRootKey; }
  void SetRootKey(RegistryKeyHandle value);
  std::uint32_t Access() const { return FAccess; }
  void SetAccess(std::uint32_t value) { FAccess = value; }

  // Opens key under the root key, closing the key open before; true when it is open. With
  // canCreate a missing key is made, without it not.
  bool OpenKey(const std::string& key, bool canCreate);
  void CloseKey();
  bool HasCurrentKey() const { return FCurrentKey != 0; }

  // A 32-bit number of the open key. A missing value, one of another type than a 32-bit
  // number, or one that cannot be read raises saver::ERegistryException
  // "Invalid data type for '<name>'" (or "Failed to get data for '<name>'").
  std::int32_t ReadInteger(const std::string& name);
  // A text value of the open key; a missing value, one of another type or one that cannot be
  // read raises saver::ERegistryException as ReadInteger does.
  std::string ReadString(const std::string& name);
  // Writes a text value into the open key; a refused write raises saver::ERegistryException
  // "Failed to set data for '<name>'".
  void WriteString(const std::string& name, const std::string& value);

 private:
  OperatingSystem& FSystem;
  RegistryKeyHandle FRootKey;
  std::uint32_t FAccess;
  RegistryKeyHandle FCurrentKey = 0;
};

}  // namespace platform
