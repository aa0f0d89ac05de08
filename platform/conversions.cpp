/*
 * Reads a string as a 32-bit signed integer, choosing hexadecimal or decimal by its prefix, and
 * throws at the first thing that does not fit.
 */
#include "platform/conversions.h"

#include <cstddef>

#include "common/errors.h"

namespace platform {
namespace {

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

[[noreturn]] void RaiseNotAnInteger(const std::string& text) {
  throw saver::EConvertError("'" + text + "' is not a valid integer value");
}

}  // namespace

std::int32_t StrToInt(const std::string& text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string::npos) RaiseNotAnInteger(text);

  // Hexadecimal: "$", "x", "X", "0x" or "0X", then one to eight digits, their 32 bits signed.
  std::size_t digits = i;
  if (text[i] == '$' || text[i] == 'x' || text[i] == 'X') {
    digits = i + 1;
  } else if (text[i] == '0' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    digits = i + 2;
  }
  // digits differs from i only when a prefix was found; a bare "0x" then leaves count at 0 and
  // raises.
  if (digits != i) {
    const std::size_t count = text.size() - digits;
    if (count == 0 || count > 8) RaiseNotAnInteger(text);
    std::uint32_t value = 0;
    for (std::size_t k = digits; k < text.size(); ++k) {
      const int digit = HexDigitValue(text[k]);
      if (digit < 0) RaiseNotAnInteger(text);
      // With at most eight digits of four bits each, no bit is shifted out.
      value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    // "$FFFFFFFF" comes out as -1.
    return static_cast<std::int32_t>(value);
  }

  // Decimal: an optional sign, then digits whose value fits in 32 signed bits.
  const bool negative = text[i] == '-';
  if (text[i] == '-' || text[i] == '+') ++i;
  if (i == text.size()) RaiseNotAnInteger(text);
  // The negative range reaches one further: "-2147483648" is accepted, "2147483648" raises.
  const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') RaiseNotAnInteger(text);
    value = value * 10 + (text[i] - '0');
    // Checked after each digit, so value cannot overflow 64 bits however long the text is.
    if (value > limit) RaiseNotAnInteger(text);
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

}  // namespace platform
