/*
 * Turns a virtual key code into a steering action, but only under KeyChoice::Steer; under another
 * setting even Left, Right and Space give None.
 */
#include "screensaver/show/steering_keys.h"

#include "platform/system_values.h"

namespace screensaver {

SteeringKey SteeringKeyOf(KeyChoice keys, std::uint16_t key) {
  if (keys != KeyChoice::Steer) return SteeringKey::None;
  switch (key) {
    case platform::virtual_key::kLeft:
      return SteeringKey::Back;
    case platform::virtual_key::kRight:
      return SteeringKey::Forward;
    case platform::virtual_key::kSpace:
      return SteeringKey::Pause;
    default:
      return SteeringKey::None;
  }
}

}  // namespace screensaver
