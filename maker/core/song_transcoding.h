#pragma once
// A song file as the screensaver carries it: Ogg Vorbis, the one form its decoder plays. An Ogg
// Vorbis file that decodes whole is carried as it is; the other forms are decoded and encoded
// anew, where this build of the maker has the codecs for them (native/: MP3, FLAC and WAV
// through the system's sound-file library; win32/: none, so the Windows maker carries Ogg
// Vorbis songs only and says so).

#include <cstdint>
#include <string>
#include <vector>

namespace maker {

// The song formats this build of the maker reads, by extension, for the usage and the errors
// ("MP3, Ogg Vorbis, FLAC or WAV").
std::string SongFormatNames();
// Whether this build reads files with name's extension (compared without regard to case).
bool ReadsSongFormatOf(const std::string& name);

// The song in the carried form, from the bytes of the file at path, which only names it in
// errors. Raises EMakerError naming the file and the reason.
std::vector<std::uint8_t> TranscodedSong(const std::string& path, std::vector<std::uint8_t> bytes);
// The song's length in seconds, read as quickly as its form allows. Raises as TranscodedSong.
double SongSeconds(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace maker
