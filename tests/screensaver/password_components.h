#pragma once
// Stand-ins for the system's two password components, "mpr.dll" with PwdChangePasswordA and
// "password.cpl" with VerifyScreenSavePwd. Their functions record every call, the check
// answering as the test says and noting the cursor's display count at the moment it runs.
// One set of components is installed at a time.

#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless_system.h"
#include "platform/operating_system.h"

namespace shell_test {

struct PasswordChange {
  std::string KeyName;
  platform::WindowHandle Owner = 0;
  unsigned long Reserved1 = 0;
  void* Reserved2 = nullptr;
};

class PasswordComponents {
 public:
  explicit PasswordComponents(platform::headless::HeadlessSystem& system) : FSystem(system) { FCurrent = this; }
  ~PasswordComponents() { FCurrent = nullptr; }
  PasswordComponents(const PasswordComponents&) = delete;
  PasswordComponents& operator=(const PasswordComponents&) = delete;

  // The libraries, with their function or without it.
  void InstallMpr(bool withFunction = true) {
    FSystem.AddLibrary("mpr.dll", withFunction ? platform::headless::LibraryExports{{"PwdChangePasswordA",
                                                                                    Address(&Change)}}
                                               : platform::headless::LibraryExports{});
  }
  void InstallPasswordCpl(bool withFunction = true) {
    FSystem.AddLibrary("password.cpl", withFunction ? platform::headless::LibraryExports{{"VerifyScreenSavePwd",
                                                                                         Address(&Verify)}}
                                                    : platform::headless::LibraryExports{});
  }

  std::vector<PasswordChange> Changes;
  // Runs inside the password change, to look at the machine as it is then.
  std::function<void()> DuringChange;

  int VerifyAnswer = 1;
  std::vector<platform::WindowHandle> Verified;
  std::vector<int> CursorCountsDuringVerify;

 private:
  template <class Function>
  static platform::ProcAddress Address(Function* function) {
    return reinterpret_cast<platform::ProcAddress>(function);
  }
  static unsigned long SAVER_WINAPI Change(const char* keyName, platform::WindowHandle owner, unsigned long reserved1,
                                           void* reserved2) {
    FCurrent->Changes.push_back({keyName, owner, reserved1, reserved2});
    if (FCurrent->DuringChange) FCurrent->DuringChange();
    return 0;
  }
  static int SAVER_WINAPI Verify(platform::WindowHandle owner) {
    FCurrent->Verified.push_back(owner);
    FCurrent->CursorCountsDuringVerify.push_back(FCurrent->FSystem.CursorCount());
    return FCurrent->VerifyAnswer;
  }

  platform::headless::HeadlessSystem& FSystem;
  static inline PasswordComponents* FCurrent = nullptr;
};

}  // namespace shell_test
