#pragma once
// Fonts and colours as the controls take them.

#include <string>

#include "graphics/color.h"

namespace platform {

enum class TFontStyle { fsNormal, fsBold };

struct TFont {
  std::string Name = "MS Sans Serif";
  int Height = -11;  // negative: the character height in pixels, as the system takes it (8 point)
  TFontStyle Style = TFontStyle::fsNormal;
  friend bool operator==(const TFont&, const TFont&) = default;
};

// A colour: a fixed value, or one of the system's colours that follow the user's scheme
// (identified by the system's own colour index).
class TColor {
 public:
  static constexpr TColor Fixed(graphics::Color color) { return TColor(color, kNotSystem); }
  static constexpr TColor System(int systemIndex) { return TColor({}, systemIndex); }

  constexpr bool IsSystemColor() const { return systemIndex_ != kNotSystem; }
  constexpr int SystemIndex() const { return systemIndex_; }
  constexpr graphics::Color FixedColor() const { return color_; }
  friend bool operator==(const TColor&, const TColor&) = default;

 private:
  static constexpr int kNotSystem = -1;
  constexpr TColor(graphics::Color color, int systemIndex) : color_(color), systemIndex_(systemIndex) {}
  graphics::Color color_;
  int systemIndex_;
};

inline constexpr TColor clBtnFace = TColor::System(15);
inline constexpr TColor clBlack = TColor::Fixed({0, 0, 0});

}  // namespace platform
