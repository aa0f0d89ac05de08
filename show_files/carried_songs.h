#pragma once
// How a screensaver carries its songs: Ogg Vorbis files under names that end in ".wav", which
// every version of the show keeps out of its pictures (carried_files.h), so that a show that
// knows nothing of music still shows the photographs, silently.

#include <cstddef>
#include <string>
#include <string_view>

namespace show_files {

// What a carried song's name ends with.
inline constexpr std::string_view kCarriedSongEnding = ".ogg.wav";

// The carried name of song number index (counted from 0): "song-001.ogg.wav". The names sort
// as the songs play.
std::string CarriedSongName(std::size_t index);

// Whether the file at path (or a bare carried name) is a carried song; case counts, as for
// every other carried name.
bool IsCarriedSong(std::string_view path);

}  // namespace show_files
