#pragma once
// A carried song's samples: an Ogg Vorbis stream in memory, decoded piece by piece into 16-bit
// stereo (a mono song on both sides, a song of more channels mixed down), at the song's own
// sample rate. Nothing but the bytes given is read, and bad bytes end the song, never the
// program.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct stb_vorbis;

namespace codecs {

// What a decoder yields: interleaved left and right samples.
inline constexpr int kSongChannels = 2;

class SongDecoder {
 public:
  // The song in bytes, which the decoder keeps. Raises ESongError with the reason when the
  // bytes are no Ogg Vorbis song it can play.
  explicit SongDecoder(std::vector<std::uint8_t> bytes);
  ~SongDecoder();
  SongDecoder(const SongDecoder&) = delete;
  SongDecoder& operator=(const SongDecoder&) = delete;

  int SampleRate() const { return FSampleRate; }
  // The song's length in frames as its last page says; 0 when that cannot be read.
  std::int64_t LengthInFrames() const { return FLength; }

  // Decodes the next frames into stereo, up to stereo.size() / 2 of them; the number written.
  // Fewer than asked only at the song's end, 0 once there; a damaged stream ends there too.
  std::size_t Decode(std::span<std::int16_t> stereo);
  // Goes to frame (counted from the start); false, and back at the start, where that fails.
  bool Seek(std::int64_t frame);

 private:
  std::vector<std::uint8_t> FBytes;
  std::unique_ptr<char[]> FBlock;  // all the decoder's memory
  stb_vorbis* FStream = nullptr;
  int FSampleRate = 0;
  std::int64_t FLength = 0;
  bool FEnded = false;
};

// The sample rates a song may have: those of the sound hardware of every Windows.
inline constexpr int kLowestSongRate = 8000;
inline constexpr int kHighestSongRate = 192000;

class ESongError : public std::exception {
 public:
  explicit ESongError(std::string message) : FMessage(std::move(message)) {}
  const char* what() const noexcept override { return FMessage.c_str(); }

 private:
  std::string FMessage;
};

// Decodes the whole song, as the show would, and gives its length in frames and its rate;
// raises ESongError with the reason where the show could not play it to the end.
struct SongCheck {
  int SampleRate = 0;
  std::int64_t Frames = 0;
  double Seconds() const { return SampleRate > 0 ? static_cast<double>(Frames) / SampleRate : 0; }
};
SongCheck CheckSong(std::vector<std::uint8_t> bytes);

}  // namespace codecs
