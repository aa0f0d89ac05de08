// Registry access and loaded libraries: what they read and find, and that every key opened and
// every library loaded is given back on every way out.

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "common/errors.h"
#include "platform/headless/headless_system.h"
#include "platform/library.h"
#include "platform/registry.h"
#include "platform/system_values.h"

namespace {

using namespace platform;
using platform::headless::HeadlessSystem;
using platform::headless::RegistryValue;

// Runs TRegistry and LoadedLibrary on a headless system that logs each open and load and counts
// what is still held. The registry tests store a key and its values in that system, read them
// through a short-lived TRegistry and then expect a count of zero open keys. The library test does
// the same with loaded libraries, leaving their scope normally, by an exception and after a failed
// load. Both rely on destructors to give things back, so the counts are checked once the object is
// gone.
constexpr char kDesktopKey[] = "Control Panel\\desktop";

// Reads the value through a registry object of its own, as a routine does.
std::int32_t ReadDesktopValue(HeadlessSystem& system, const std::string& name) {
  TRegistry registry(system);
  // A logic_error is not caught by the table test below, so a key that fails to open cannot pass
  // for the registry error expected there.
  if (!registry.OpenKey(kDesktopKey, false)) throw std::logic_error("the key does not open");
  return registry.ReadInteger(name);
}

class RegistryTest : public ::testing::Test {
 protected:
  RegistryTest() { System.AddRegistryKey(registry::kCurrentUser, kDesktopKey); }
  std::int32_t ReadValue(const std::string& name) { return ReadDesktopValue(System, name); }

  HeadlessSystem System;
};

TEST_F(RegistryTest, ReadsA32BitNumberFromAKeyOpenedUnderTheCurrentUserWithFullAccess) {
  System.SetRegistryDword(registry::kCurrentUser, kDesktopKey, "ScreenSaveUsePassword", 0xFFFFFFFE);
  EXPECT_EQ(ReadValue("ScreenSaveUsePassword"), -2);
  ASSERT_EQ(System.RegistryOpens().size(), 1u);
  EXPECT_EQ(System.RegistryOpens()[0], (headless::RegistryOpenCall{registry::kCurrentUser, kDesktopKey,
                                                                      registry::kAllAccess}));
  EXPECT_EQ(System.OpenRegistryKeyCount(), 0);
}

TEST(TRegistry, AValueThatIsNoReadable32BitNumberRaisesAndTheKeyIsStillClosed) {
  const std::string failed = "Failed to get data for 'ScreenSaveUsePassword'";
  const std::string invalid = "Invalid data type for 'ScreenSaveUsePassword'";
  const struct {
    const char* what;
    std::optional<RegistryValue> Value;
    std::string Message;
  } cases[] = {
      {"missing", std::nullopt, failed},
      {"unreadable", RegistryValue{registry::kDword, {1, 0, 0, 0}, 5}, failed},
      {"text", RegistryValue{registry::kString, {'1', 0}, 0}, invalid},
      {"raw bytes", RegistryValue{registry::kBinary, {1, 0, 0, 0}, 0}, invalid},
      {"short", RegistryValue{registry::kDword, {1, 0, 0}, 0}, invalid},
  };
  for (const auto& c : cases) {
    HeadlessSystem system;
    system.AddRegistryKey(registry::kCurrentUser, kDesktopKey);
    if (c.Value) system.SetRegistryValue(registry::kCurrentUser, kDesktopKey, "ScreenSaveUsePassword", *c.Value);
    try {
      ReadDesktopValue(system, "ScreenSaveUsePassword");
      ADD_FAILURE() << c.what;
    } catch (const saver::ERegistryException& error) {
      EXPECT_EQ(error.what(), c.Message) << c.what;
    }
    EXPECT_EQ(system.RegistryOpens().size(), 1u) << c.what;
    EXPECT_EQ(system.OpenRegistryKeyCount(), 0) << c.what;
  }
}

TEST_F(RegistryTest, AMissingKeyDoesNotOpenAndOpeningAnotherKeyClosesTheFirst) {
  TRegistry registry(System);
  EXPECT_FALSE(registry.OpenKey("Control Panel\\Missing", false));
  EXPECT_FALSE(registry.HasCurrentKey());
  EXPECT_EQ(System.OpenRegistryKeyCount(), 0);

  System.AddRegistryKey(registry::kCurrentUser, "Software");
  EXPECT_TRUE(registry.OpenKey(kDesktopKey, false));
  EXPECT_TRUE(registry.OpenKey("\\Software", false));
  EXPECT_EQ(System.OpenRegistryKeyCount(), 1);
  registry.CloseKey();
  EXPECT_EQ(System.OpenRegistryKeyCount(), 0);
}

// Exported functions are called with the system's calling convention.
int SAVER_WINAPI AddOne(int value) { return value + 1; }

TEST(LoadedLibrary, FindsExportsAndIsFreedOnEveryWayOut) {
  HeadlessSystem system;
  // The cast only stores the address in the common type. Find must be given the function's true
  // signature, calling convention included, because the call goes through that type.
  system.AddLibrary("password.cpl", {{"VerifyScreenSavePwd", reinterpret_cast<ProcAddress>(&AddOne)}});
  {
    // Found although it was added in lower case; the load log further down still keeps the
    // spelling that was asked for.
    LoadedLibrary library(system, "PASSWORD.CPL");
    ASSERT_TRUE(library.Loaded());
    auto* function = library.Find<int SAVER_WINAPI(int)>("VerifyScreenSavePwd");
    ASSERT_NE(function, nullptr);
    EXPECT_EQ(function(41), 42);
    // An export that is not there comes back as null, so callers have to test the pointer before
    // they call it.
    EXPECT_EQ(library.Find<void()>("PwdChangePasswordA"), nullptr);
    EXPECT_EQ(system.LoadedLibraryCount(), 1);
  }
  EXPECT_EQ(system.LoadedLibraryCount(), 0);

  // The throw leaves the block while the library is loaded, so only its destructor, run as the
  // stack unwinds, can bring the count back to 0.
  EXPECT_THROW(
      {
        LoadedLibrary library(system, "password.cpl");
        throw saver::Exception("Function VerifyScreenSavePwd in password.cpl not found");
      },
      saver::Exception);
  EXPECT_EQ(system.LoadedLibraryCount(), 0);

  {
    LoadedLibrary missing(system, "mpr.dll");
    EXPECT_FALSE(missing.Loaded());
  }
  EXPECT_EQ(system.LibraryLoads(), (std::vector<std::string>{"PASSWORD.CPL", "password.cpl", "mpr.dll"}));
  EXPECT_EQ(system.LibraryFrees().size(), 2u) << "a library that did not load is not freed";
}

}  // namespace
