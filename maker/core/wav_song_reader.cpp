// WAV songs: RIFF files of integer PCM (8-bit unsigned, 16-, 24- and 32-bit signed) or IEEE
// floats (32 and 64 bits), plain or in the extensible form. A file cut short is read to its last
// whole frame, as the native maker's library reads it.

#include <algorithm>
#include <cstring>

#include "maker/core/wav_song_reader.h"

namespace maker {
namespace {

using SongBytes = std::vector<std::uint8_t>;

constexpr std::uint16_t kIntegerPcm = 1;
constexpr std::uint16_t kFloatPcm = 3;
// Says only that the real tag stands further on in the format chunk.
constexpr std::uint16_t kExtensible = 0xFFFE;

// Starts at the last byte, so the first one ends up lowest: the bytes 0x44 0xAC give 0xAC44, or
// 44100. The caller must have checked that count bytes, 4 at most, exist from that offset.
std::uint32_t Little(const SongBytes& bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
  return value;
}

// The constructor walks the chunks until it meets the sound and keeps its format, offset and
// length; Read then decodes straight from the file's bytes, without a buffer between.
class WavSource : public SongSource {
 public:
  WavSource(const std::string& path, const SongBytes& bytes) : FBytes(bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
      FailSong(path, "it is not a WAV file");
    }
    bool formatSeen = false;
    std::size_t at = 12;
    // A chunk header takes 8 bytes, four of name and four of size; a shorter rest ends the walk.
    while (at + 8 <= bytes.size()) {
      const std::uint32_t size = Little(bytes, at + 4, 4);
      const std::size_t body = at + 8;
      // A chunk can claim more bytes than the file has, so what is really left is checked beside
      // its size.
      const std::size_t left = bytes.size() - body;
      if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0) {
        if (size < 16 || left < 16) FailSong(path, "its format chunk is cut short");
        std::uint16_t tag = static_cast<std::uint16_t>(Little(bytes, body, 2));
        FChannels = static_cast<int>(Little(bytes, body + 2, 2));
        FRate = static_cast<int>(Little(bytes, body + 4, 4));
        FBits = static_cast<int>(Little(bytes, body + 14, 2));
        if (tag == kExtensible) {
          if (size < 40 || left < 40) FailSong(path, "its extensible format chunk is cut short");
          // The first two bytes of the sub-format, at offset 24, hold the tag that the plain form
          // has at the start.
          tag = static_cast<std::uint16_t>(Little(bytes, body + 24, 2));
        }
        FFloat = tag == kFloatPcm;
        if (tag != kIntegerPcm && tag != kFloatPcm) FailSong(path, "its samples are compressed, not PCM");
        const bool knownBits =
            FFloat ? (FBits == 32 || FBits == 64) : (FBits == 8 || FBits == 16 || FBits == 24 || FBits == 32);
        if (!knownBits) FailSong(path, "its samples are " + std::to_string(FBits) + "-bit, which it cannot read");
        // At least one channel and a known sample size keep frameBytes below from being zero. A
        // rate of 2^31 or more turns negative in the cast to int and is refused here as well.
        if (FChannels < 1 || FRate <= 0) FailSong(path, "it names no channels or no sample rate");
        formatSeen = true;
      } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
        if (!formatSeen) FailSong(path, "its sound comes before its format");
        const std::size_t frameBytes = static_cast<std::size_t>(FChannels) * static_cast<std::size_t>(FBits / 8);
        FAt = body;
        // Rounded down to whole frames: 16-bit stereo has frames of 4 bytes, so 1003 bytes give
        // 250 frames.
        FFramesLeft = std::min<std::size_t>(size, left) / frameBytes;
        return;
      }
      // Chunks start at even offsets, so a padding byte follows an odd size: a body of 5 bytes is
      // passed over with 6.
      const std::size_t next = body + size + (size & 1);
      // With a 32-bit size_t a huge size can wrap around, and the walk would go back instead of
      // on.
      if (next < body) break;
      at = next;
    }
    FailSong(path, formatSeen ? "it holds no sound" : "it has no format chunk");
  }

  int Channels() const override { return FChannels; }
  int Rate() const override { return FRate; }

  std::size_t Read(float* samples, std::size_t frames) override {
    const std::size_t taken = std::min(frames, FFramesLeft);
    const std::size_t count = taken * static_cast<std::size_t>(FChannels);
    // FAt stays within the bytes because FFramesLeft was limited to what the file holds.
    for (std::size_t i = 0; i < count; ++i, FAt += static_cast<std::size_t>(FBits / 8)) samples[i] = Sample(FAt);
    FFramesLeft -= taken;
    return taken;
  }

 private:
  float Sample(std::size_t at) const {
    if (FFloat) {
      if (FBits == 32) {
        const std::uint32_t raw = Little(FBytes, at, 4);
        float value;
        std::memcpy(&value, &raw, sizeof value);
        return value;
      }
      // Little returns 32 bits at most, so a double is joined from two halves, the lower one
      // first.
      const std::uint64_t raw = Little(FBytes, at, 4) | (std::uint64_t{Little(FBytes, at + 4, 4)} << 32);
      double value;
      std::memcpy(&value, &raw, sizeof value);
      return static_cast<float>(value);
    }
    // Bytes are unsigned with silence at 128: 0 becomes -1 and 255 becomes 127/128.
    if (FBits == 8) return (static_cast<float>(FBytes[at]) - 128.0f) / 128.0f;
    // The sample in the top bits of a signed 32-bit number.
    const std::uint32_t raw = Little(FBytes, at, FBits / 8) << (32 - FBits);
    // With the sign bit on top, one divisor serves 16, 24 and 32 bits: the 16-bit 0xC000 becomes
    // 0xC0000000, which gives -0.5.
    return static_cast<float>(static_cast<double>(static_cast<std::int32_t>(raw)) / 2147483648.0);
  }

  const SongBytes& FBytes;
  int FChannels = 0;
  int FRate = 0;
  int FBits = 0;
  bool FFloat = false;
  std::size_t FAt = 0;
  std::size_t FFramesLeft = 0;
};

}  // namespace

std::unique_ptr<SongSource> OpenWavSong(const std::string& path, const SongBytes& bytes) {
  return std::make_unique<WavSource>(path, bytes);
}

}  // namespace maker
