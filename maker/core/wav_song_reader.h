#pragma once
// WAV songs read by the maker itself, over the file's bytes in memory (which must outlive the
// reader): the Windows maker's reader of the form; the native one has the system's library.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "maker/core/song_pieces.h"

namespace maker {

// Raises EMakerError naming path and the reason where the bytes are not a WAV song it reads.
std::unique_ptr<SongSource> OpenWavSong(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace maker
