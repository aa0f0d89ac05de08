#pragma once
// Where the screensaver password is kept: never the password itself, only a random salt and a
// slow salted hash of it (PBKDF2 with HMAC-SHA-256), under the current user's key
// HKEY_CURRENT_USER\Software\PictureSaver\ScreenSaverPassword, values "Salt" and "Hash".

#include <string>

namespace password_cpl {

// Stores the salted hash of password under a fresh salt; false when the system's random
// source, hash or registry failed (the previous password then stays).
bool StorePassword(const std::string& password);

// Whether password is the stored one. With no password stored only the empty one is.
bool IsStoredPassword(const std::string& password);

// Overwrites a text that held a password before it is given back.
void Forget(std::string& text);

}  // namespace password_cpl
