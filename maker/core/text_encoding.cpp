#include "maker/core/text_encoding.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace maker {
namespace {

// The characters of Windows-1252's bytes 0x80 to 0x9F; 0 where the code page defines none. Every
// other byte is the character of the same number (ASCII, and Latin-1 from 0xA0).
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The character a Windows-1252 byte stands for; 0 for the five bytes it leaves undefined.
char32_t CharacterOfByte(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : byte;
}

// The Windows-1252 byte of a character; none when the code page lacks it.
std::optional<char> ByteOfCharacter(char32_t character) {
  if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) return static_cast<char>(character);
  const auto found = std::find(kHighControls.begin(), kHighControls.end(), character);
  if (character == 0 || found == kHighControls.end()) return std::nullopt;
  return static_cast<char>(0x80 + (found - kHighControls.begin()));
}

// The length of the UTF-8 sequence that starts with byte c (1 for a stray byte).
std::size_t SequenceLength(unsigned char c) {
  if (c >= 0xF0) return 4;
  if (c >= 0xE0) return 3;
  if (c >= 0xC0) return 2;
  return 1;
}

// The character of one whole UTF-8 sequence; none for a stray, overlong or cut sequence or a
// surrogate.
std::optional<char32_t> DecodeSequence(std::string_view sequence) {
  const auto lead = static_cast<unsigned char>(sequence[0]);
  if (sequence.size() == 1) return lead < 0x80 ? std::optional<char32_t>(lead) : std::nullopt;
  if (lead >= 0xF8) return std::nullopt;
  char32_t character = lead & (0x7F >> sequence.size());
  for (std::size_t i = 1; i < sequence.size(); ++i) {
    const auto next = static_cast<unsigned char>(sequence[i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    character = character << 6 | (next & 0x3F);
  }
  constexpr std::array<char32_t, 5> kSmallest = {0, 0, 0x80, 0x800, 0x10000};
  if (character < kSmallest[sequence.size()] || character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) {
    return std::nullopt;
  }
  return character;
}

void AppendUtf8(std::string& text, char32_t character) {
  if (character < 0x80) {
    text += static_cast<char>(character);
  } else if (character < 0x800) {
    text += static_cast<char>(0xC0 | character >> 6);
    text += static_cast<char>(0x80 | (character & 0x3F));
  } else {
    text += static_cast<char>(0xE0 | character >> 12);
    text += static_cast<char>(0x80 | (character >> 6 & 0x3F));
    text += static_cast<char>(0x80 | (character & 0x3F));
  }
}

// The Windows-1252 byte of the UTF-8 sequence at the start of text and its length; no byte when
// the sequence is damaged or its character lacks one.
std::pair<std::optional<char>, std::size_t> NextByte(std::string_view text) {
  const std::size_t length = std::min(SequenceLength(static_cast<unsigned char>(text[0])), text.size());
  const std::optional<char32_t> character = DecodeSequence(text.substr(0, length));
  return {character ? ByteOfCharacter(*character) : std::nullopt, length};
}

// The text in Windows-1252, each character the code page lacks as stand.
std::string ReplacingMissing(std::string_view utf8, char stand) {
  std::string text;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto [byte, length] = NextByte(utf8.substr(i));
    text += byte ? *byte : stand;
    i += length;
  }
  return text;
}

}  // namespace

std::optional<std::string> ToWindowsText(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  std::string text;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto [byte, length] = NextByte(utf8.substr(i));
    if (!byte) return std::nullopt;
    text += *byte;
    i += length;
  }
  return text;
}

std::string ToWindowsFileName(std::string_view utf8) { return ReplacingMissing(utf8, '_'); }

std::string ToWindowsTextShown(std::string_view utf8) { return ReplacingMissing(utf8, '?'); }

std::string FromWindowsText(std::string_view windows) {
  if (IsAscii(windows)) return std::string(windows);
  std::string text;
  for (const char c : windows) {
    const char32_t character = CharacterOfByte(static_cast<unsigned char>(c));
    if (character == 0 && c != 0) {
      text += '?';
    } else {
      AppendUtf8(text, character);
    }
  }
  return text;
}

}  // namespace maker
