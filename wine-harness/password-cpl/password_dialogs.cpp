/*
 * Runs the two modal password dialogs, one that checks a typed password and one that sets a new
 * one. AskPassword and ChangePassword each open a dialog template with its own procedure, which
 * reads the boxes on OK, passes the text to the password store and ends the dialog with TRUE or
 * FALSE. That value travels back through DialogBoxParamA as the caller's answer. No state is kept
 * between calls.
 */
#include "wine-harness/password-cpl/password_dialogs.h"

#include <string>

#include "wine-harness/password-cpl/password_store.h"
#include "wine-harness/password-cpl/resource_ids.h"

namespace password_cpl {
namespace {

constexpr int kLongestPassword = 127;

std::string TextOf(HWND dialog, int control) {
  std::string text(kLongestPassword + 1, '\0');
  // The count includes the terminating null, so 127 characters fill the 128-byte buffer; the
  // returned length leaves the null out, and an empty box gives an empty string.
  const UINT length = GetDlgItemTextA(dialog, control, text.data(), kLongestPassword + 1);
  text.resize(length);
  return text;
}

void LimitLength(HWND dialog, int control) {
  SendDlgItemMessageA(dialog, control, EM_LIMITTEXT, kLongestPassword, 0);
}

INT_PTR CALLBACK VerifyProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      LimitLength(dialog, IDC_PASSWORD);
      return TRUE;  // the focus goes to the password box
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        std::string typed = TextOf(dialog, IDC_PASSWORD);
        const bool right = IsStoredPassword(typed);
        Forget(typed);
        // A wrong password also closes the dialog, so each call allows one try and the caller
        // cannot tell it from Cancel.
        EndDialog(dialog, right ? TRUE : FALSE);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, FALSE);
        return TRUE;
      }
      break;
  }
  return FALSE;
}

INT_PTR CALLBACK ChangeProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      LimitLength(dialog, IDC_PASSWORD);
      LimitLength(dialog, IDC_CONFIRM);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        std::string first = TextOf(dialog, IDC_PASSWORD);
        std::string second = TextOf(dialog, IDC_CONFIRM);
        const bool same = first == second;
        // StorePassword runs only when both texts match; two empty boxes match too and reach it as
        // an empty string.
        const bool stored = same && StorePassword(first);
        Forget(first);
        Forget(second);
        if (!same) {
          // The user typed one of them wrong: both boxes start again, the dialog stays.
          MessageBoxA(dialog, "The two passwords differ. Type the new password twice.", "Set screensaver password",
                      MB_OK | MB_ICONEXCLAMATION);
          SetDlgItemTextA(dialog, IDC_PASSWORD, "");
          SetDlgItemTextA(dialog, IDC_CONFIRM, "");
          SetFocus(GetDlgItem(dialog, IDC_PASSWORD));
          return TRUE;
        }
        if (!stored) {
          MessageBoxA(dialog, "The password could not be stored; the previous one stays.",
                      "Set screensaver password", MB_OK | MB_ICONERROR);
        }
        // A failed store ends the dialog with FALSE, as Cancel does; only differing texts keep it
        // open.
        EndDialog(dialog, stored ? TRUE : FALSE);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, FALSE);
        return TRUE;
      }
      break;
  }
  return FALSE;
}

}  // namespace

BOOL AskPassword(HINSTANCE resources, HWND owner) {
  // DialogBoxParamA gives -1 or 0 when the dialog cannot be opened, so comparing with TRUE makes
  // that count as not verified.
  return DialogBoxParamA(resources, MAKEINTRESOURCEA(IDD_VERIFY), owner, VerifyProcedure, 0) == TRUE;
}

BOOL ChangePassword(HINSTANCE resources, HWND owner) {
  return DialogBoxParamA(resources, MAKEINTRESOURCEA(IDD_CHANGE), owner, ChangeProcedure, 0) == TRUE;
}

}  // namespace password_cpl
