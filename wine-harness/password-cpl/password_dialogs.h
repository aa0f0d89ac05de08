#pragma once
// The component's two modal dialogs over an owner window.

#include <windows.h>

namespace password_cpl {

// Asks for the password; TRUE only when the typed one is the stored one (Cancel is FALSE).
BOOL AskPassword(HINSTANCE resources, HWND owner);

// Asks for a new password twice and stores it; TRUE when it was stored, FALSE on Cancel or a
// failure the user was told about.
BOOL ChangePassword(HINSTANCE resources, HWND owner);

}  // namespace password_cpl
