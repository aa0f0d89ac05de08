#pragma once
// The keys the system itself acts on while the show runs, which therefore do not end it: the
// volume, mute and media keys (the system turns the sound up or down, or steers a player).

#include <cstdint>

namespace screensaver {

// The virtual key codes from "volume mute" to "play/pause".
inline constexpr std::uint16_t kFirstSoundKey = 0xAD;
inline constexpr std::uint16_t kLastSoundKey = 0xB3;

constexpr bool SystemHandlesKey(std::uint16_t key) { return key >= kFirstSoundKey && key <= kLastSoundKey; }

}  // namespace screensaver
