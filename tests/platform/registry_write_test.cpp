// Writing the registry: a key made where it is missing, a text value written and read back,
// and a refused write raised with the value's name; every key opened is closed again.

#include <gtest/gtest.h>

#include "common/errors.h"
#include "platform/headless/headless_system.h"
#include "platform/registry.h"
#include "platform/system_values.h"

namespace {

using namespace platform;
using platform::headless::HeadlessSystem;

// Writes a text value through one TRegistry, inspects the bytes in the headless system's own
// store, and reads the value back through a second TRegistry. A second test makes the system
// refuse writes and checks both the error and that nothing was stored.
constexpr char kKey[] = "Software\\Example\\Kept";

TEST(TRegistryWrite, MakesTheKeyWritesTextAndReadsItBack) {
  HeadlessSystem system;
  {
    // Lives only in this block, so its destructor closes the key; the final count of 0 covers this
    // object as well as the explicit CloseKey below.
    TRegistry registry(system);
    EXPECT_FALSE(registry.OpenKey(kKey, false)) << "without canCreate a missing key stays missing";
    ASSERT_TRUE(registry.OpenKey(kKey, true));
    registry.WriteString("Garden", "order 1 ab 3 2");
  }
  // Written as "Garden" and looked up as "garden": value names match without regard to case.
  const headless::RegistryValue* value = system.RegistryValueAt(registry::kCurrentUser, kKey, "garden");
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->Type, registry::kString);
  EXPECT_EQ(value->Data.back(), 0) << "stored with its terminating zero";

  TRegistry registry(system);
  ASSERT_TRUE(registry.OpenKey(kKey, false));
  EXPECT_EQ(registry.ReadString("Garden"), "order 1 ab 3 2");
  EXPECT_THROW(registry.ReadString("Other"), saver::ERegistryException);
  system.SetRegistryDword(registry::kCurrentUser, kKey, "Number", 5);
  EXPECT_THROW(registry.ReadString("Number"), saver::ERegistryException) << "a number is no text";
  registry.CloseKey();
  EXPECT_EQ(system.OpenRegistryKeyCount(), 0);
}

TEST(TRegistryWrite, ARefusedWriteRaisesWithTheValuesName) {
  HeadlessSystem system;
  // Set before the key is opened, yet the key can still be made; only writing the value fails.
  system.SetRegistryWriteResult(5);  // access denied
  TRegistry registry(system);
  ASSERT_TRUE(registry.OpenKey(kKey, true));
  try {
    registry.WriteString("Garden", "x");
    FAIL() << "the write went through";
  } catch (const saver::ERegistryException& error) {
    EXPECT_STREQ(error.what(), "Failed to set data for 'Garden'");
  }
  EXPECT_EQ(system.RegistryValueAt(registry::kCurrentUser, kKey, "Garden"), nullptr);
}

}  // namespace
