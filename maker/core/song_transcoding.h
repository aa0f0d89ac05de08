#pragma once
// A song file as the screensaver carries it: Ogg Vorbis, the one form its decoder plays. An Ogg
// Vorbis file that decodes whole is carried as it is; the other forms are decoded and encoded
// anew (native/: MP3, FLAC and WAV through the system's sound-file library; win32/: through
// libraries the Windows build makes for the maker and a WAV reader of ours). Both share the
// loop between reader and encoder (song_pieces.h).

#include <cstdint>
#include <string>
#include <vector>

namespace maker {

// The song formats this build of the maker reads, for the usage and the errors
// ("MP3, Ogg Vorbis (.ogg, .oga), FLAC or WAV").
std::string SongFormatNames();
// Their extensions (".mp3", ...), for a window's file filter.
std::vector<std::string> SongExtensions();
// Whether this build reads files with name's extension (compared without regard to case).
bool ReadsSongFormatOf(const std::string& name);

// The song in the carried form, from the bytes of the file at path, which only names it in
// errors. Raises EMakerError naming the file and the reason.
std::vector<std::uint8_t> TranscodedSong(const std::string& path, std::vector<std::uint8_t> bytes);
// The song's length in seconds, read as quickly as its form allows. Raises as TranscodedSong.
double SongSeconds(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace maker
