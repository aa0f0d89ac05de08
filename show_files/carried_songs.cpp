/*
 * Builds the names songs are carried under and recognises them by their ending.
 */
#include "show_files/carried_songs.h"

#include <cstdio>

#include "show_files/carried_files.h"

namespace show_files {

std::string CarriedSongName(std::size_t index) {
  char number[24];
  std::snprintf(number, sizeof number, "%03zu", index + 1);
  return "song-" + std::string(number) + std::string(kCarriedSongEnding);
}

bool IsCarriedSong(std::string_view path) {
  const std::string_view name = FileNameOf(path);
  // Strictly longer, so a file named just ".ogg.wav" is no song.
  return name.size() > kCarriedSongEnding.size() && name.ends_with(kCarriedSongEnding);
}

}  // namespace show_files
