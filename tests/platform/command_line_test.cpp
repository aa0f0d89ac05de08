// Splitting the command line into arguments, and the arguments the program reads.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/command_line.h"
#include "platform/headless/headless_system.h"

namespace {

using platform::SplitCommandLine;

TEST(SplitCommandLine, SeparatesAtBlanksAndControlCharactersAndGroupsByQuotes) {
  using namespace std::string_literals;
  const struct {
    std::string Line;
    std::vector<std::string> Arguments;
  } cases[] = {
      {"", {""}},
      {"Saver.scr", {"Saver.scr"}},
      {"\"C:\\Program Files\\Saver.scr\" /p 1234", {"C:\\Program Files\\Saver.scr", "/p", "1234"}},
      {"  Saver.scr \t/s\x01\x1f/c  ", {"Saver.scr", "/s", "/c"}},
      {"Saver.scr \"\"", {"Saver.scr"}},  // two quotes with nothing between: no argument
      {"Saver.scr \"\" /s", {"Saver.scr", "/s"}},
      {"Saver.scr \"\"\"\" x", {"Saver.scr", "x"}},
      {"Saver.scr \" \"", {"Saver.scr", " "}},
      {"Saver.scr a\"b c\"d", {"Saver.scr", "ab cd"}},  // quotes group and are removed
      {"Saver.scr x\"\"y", {"Saver.scr", "xy"}},
      {"Saver.scr \"/c:1234", {"Saver.scr", "/c:1234"}},  // an unclosed quote runs to the end
      {"Saver.scr \"a\tb\"", {"Saver.scr", "a\tb"}},
      {"Saver.scr \xe9t\xe9", {"Saver.scr", "\xe9t\xe9"}},  // bytes above 127 are no blanks
      {"Saver.scr /s\0/c"s, {"Saver.scr", "/s"}},           // a NUL ends the command line
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SplitCommandLine(c.Line), c.Arguments) << testing::PrintToString(c.Line);
  }
}

TEST(ParamStr, NamesTheProgramFileAndTheArgumentsAfterIt) {
  platform::headless::HeadlessSystem system;
  system.SetModuleFileName("C:\\WINDOWS\\SYSTEM32\\SAVER.SCR");
  system.SetCommandLine("saver /p 1234");
  EXPECT_EQ(platform::ParamCount(system), 2);
  EXPECT_EQ(platform::ParamStr(system, 0), "C:\\WINDOWS\\SYSTEM32\\SAVER.SCR");
  EXPECT_EQ(platform::ParamStr(system, 1), "/p");
  EXPECT_EQ(platform::ParamStr(system, 2), "1234");
  EXPECT_EQ(platform::ParamStr(system, 3), "");

  system.SetCommandLine("\"C:\\My Saver.scr\" \"\"");
  EXPECT_EQ(platform::ParamCount(system), 0);
  EXPECT_EQ(platform::ParamStr(system, 1), "");
}

}  // namespace
