/*
 * Reads songs from disk, refuses extensions the maker does not take, and hands the bytes on for
 * transcoding. For a build, the transcoded bytes then go through the show's decoder, which also
 * supplies the length. A request for the length alone goes through SongSeconds and keeps no bytes.
 */
#include "maker/core/song_files.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "codecs/song_decoder.h"
#include "maker/core/maker_error.h"
#include "maker/core/song_transcoding.h"
#include "maker/core/text_paths.h"
#include "show_files/carried_songs.h"

namespace maker {
namespace {

std::vector<std::uint8_t> ReadSong(const std::string& path) {
  std::ifstream file(PathFromText(path), std::ios::binary);
  if (!file) throw EMakerError("cannot read the song " + path + ": the file cannot be opened");
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (file.bad()) throw EMakerError("cannot read the song " + path + ": reading it failed");
  return bytes;
}

// Runs before the file is opened, so a missing file with a wrong extension is reported for its
// extension.
void RefuseUnknownForm(const std::string& path) {
  if (!ReadsSongFormatOf(path)) {
    throw EMakerError("the song " + path + " is not a song the maker takes: its extension is none of " +
                      SongFormatNames());
  }
}

// Seconds is measured on the transcoded bytes, not the source. Name stays empty until PrepareSongs
// sets it.
CarriedSong Prepared(const std::string& path) {
  RefuseUnknownForm(path);
  CarriedSong song;
  song.SourcePath = path;
  song.Bytes = TranscodedSong(path, ReadSong(path));
  try {
    // What the show's own decoder makes of it, to the last sample.
    song.Seconds = codecs::CheckSong(song.Bytes).Seconds();
  } catch (const codecs::ESongError& error) {
    throw EMakerError("the song " + path + " cannot be played: " + error.what());
  }
  return song;
}

}  // namespace

double SongLength(const std::string& path) {
  RefuseUnknownForm(path);
  return SongSeconds(path, ReadSong(path));
}

std::vector<CarriedSong> PrepareSongs(const std::vector<std::string>& paths) {
  std::vector<CarriedSong> songs;
  for (const std::string& path : paths) {
    songs.push_back(Prepared(path));
    // The song is already in the list, so the first gets index 0.
    songs.back().Name = show_files::CarriedSongName(songs.size() - 1);
  }
  return songs;
}

std::string LengthText(double seconds) {
  // Rounding comes before the split: 59.6 becomes 60 and reads 1:00, never 0:60.
  const long whole = std::lround(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
  return text;
}

}  // namespace maker
