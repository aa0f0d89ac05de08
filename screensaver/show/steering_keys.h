#pragma once
// The keys that steer the show where saver.dat's Keys line says so: Left goes back to the
// picture before, Right on to the next at once, Space pauses and resumes. Every other key, and
// every key where the line says End (or is missing), ends the show.

#include <cstdint>

#include "screensaver/show/settings.h"

namespace screensaver {

enum class SteeringKey { None, Back, Forward, Pause };

// What key does under the keys setting; None for a key that ends the show.
SteeringKey SteeringKeyOf(KeyChoice keys, std::uint16_t key);

}  // namespace screensaver
