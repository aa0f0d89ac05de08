// Text to integer: decimal with a sign, the hexadecimal prefixes, and everything refused.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "common/errors.h"
#include "platform/conversions.h"

namespace {

using platform::StrToInt;

TEST(StrToInt, ReadsDecimalAndHexadecimalIntegers) {
  const struct {
    std::string Text;
    std::int32_t Value;
  } cases[] = {
      {"0", 0},
      {"1024", 1024},
      {"+22", 22},
      {"-7", -7},
      {"007", 7},
      {"   12", 12},  // leading blanks are skipped
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      {"$FF", 255},
      {"$ff", 255},
      {"xFF", 255},
      {"XfF", 255},
      {"0x4D2", 1234},
      {"0X4d2", 1234},
      {" $10", 16},
      {"$FFFFFFFF", -1},  // eight digits: their 32 bits, signed
      {"$80000000", INT_MIN},
      {"$00FFFFFF", 16777215},
  };
  for (const auto& c : cases) EXPECT_EQ(StrToInt(c.Text), c.Value) << "'" << c.Text << "'";
}

TEST(StrToInt, RefusesEverythingElseNamingTheText) {
  const std::string cases[] = {
      "",           " ",           "12 ",  // nothing may follow the digits, not even a blank
      "\t12",       "12a",         "1.5",        "1e3",   "- 5",  "+",  "-",
      "2147483648", "-2147483649", "99999999999",           // outside 32 signed bits
      "$100000000", "$000000001",                           // more than eight hexadecimal digits
      "-0x5",       "-$5",         "+$5",                   // no sign before a prefix
      "$",          "0x",          "x",          "$G",    "0x 5", "$-1",
  };
  for (const std::string& text : cases) {
    try {
      StrToInt(text);
      ADD_FAILURE() << "'" << text << "' was accepted";
    } catch (const saver::EConvertError& error) {
      EXPECT_EQ(std::string(error.what()), "'" + text + "' is not a valid integer value");
    }
  }
}

}  // namespace
