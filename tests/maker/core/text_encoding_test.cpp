// The screensaver keeps its texts in Windows-1252; the maker converts by a table of its own, the
// same on every system it is built for.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "maker/core/text_encoding.h"

namespace {

// The screensaver's code page, by a table of our own: every case differs only in its text.
TEST(WindowsText, ConvertsByTheCodePagesTable) {
  const struct {
    std::string Utf8;
    std::optional<std::string> Windows;
    std::string FileName;
  } cases[] = {
      {"Garden 1.jpg", "Garden 1.jpg", "Garden 1.jpg"},
      {"G\xC3\xA4rten: Fr\xC3\xBChling", "G\xE4rten: Fr\xFChling", "G\xE4rten: Fr\xFChling"},
      {"\xE2\x82\xAC 5 \xE2\x80\x93 \xC5\xB8", "\x80 5 \x96 \x9F", "\x80 5 \x96 \x9F"},  // euro, en dash, Y diaeresis
      {"\xE6\x97\xA5\xE6\x9C\xAC.jpg", std::nullopt, "__.jpg"},                         // outside the code page
      {"a\xF0\x9F\x98\x80", std::nullopt, "a_"},                                        // outside the BMP
      {"cut \xC3", std::nullopt, "cut _"},                                              // damaged UTF-8
      {"over\xC0\xAFlong", std::nullopt, "over_long"},
      {"\xC2\x81", std::nullopt, "_"},  // a byte the code page leaves undefined
  };
  for (const auto& c : cases) {
    EXPECT_EQ(maker::ToWindowsText(c.Utf8), c.Windows) << c.Utf8;
    EXPECT_EQ(maker::ToWindowsFileName(c.Utf8), c.FileName) << c.Utf8;
    if (c.Windows) {
      EXPECT_EQ(maker::FromWindowsText(*c.Windows), c.Utf8);
    }
  }
  EXPECT_EQ(maker::FromWindowsText("\x81\x8D"), "??");
}

}  // namespace
