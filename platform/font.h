#pragma once
// Fonts and colours as the controls take them.

#include <cstdint>
#include <string>

#include "graphics/color.h"

namespace platform {

enum class TFontStyle { fsNormal, fsBold };

// A colour: a fixed value, or one of the system's colours that follow the user's scheme
// (identified by the system's own colour index).
class TColor {
 public:
  static constexpr TColor Fixed(graphics::Color color) { return TColor(color, kNotSystem); }
  static constexpr TColor System(int systemIndex) { return TColor({}, systemIndex); }
  // A colour number as the settings store it: 0x00BBGGRR, red in the low byte; a negative
  // number (top bit set) names the system colour whose index is in the low byte.
  static constexpr TColor FromNumber(std::int32_t number) {
    if (number < 0) return System(number & 0xFF);
    return Fixed({static_cast<std::uint8_t>(number & 0xFF), static_cast<std::uint8_t>((number >> 8) & 0xFF),
                  static_cast<std::uint8_t>((number >> 16) & 0xFF)});
  }

  constexpr bool IsSystemColor() const { return FSystemIndex != kNotSystem; }
  constexpr int SystemIndex() const { return FSystemIndex; }
  constexpr graphics::Color FixedColor() const { return FColor; }
  friend bool operator==(const TColor&, const TColor&) = default;

 private:
  static constexpr int kNotSystem = -1;
  constexpr TColor(graphics::Color color, int systemIndex) : FColor(color), FSystemIndex(systemIndex) {}
  graphics::Color FColor;
  int FSystemIndex;
};

inline constexpr TColor clBtnFace = TColor::System(15);
inline constexpr TColor clWindowText = TColor::System(8);
inline constexpr TColor clBlack = TColor::Fixed({0, 0, 0});
inline constexpr TColor clWhite = TColor::Fixed({255, 255, 255});

// Character sets of a font, with the system's numbers.
inline constexpr std::uint8_t kAnsiCharset = 0;
inline constexpr std::uint8_t kDefaultCharset = 1;

struct TFont {
  std::string Name = "MS Sans Serif";
  int Height = -11;  // negative: the character height in pixels, as the system takes it (8 point)
  TFontStyle Style = TFontStyle::fsNormal;
  bool Underline = false;
  TColor Color = clWindowText;
  std::uint8_t Charset = kDefaultCharset;
  friend bool operator==(const TFont&, const TFont&) = default;
};

}  // namespace platform
