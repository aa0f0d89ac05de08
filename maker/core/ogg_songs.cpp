/*
 * Tells by extension which songs the maker takes, and checks Ogg Vorbis songs by decoding them
 * from memory. The decoder's ESongError leaves here as EMakerError, which the native
 * TranscodedSong and SongSeconds catch to try the system's sound library instead.
 */
#include "maker/core/ogg_songs.h"

#include <iterator>

#include "codecs/song_decoder.h"
#include "common/text_case.h"
#include "maker/core/maker_error.h"
#include "maker/core/song_transcoding.h"
#include "show_files/carried_files.h"

namespace maker {

namespace {

// The song files the maker takes, by extension: every build reads all of them.
constexpr const char* kSongExtensions[] = {".mp3", ".ogg", ".oga", ".flac", ".wav"};

}  // namespace

std::string SongFormatNames() { return "MP3, Ogg Vorbis (.ogg, .oga), FLAC or WAV"; }

std::vector<std::string> SongExtensions() { return {std::begin(kSongExtensions), std::end(kSongExtensions)}; }

bool ReadsSongFormatOf(const std::string& name) {
  // Only the name is looked at, in lower case, so "SONG.MP3" passes whatever its bytes hold.
  const std::string extension = saver::Lowercase(std::string(show_files::ExtensionOf(name)));
  for (const char* known : kSongExtensions) {
    if (extension == known) return true;
  }
  return false;
}

bool IsOggSongName(const std::string& name) {
  const std::string extension = saver::Lowercase(std::string(show_files::ExtensionOf(name)));
  return extension == ".ogg" || extension == ".oga";
}

double OggSongSeconds(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  try {
    return codecs::CheckSong(bytes).Seconds();
  } catch (const codecs::ESongError& error) {
    throw EMakerError("the song " + path + " cannot be played: " + error.what());
  }
}

std::vector<std::uint8_t> CheckedOggSong(const std::string& path, std::vector<std::uint8_t> bytes) {
  // Called for its exception alone; the length is dropped and the bytes go back unchanged.
  OggSongSeconds(path, bytes);
  return bytes;
}

}  // namespace maker
