#include <gtest/gtest.h>

#include <string>

#include "maker/core/output_names.h"

namespace {

// The output's default name follows the title as the Windows file system keeps it: the dots
// and blanks it drops at the end go, so the setup program is named as its screensaver is.
TEST(DefaultOutputName, IsTheTitleAsAWindowsFileNameKeepsIt) {
  const struct {
    const char* Title;
    const char* Setup;
    const char* Screensaver;
  } cases[] = {
      {"Garden", "Garden-Setup.exe", "Garden.scr"},
      {"Garden.", "Garden-Setup.exe", "Garden.scr"},
      {"Garden . .", "Garden-Setup.exe", "Garden.scr"},
      {"Mr. Garden", "Mr. Garden-Setup.exe", "Mr. Garden.scr"},
      {"Spring: 1/2?", "Spring_ 1_2_-Setup.exe", "Spring_ 1_2_.scr"},
      {"...", "Screensaver-Setup.exe", "Screensaver.scr"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(maker::DefaultOutputName(c.Title, false), c.Setup) << c.Title;
    EXPECT_EQ(maker::DefaultOutputName(c.Title, true), c.Screensaver) << c.Title;
    EXPECT_EQ(maker::ScreensaverFileName(c.Title), c.Screensaver) << c.Title;
  }
  const std::string longTitle(250, 'a');
  EXPECT_EQ(maker::DefaultOutputName(longTitle, false), std::string(200, 'a') + "-Setup.exe");
}

}  // namespace
