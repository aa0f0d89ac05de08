// The screensaver's part in the system's screensaver password: the change through "mpr.dll",
// the platform and setting tests, and the check through "password.cpl".

#include "screensaver/password_hooks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/errors.h"
#include "tests/screensaver/password_components.h"
#include "platform/headless/headless_system.h"
#include "platform/system_values.h"
#include "tests/screensaver/shell_fixture.h"

namespace {

using namespace shell_test;
using platform::WindowHandle;
using platform::headless::HeadlessSystem;
using platform::headless::RegistryValue;
namespace registry = platform::registry;

class PasswordTest : public ::testing::Test {
 protected:
  void SetArguments(const std::string& arguments) {
    system.SetCommandLine("\"C:\\WINDOWS\\Saver.scr\" " + arguments);
  }

  HeadlessSystem system;
  PasswordComponents components{system};
};

TEST_F(PasswordTest, ChangePasswordPassesTheSecondArgumentAsTheOwnerWindow) {
  components.InstallMpr();
  for (const char* arguments : {"/a 1234", "-a 1234", "/A 0x4D2"}) {
    SetArguments(arguments);
    screensaver::ChangePassword(system);
  }

  ASSERT_EQ(components.Changes.size(), 3u);
  for (const PasswordChange& change : components.Changes) {
    EXPECT_EQ(change.KeyName, "SCRSAVE");
    EXPECT_EQ(change.Owner, 1234u);
    EXPECT_EQ(change.Reserved1, 0u);
    EXPECT_EQ(change.Reserved2, nullptr);
  }
  EXPECT_EQ(system.LoadedLibraryCount(), 0);
}

TEST_F(PasswordTest, ChangePasswordWithoutAValidOwnerFailsAfterLoadingTheLibraryAndStillFreesIt) {
  components.InstallMpr();
  const struct {
    const char* arguments;
    const char* message;
  } cases[] = {
      {"/a", "'' is not a valid integer value"},
      {"/a 12ab", "'12ab' is not a valid integer value"},
  };
  for (const auto& c : cases) {
    SetArguments(c.arguments);
    try {
      screensaver::ChangePassword(system);
      ADD_FAILURE() << c.arguments << ": no error";
    } catch (const saver::EConvertError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
  EXPECT_EQ(system.LibraryLoads(), (std::vector<std::string>{"mpr.dll", "mpr.dll"}));
  EXPECT_EQ(system.LoadedLibraryCount(), 0);
  EXPECT_TRUE(components.Changes.empty());
}

// Through the whole program: the error ends it in the last-chance box, and no window opens.
TEST(ChangePasswordStart, AnErrorEndsTheProgramInTheLastChanceBox) {
  ShellMachine machine;
  machine.CarryFiles({{"saver.dat", "settings"}});
  PasswordComponents components(machine.System());
  components.InstallMpr();
  machine.SetArguments("/a");

  EXPECT_EQ(machine.Start(), 1);
  EXPECT_EQ(machine.LastChanceErrors(), std::vector<std::string>{"EConvertError: '' is not a valid integer value."});
  EXPECT_EQ(machine.System().LoadedLibraryCount(), 0);
  EXPECT_TRUE(machine.desktop.Windows().empty());
}

TEST_F(PasswordTest, AMissingComponentOrFunctionIsAnErrorThatReleasesWhatWasTaken) {
  const WindowHandle show = 0x4711;
  const struct {
    const char* description;
    std::function<void()> install;
    std::function<void()> call;
    const char* message;
  } cases[] = {
      {"no mpr.dll", [] {}, [&] { screensaver::ChangePassword(system); }, "Error accessing mpr.dll"},
      {"mpr.dll without its function", [&] { components.InstallMpr(false); },
       [&] { screensaver::ChangePassword(system); }, "Function PwdChangePasswordA in mpr.dll not found"},
      {"no password.cpl", [] {}, [&] { screensaver::VerifyPassword(system, show); }, "Error accessing password.cpl"},
      {"password.cpl without its function", [&] { components.InstallPasswordCpl(false); },
       [&] { screensaver::VerifyPassword(system, show); }, "Function VerifyScreenSavePwd in password.cpl not found"},
  };
  SetArguments("/a 1234");
  system.ShowCursor(false);  // the show hides the cursor
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    c.install();
    try {
      c.call();
      ADD_FAILURE() << "no error";
    } catch (const saver::EOSError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
    EXPECT_EQ(system.LoadedLibraryCount(), 0);
    EXPECT_EQ(system.CursorCount(), -1);
  }
}

TEST_F(PasswordTest, VerifyPasswordAnswersTheCheckWithTheCursorShownWhileItRuns) {
  components.InstallPasswordCpl();
  const WindowHandle show = 0x4711;
  system.ShowCursor(false);
  for (const int answer : {1, 0, 2}) {
    components.VerifyAnswer = answer;
    EXPECT_EQ(screensaver::VerifyPassword(system, show), answer != 0) << answer;
    EXPECT_EQ(system.CursorCount(), -1);
    EXPECT_EQ(system.LoadedLibraryCount(), 0);
  }
  EXPECT_EQ(components.Verified, (std::vector<WindowHandle>{show, show, show}));
  EXPECT_EQ(components.CursorCountsDuringVerify, (std::vector<int>{0, 0, 0}));
}

TEST(IsWinNT, IsTrueOnlyForTheNtPlatform) {
  for (const std::uint32_t platformId : {platform::kPlatformWin32Nt, platform::kPlatformWin32Windows, 0u}) {
    HeadlessSystem system;
    system.SetPlatformId(platformId);
    EXPECT_EQ(screensaver::IsWinNT(system), platformId == platform::kPlatformWin32Nt) << platformId;
  }
}

TEST(PasswordEnabled, OnlyANonZeroNumberInTheDesktopKeyCountsAsOn) {
  constexpr platform::RegistryKeyHandle kLocalMachine = 0x80000002;
  const auto number = [](std::uint32_t value) {
    return RegistryValue{registry::kDword,
                         {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                          static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)},
                         registry::kSuccess};
  };
  const struct {
    const char* description;
    platform::RegistryKeyHandle root;  // where the key is; 0: nowhere
    std::optional<RegistryValue> value;
    bool enabled;
  } cases[] = {
      {"one", registry::kCurrentUser, number(1), true},
      {"all bits", registry::kCurrentUser, number(0xFFFFFFFF), true},
      {"zero", registry::kCurrentUser, number(0), false},
      {"text", registry::kCurrentUser, RegistryValue{registry::kString, {'1', 0}, registry::kSuccess}, false},
      {"bytes", registry::kCurrentUser, RegistryValue{registry::kBinary, {1, 0, 0, 0}, registry::kSuccess}, false},
      {"unreadable", registry::kCurrentUser, RegistryValue{registry::kDword, {1, 0, 0, 0}, 5}, false},
      {"missing value", registry::kCurrentUser, std::nullopt, false},
      {"missing key", 0, std::nullopt, false},
      {"the machine's key", kLocalMachine, number(1), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    HeadlessSystem system;
    if (c.root != 0) system.AddRegistryKey(c.root, "Control Panel\\Desktop");
    if (c.value) system.SetRegistryValue(c.root, "Control Panel\\Desktop", "ScreenSaveUsePassword", *c.value);
    EXPECT_EQ(screensaver::PasswordEnabled(system), c.enabled);
    EXPECT_EQ(system.OpenRegistryKeyCount(), 0);
    ASSERT_EQ(system.RegistryOpens().size(), 1u);
    EXPECT_EQ(system.RegistryOpens()[0],
              (platform::headless::RegistryOpenCall{registry::kCurrentUser, "Control Panel\\desktop",
                                                    registry::kAllAccess}));
  }
}

}  // namespace
