#pragma once
// The songs of a build: each read, checked and brought into the carried form (song_transcoding.h)
// before anything is written, so that a song that cannot be played stops the build with its
// file and its reason and leaves nothing behind.

#include <cstdint>
#include <string>
#include <vector>

namespace maker {

// A song made ready for carrying.
struct CarriedSong {
  std::string SourcePath;  // as given
  std::string Name;        // carried under, show_files::CarriedSongName
  std::vector<std::uint8_t> Bytes;  // Ogg Vorbis
  double Seconds = 0;
};

// The length of the song at path in seconds, as the show will play it; for the window's list
// of songs. Raises EMakerError naming the file and the reason.
double SongLength(const std::string& path);

// The songs at paths, in their order, ready for carrying. Raises EMakerError for the first that
// cannot be read or played, naming it and why.
std::vector<CarriedSong> PrepareSongs(const std::vector<std::string>& paths);

// "3:07": a length in minutes and seconds.
std::string LengthText(double seconds);

}  // namespace maker
