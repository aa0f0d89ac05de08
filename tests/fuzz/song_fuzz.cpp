// An arbitrary file read as a carried song, as the show's music reads it: opened, decoded in
// the player's quarter-second pieces, and sought into as a kept place is, or refused with an
// error.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "codecs/song_decoder.h"

namespace {

// Decoding stops after this much sound: a small input may well describe hours of it, which is
// correct, only slow under the sanitizers.
constexpr std::int64_t kMostFrames = 1 << 20;

void DecodeSome(codecs::SongDecoder& song, std::vector<std::int16_t>& piece) {
  std::int64_t frames = 0;
  while (frames < kMostFrames) {
    const std::size_t got = song.Decode(piece);
    if (got == 0) break;
    frames += static_cast<std::int64_t>(got);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    codecs::SongDecoder song(std::vector<std::uint8_t>(data, data + size));
    std::vector<std::int16_t> piece(static_cast<std::size_t>(song.SampleRate() / 4) * codecs::kSongChannels);
    DecodeSome(song, piece);
    // A kept place: the middle of the song as its last page tells, then the start again.
    song.Seek(song.LengthInFrames() / 2);
    DecodeSome(song, piece);
    song.Seek(0);
    DecodeSome(song, piece);
  } catch (const codecs::ESongError&) {
  }
  return 0;
}
