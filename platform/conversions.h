#pragma once
// Conversions of text to numbers, as the window library does them.

#include <cstdint>
#include <string>

namespace platform {

// A 32-bit signed integer. Accepted: optional leading blanks, then either an optional "+" or
// "-" and decimal digits whose value fits in 32 signed bits, or one of the prefixes "$", "x",
// "X", "0x", "0X" (no sign before it) and up to eight hexadecimal digits in either case, whose
// 32 bits are taken as a signed number. Nothing may follow. Anything else raises
// saver::EConvertError "'<text>' is not a valid integer value".
std::int32_t StrToInt(const std::string& text);

}  // namespace platform
