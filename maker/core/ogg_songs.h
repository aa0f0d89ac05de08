#pragma once
// Songs that are already in the carried form: Ogg Vorbis files, carried as they are.

#include <cstdint>
#include <string>
#include <vector>

namespace maker {

// Whether name's extension is that of an Ogg Vorbis file (".ogg", ".oga", any case).
bool IsOggSongName(const std::string& name);

// The bytes of the Ogg Vorbis file at path, checked by decoding them whole as the show would.
// Raises EMakerError naming the file and the reason.
std::vector<std::uint8_t> CheckedOggSong(const std::string& path, std::vector<std::uint8_t> bytes);
// Its length in seconds, decoded whole; raises as CheckedOggSong.
double OggSongSeconds(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace maker
