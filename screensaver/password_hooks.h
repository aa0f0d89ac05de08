#pragma once
// The screensaver's part in the system's screensaver password: changing it (mode "A") through
// "mpr.dll", and checking it before the full-screen show may close through "password.cpl".
// Each routine loads what it needs and releases it before it returns, errors included.

#include <string>

#include "platform/operating_system.h"

namespace screensaver {

// Loads "mpr.dll" and calls PwdChangePasswordA("SCRSAVE", owner, 0, 0), the owner being the
// second command-line argument converted by StrToInt. Raises saver::EOSError "Error accessing
// mpr.dll" / "Function PwdChangePasswordA in mpr.dll not found", or the conversion error.
void ChangePassword(platform::OperatingSystem& system);

// True on the NT platform (GetVersionExA's platform identifier 2).
bool IsWinNT(platform::OperatingSystem& system);

// True when HKEY_CURRENT_USER\Control Panel\desktop holds a non-zero 32-bit
// "ScreenSaveUsePassword"; every registry problem reads as false.
bool PasswordEnabled(platform::OperatingSystem& system);

// Shows the cursor, loads "password.cpl" and answers VerifyScreenSavePwd(window); the cursor
// count and the library are restored on every way out. Raises saver::EOSError "Error accessing
// password.cpl" / "Function VerifyScreenSavePwd in password.cpl not found".
bool VerifyPassword(platform::OperatingSystem& system, platform::WindowHandle window);

}  // namespace screensaver
