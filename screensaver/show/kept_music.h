#pragma once
// Where the show's music keeps its place between starts, beside the picture order's place: a
// text value under the current user's registry key of this screensaver program, one value per
// screensaver, named after its title. The text names the number of songs it was kept for, so
// that a screensaver made anew with other songs begins at the first.

#include <cstddef>
#include <optional>
#include <string>

#include "common/registry_root.h"
#include "platform/operating_system.h"
#include "screensaver/show/song_sequence.h"

namespace screensaver {

inline const std::string kKeptMusicKey = saver::RegistryKeyUnder("Music place");

// The text kept for place among songCount songs, and the place a kept text gives back (nullopt
// when it is none, or for another number of songs).
std::string KeptMusicText(std::size_t songCount, MusicPlace place);
std::optional<MusicPlace> MusicPlaceOf(const std::string& text, std::size_t songCount);

// The place kept for title among songCount songs; the first song's start when none is.
MusicPlace ReadKeptMusic(platform::OperatingSystem& system, const std::string& title, std::size_t songCount);
// Keeps the place; a registry that refuses the write costs only the place.
void WriteKeptMusic(platform::OperatingSystem& system, const std::string& title, std::size_t songCount,
                    MusicPlace place);

}  // namespace screensaver
