#include "screensaver/password_hooks.h"

#include <cstdint>

#include "common/errors.h"
#include "platform/command_line.h"
#include "platform/conversions.h"
#include "platform/library.h"
#include "platform/registry.h"
#include "platform/system_values.h"

namespace screensaver {
namespace {

// The exported functions of the two password components.
using PwdChangePasswordA = unsigned long SAVER_WINAPI(const char* keyName, platform::WindowHandle owner,
                                                      unsigned long reserved1, void* reserved2);
using VerifyScreenSavePwd = int SAVER_WINAPI(platform::WindowHandle owner);

// The cursor shows for as long as this object lives (the system keeps a display count).
class ShownCursor {
 public:
  explicit ShownCursor(platform::OperatingSystem& system) : FSystem(system) { FSystem.ShowCursor(true); }
  ~ShownCursor() { FSystem.ShowCursor(false); }
  ShownCursor(const ShownCursor&) = delete;
  ShownCursor& operator=(const ShownCursor&) = delete;

 private:
  platform::OperatingSystem& FSystem;
};

// A window handle given as a number: handles are signed 32-bit values widened with their sign.
platform::WindowHandle WindowHandleFrom(std::int32_t number) {
  return static_cast<platform::WindowHandle>(static_cast<std::intptr_t>(number));
}

}  // namespace

void ChangePassword(platform::OperatingSystem& system) {
  const platform::LoadedLibrary library(system, "mpr.dll");
  if (!library.Loaded()) throw saver::EOSError("Error accessing mpr.dll");
  auto* const change = library.Find<PwdChangePasswordA>("PwdChangePasswordA");
  if (!change) throw saver::EOSError("Function PwdChangePasswordA in mpr.dll not found");
  const platform::WindowHandle owner = WindowHandleFrom(platform::StrToInt(platform::ParamStr(system, 2)));
  change("SCRSAVE", owner, 0, nullptr);
}

bool IsWinNT(platform::OperatingSystem& system) {
  platform::OsVersionInfo version;
  version.Size = platform::kOsVersionInfoSize;
  return system.GetVersionExA(version) && version.PlatformId == platform::kPlatformWin32Nt;
}

bool PasswordEnabled(platform::OperatingSystem& system) {
  platform::TRegistry registry(system);
  registry.SetRootKey(platform::registry::kCurrentUser);
  registry.SetAccess(platform::registry::kAllAccess);
  if (!registry.OpenKey("Control Panel\\desktop", false)) return false;
  try {
    return registry.ReadInteger("ScreenSaveUsePassword") != 0;
  } catch (const saver::ERegistryException&) {
    return false;  // stored as text or bytes, or unreadable: the setting reads as off
  }
}

bool VerifyPassword(platform::OperatingSystem& system, platform::WindowHandle window) {
  const ShownCursor cursor(system);
  const platform::LoadedLibrary library(system, "password.cpl");
  if (!library.Loaded()) throw saver::EOSError("Error accessing password.cpl");
  auto* const verify = library.Find<VerifyScreenSavePwd>("VerifyScreenSavePwd");
  if (!verify) throw saver::EOSError("Function VerifyScreenSavePwd in password.cpl not found");
  return verify(window) != 0;
}

}  // namespace screensaver
