/*
 * Converts text between UTF-8 and Windows-1252 through iconv, passing plain ASCII through
 * unchanged. ToWindowsText gives nothing on failure, while ToWindowsFileName and FromWindowsText
 * replace only the characters that fail.
 */
#include "text_encoding.h"

#include <iconv.h>

#include <algorithm>
#include <vector>

namespace maker {
namespace {

bool IsAscii(std::string_view text) {
  // Without the cast, a byte from 0x80 up in a signed char would be negative and pass as ASCII.
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// One conversion by iconv; none when any byte of the input cannot be converted.
std::optional<std::string> Convert(std::string_view text, const char* to, const char* from) {
  iconv_t converter = ::iconv_open(to, from);
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string input(text);
  // Four bytes per input byte is ample, since a Windows-1252 character takes at most three in
  // UTF-8.
  std::vector<char> output(input.size() * 4 + 4);
  char* in = input.data();
  char* out = output.data();
  std::size_t inLeft = input.size(), outLeft = output.size();
  const std::size_t result = ::iconv(converter, &in, &inLeft, &out, &outLeft);
  ::iconv_close(converter);
  if (result == static_cast<std::size_t>(-1) || inLeft != 0) return std::nullopt;
  return std::string(output.data(), out);
}

// The length of the UTF-8 sequence that starts with byte c (1 for a stray byte).
std::size_t SequenceLength(unsigned char c) {
  if (c >= 0xF0) return 4;
  if (c >= 0xE0) return 3;
  if (c >= 0xC0) return 2;
  return 1;
}

}  // namespace

std::optional<std::string> ToWindowsText(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  return Convert(utf8, "WINDOWS-1252", "UTF-8");
}

std::string ToWindowsFileName(std::string_view utf8) {
  if (const auto whole = ToWindowsText(utf8)) return *whole;
  std::string name;
  for (std::size_t i = 0; i < utf8.size();) {
    // The limit keeps a sequence cut off at the end within the text. A three-byte character that
    // Windows-1252 lacks becomes a single "_".
    const std::size_t length = std::min(SequenceLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
    const auto character = ToWindowsText(utf8.substr(i, length));
    name += character ? *character : "_";
    i += length;
  }
  return name;
}

std::string FromWindowsText(std::string_view windows) {
  if (IsAscii(windows)) return std::string(windows);
  std::string text;
  for (const char c : windows) {
    // Windows-1252 has one byte per character, so a byte that fails costs one "?" and not the
    // whole text.
    const auto character = Convert(std::string_view(&c, 1), "UTF-8", "WINDOWS-1252");
    text += character ? *character : "?";
  }
  return text;
}

}  // namespace maker
