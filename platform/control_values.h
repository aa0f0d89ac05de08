#pragma once
// Small enumerations that controls and their native windows share.

#include <cstdint>

namespace platform {

// How a control follows its parent's client area: alTop and alBottom controls span its width
// at that edge (in creation order), an alClient control fills what they leave.
enum class TAlign : std::uint8_t { alNone, alTop, alBottom, alClient };

// The mouse pointer's shape over a control.
enum class TCursor : std::uint8_t { crDefault, crHandPoint };

}  // namespace platform
