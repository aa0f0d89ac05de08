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

// Each test gets a new system with no library installed, so a test installs just the components it
// needs. System stands before Components because Components keeps a reference to it.
class PasswordTest : public ::testing::Test {
 protected:
  // The program's path is quoted and comes first, so in "/a 1234" the mode is the first argument
  // and 1234 the second.
  void SetArguments(const std::string& arguments) {
    System.SetCommandLine("\"C:\\WINDOWS\\Saver.scr\" " + arguments);
  }

  HeadlessSystem System;
  PasswordComponents Components{System};
};

TEST_F(PasswordTest, ChangePasswordPassesTheSecondArgumentAsTheOwnerWindow) {
  Components.InstallMpr();
  // The number may also be hexadecimal: 0x4D2 is 4 * 256 + 13 * 16 + 2 = 1234, so all three rows
  // expect the same owner.
  for (const char* arguments : {"/a 1234", "-a 1234", "/A 0x4D2"}) {
    SetArguments(arguments);
    screensaver::ChangePassword(System);
  }

  ASSERT_EQ(Components.Changes.size(), 3u);
  for (const PasswordChange& change : Components.Changes) {
    EXPECT_EQ(change.KeyName, "SCRSAVE");
    EXPECT_EQ(change.Owner, 1234u);
    EXPECT_EQ(change.Reserved1, 0u);
    EXPECT_EQ(change.Reserved2, nullptr);
  }
  // Every load must be matched by a free, also after three changes in a row.
  EXPECT_EQ(System.LoadedLibraryCount(), 0);
}

TEST_F(PasswordTest, ChangePasswordWithoutAValidOwnerFailsAfterLoadingTheLibraryAndStillFreesIt) {
  Components.InstallMpr();
  // A missing second argument is read as an empty text and fails in the conversion just like a
  // malformed number, with '' in the message.
  const struct {
    const char* Arguments;
    const char* Message;
  } cases[] = {
      {"/a", "'' is not a valid integer value"},
      {"/a 12ab", "'12ab' is not a valid integer value"},
  };
  for (const auto& c : cases) {
    SetArguments(c.Arguments);
    try {
      screensaver::ChangePassword(System);
      ADD_FAILURE() << c.Arguments << ": no error";
    } catch (const saver::EConvertError& error) {
      EXPECT_STREQ(error.what(), c.Message);
    }
  }
  // The two loads show that the library is taken before the owner is converted. The error
  // therefore leaves ChangePassword while the library is held, and the count of 0 shows that it is
  // freed on that way out too.
  EXPECT_EQ(System.LibraryLoads(), (std::vector<std::string>{"mpr.dll", "mpr.dll"}));
  EXPECT_EQ(System.LoadedLibraryCount(), 0);
  EXPECT_TRUE(Components.Changes.empty());
}

// Through the whole program: the error ends it in the last-chance box, and no window opens.
TEST(ChangePasswordStart, AnErrorEndsTheProgramInTheLastChanceBox) {
  ShellMachine machine;
  machine.CarryFiles({{"saver.dat", "settings"}});
  // Declared after the machine, so it goes first and never outlives the system it refers to.
  PasswordComponents components(machine.System());
  components.InstallMpr();
  machine.SetArguments("/a");

  EXPECT_EQ(machine.Start(), 1);
  // The box puts the class of the error before its message and a full stop after it; the exit code
  // is 1 instead of the 0 of an ordinary end.
  EXPECT_EQ(machine.LastChanceErrors(), std::vector<std::string>{"EConvertError: '' is not a valid integer value."});
  EXPECT_EQ(machine.System().LoadedLibraryCount(), 0);
  EXPECT_TRUE(machine.Desktop.Windows().empty());
}

TEST_F(PasswordTest, AMissingComponentOrFunctionIsAnErrorThatReleasesWhatWasTaken) {
  const WindowHandle show = 0x4711;
  // The order of the rows matters, as all of them share one system: "no mpr.dll" has to run before
  // the next row installs that library, and the same goes for "password.cpl".
  const struct {
    const char* Description;
    std::function<void()> Install;
    std::function<void()> Call;
    const char* Message;
  } cases[] = {
      {"no mpr.dll", [] {}, [&] { screensaver::ChangePassword(System); }, "Error accessing mpr.dll"},
      {"mpr.dll without its function", [&] { Components.InstallMpr(false); },
       [&] { screensaver::ChangePassword(System); }, "Function PwdChangePasswordA in mpr.dll not found"},
      {"no password.cpl", [] {}, [&] { screensaver::VerifyPassword(System, show); }, "Error accessing password.cpl"},
      {"password.cpl without its function", [&] { Components.InstallPasswordCpl(false); },
       [&] { screensaver::VerifyPassword(System, show); }, "Function VerifyScreenSavePwd in password.cpl not found"},
  };
  // A valid owner, so that the error can only come from the library or its function and not from
  // the conversion.
  SetArguments("/a 1234");
  System.ShowCursor(false);  // the show hides the cursor
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Description);
    c.Install();
    try {
      c.Call();
      ADD_FAILURE() << "no error";
    } catch (const saver::EOSError& error) {
      EXPECT_STREQ(error.what(), c.Message);
    }
    EXPECT_EQ(System.LoadedLibraryCount(), 0);
    // Hiding the cursor took the count from 0 to -1. A failed call has to leave it there: one
    // showing too many would make the cursor appear over the show.
    EXPECT_EQ(System.CursorCount(), -1);
  }
}

TEST_F(PasswordTest, VerifyPasswordAnswersTheCheckWithTheCursorShownWhileItRuns) {
  Components.InstallPasswordCpl();
  const WindowHandle show = 0x4711;
  System.ShowCursor(false);
  // Any answer other than 0 counts as accepted, so 2 gives true just as 1 does.
  for (const int answer : {1, 0, 2}) {
    Components.VerifyAnswer = answer;
    EXPECT_EQ(screensaver::VerifyPassword(System, show), answer != 0) << answer;
    EXPECT_EQ(System.CursorCount(), -1);
    EXPECT_EQ(System.LoadedLibraryCount(), 0);
  }
  EXPECT_EQ(Components.Verified, (std::vector<WindowHandle>{show, show, show}));
  // VerifyPassword raises the count from -1 to 0 for the time of the check, which makes the cursor
  // visible, and lowers it again afterwards.
  EXPECT_EQ(Components.CursorCountsDuringVerify, (std::vector<int>{0, 0, 0}));
}

TEST(IsWinNT, IsTrueOnlyForTheNtPlatform) {
  // The 0 stands for a platform that is neither of the two, so a test for "not Windows 9x" would
  // not be enough.
  for (const std::uint32_t platformId : {platform::kPlatformWin32Nt, platform::kPlatformWin32Windows, 0u}) {
    HeadlessSystem system;
    system.SetPlatformId(platformId);
    EXPECT_EQ(screensaver::IsWinNT(system), platformId == platform::kPlatformWin32Nt) << platformId;
  }
}

TEST(PasswordEnabled, OnlyANonZeroNumberInTheDesktopKeyCountsAsOn) {
  constexpr platform::RegistryKeyHandle kLocalMachine = 0x80000002;
  // Lays the number out as the registry stores it, lowest byte first: 1 becomes the bytes 1, 0, 0,
  // 0.
  const auto number = [](std::uint32_t value) {
    return RegistryValue{registry::kDword,
                         {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                          static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)},
                         registry::kSuccess};
  };
  // Several rows carry data that would read as on and differ in one point: "bytes" has the wrong
  // type, "unreadable" has a status of 5 instead of success, and the last row has the right value
  // under another root.
  const struct {
    const char* Description;
    platform::RegistryKeyHandle Root;  // where the key is; 0: nowhere
    std::optional<RegistryValue> Value;
    bool Enabled;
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
    SCOPED_TRACE(c.Description);
    HeadlessSystem system;
    // The key is written with "Desktop" here but opened as "desktop"; registry names ignore case,
    // so it must be found all the same.
    if (c.Root != 0) system.AddRegistryKey(c.Root, "Control Panel\\Desktop");
    if (c.Value) system.SetRegistryValue(c.Root, "Control Panel\\Desktop", "ScreenSaveUsePassword", *c.Value);
    EXPECT_EQ(screensaver::PasswordEnabled(system), c.Enabled);
    EXPECT_EQ(system.OpenRegistryKeyCount(), 0);
    // Exactly one attempt, under the current user: a missing key must not lead to a second look
    // under another root.
    ASSERT_EQ(system.RegistryOpens().size(), 1u);
    EXPECT_EQ(system.RegistryOpens()[0],
              (platform::headless::RegistryOpenCall{registry::kCurrentUser, "Control Panel\\desktop",
                                                    registry::kAllAccess}));
  }
}

}  // namespace
