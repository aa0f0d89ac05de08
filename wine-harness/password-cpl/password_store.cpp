#include "wine-harness/password-cpl/password_store.h"

// clang-format off
#include <windows.h>
#include <bcrypt.h>
// clang-format on

#include <array>
#include <cstdint>
#include <string>

#include "common/registry_root.h"

namespace password_cpl {
namespace {

std::string PasswordKey() { return saver::RegistryKeyUnder("ScreenSaverPassword"); }
constexpr std::size_t kSaltSize = 16;
constexpr std::size_t kHashSize = 32;
// Enough rounds that guessing from a copied registry is slow, few enough that the prompt answers
// within a moment (Wine's hash is several times slower than Windows').
constexpr ULONGLONG kRounds = 20000;

using Salt = std::array<std::uint8_t, kSaltSize>;
using Hash = std::array<std::uint8_t, kHashSize>;

bool Succeeded(NTSTATUS status) { return status >= 0; }

bool HashOf(const std::string& password, const Salt& salt, Hash& hash) {
  BCRYPT_ALG_HANDLE algorithm = nullptr;
  if (!Succeeded(BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr,
                                             BCRYPT_ALG_HANDLE_HMAC_FLAG)))
    return false;
  // BCrypt takes the password as bytes it does not change, through a non-const pointer.
  auto* const bytes = reinterpret_cast<PUCHAR>(const_cast<char*>(password.data()));
  const bool done = Succeeded(BCryptDeriveKeyPBKDF2(algorithm, bytes, static_cast<ULONG>(password.size()),
                                                    const_cast<PUCHAR>(salt.data()), kSaltSize, kRounds,
                                                    hash.data(), kHashSize, 0));
  BCryptCloseAlgorithmProvider(algorithm, 0);
  return done;
}

// An open registry key, closed when the object goes.
class Key {
 public:
  ~Key() {
    if (FHandle) RegCloseKey(FHandle);
  }
  HKEY* Out() { return &FHandle; }
  HKEY Get() const { return FHandle; }

 private:
  HKEY FHandle = nullptr;
};

template <std::size_t N>
bool ReadBytes(HKEY key, const char* name, std::array<std::uint8_t, N>& bytes) {
  DWORD type = 0;
  DWORD size = N;
  return RegQueryValueExA(key, name, nullptr, &type, bytes.data(), &size) == ERROR_SUCCESS && type == REG_BINARY &&
         size == N;
}

// Compares in a time that does not depend on where the first difference lies.
bool SameHash(const Hash& a, const Hash& b) {
  std::uint8_t difference = 0;
  for (std::size_t i = 0; i < kHashSize; ++i) difference |= a[i] ^ b[i];
  return difference == 0;
}

}  // namespace

bool StorePassword(const std::string& password) {
  Salt salt;
  Hash hash;
  if (!Succeeded(BCryptGenRandom(nullptr, salt.data(), kSaltSize, BCRYPT_USE_SYSTEM_PREFERRED_RNG))) return false;
  if (!HashOf(password, salt, hash)) return false;
  Key key;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, PasswordKey().c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.Out(),
                      nullptr) != ERROR_SUCCESS)
    return false;
  return RegSetValueExA(key.Get(), "Salt", 0, REG_BINARY, salt.data(), kSaltSize) == ERROR_SUCCESS &&
         RegSetValueExA(key.Get(), "Hash", 0, REG_BINARY, hash.data(), kHashSize) == ERROR_SUCCESS;
}

bool IsStoredPassword(const std::string& password) {
  Key key;
  Salt salt;
  Hash stored;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, PasswordKey().c_str(), 0, KEY_QUERY_VALUE, key.Out()) != ERROR_SUCCESS ||
      !ReadBytes(key.Get(), "Salt", salt) || !ReadBytes(key.Get(), "Hash", stored))
    return password.empty();
  Hash typed;
  return HashOf(password, salt, typed) && SameHash(typed, stored);
}

void Forget(std::string& text) {
  SecureZeroMemory(text.data(), text.size());
  text.clear();
}

}  // namespace password_cpl
