// The entry points of "password.cpl", exported by password.def under their plain names. The
// screensaver loads it by name and calls VerifyScreenSavePwd; the display control panel stand-in
// calls SetScreenSavePassword from its "Password..." button; RunSetPassword lets a script open
// the setter through rundll32.

#include <windows.h>

#include "wine-harness/password-cpl/password_dialogs.h"

namespace {
HINSTANCE component = nullptr;
}

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    component = instance;
    DisableThreadLibraryCalls(instance);
  }
  return TRUE;
}

// TRUE when the password typed into the prompt over owner is the stored one.
BOOL WINAPI VerifyScreenSavePwd(HWND owner) {
  return password_cpl::AskPassword(component, owner);
}

// Asks for a new password over owner and stores it; TRUE when stored.
BOOL WINAPI SetScreenSavePassword(HWND owner) {
  return password_cpl::ChangePassword(component, owner);
}

// rundll32's calling shape: "rundll32 password.cpl,RunSetPassword".
void WINAPI RunSetPassword(HWND owner, HINSTANCE, LPSTR, int) {
  password_cpl::ChangePassword(component, owner);
}

}  // extern "C"
