/*
 * Stores one text per title under kKeptOrderKey and reads it back unparsed; registry exceptions
 * from reading or writing the value are kept from the caller.
 */
#include "screensaver/show/kept_order.h"

#include "common/errors.h"
#include "platform/registry.h"
#include "platform/system_values.h"

namespace screensaver {

std::optional<std::string> ReadKeptOrder(platform::OperatingSystem& system, const std::string& title) {
  platform::TRegistry registry(system);
  registry.SetRootKey(platform::registry::kCurrentUser);
  registry.SetAccess(platform::registry::kRead);
  if (!registry.OpenKey(kKeptOrderKey, false)) return std::nullopt;
  try {
    return registry.ReadString(title);
  } catch (const saver::ERegistryException&) {
    // The caller gets the same answer as for a key that does not open and cannot tell the two
    // apart.
    return std::nullopt;
  }
}

void WriteKeptOrder(platform::OperatingSystem& system, const std::string& title, const std::string& text) {
  platform::TRegistry registry(system);
  registry.SetRootKey(platform::registry::kCurrentUser);
  registry.SetAccess(platform::registry::kAllAccess);
  if (!registry.OpenKey(kKeptOrderKey, true)) return;
  try {
    registry.WriteString(title, text);
  } catch (const saver::ERegistryException&) {
  }
}

}  // namespace screensaver
