#include "codecs/song_decoder.h"

#include <limits>
#include <mutex>
#include <utility>

#define STB_VORBIS_HEADER_ONLY
#include "stb_vorbis.c"

namespace codecs {
namespace {

// The decoder's memory for one song: a stereo song of 44.1 kHz takes about 150 KB; a stream
// that names more than the largest block is refused as one that does not fit in memory.
constexpr std::size_t kFirstBlockBytes = 256 * 1024;
constexpr std::size_t kLargestBlockBytes = 64 * 1024 * 1024;

// The decoder's reasons, as people read them.
std::string ReasonOf(int error) {
  switch (error) {
    case VORBIS_outofmem:
      return "there is not enough memory to decode it";
    case VORBIS_feature_not_supported:
      return "it uses an old Vorbis coding (floor 0) the screensaver cannot play";
    case VORBIS_too_many_channels:
      return "it has more channels than the screensaver can play";
    case VORBIS_unexpected_eof:
      return "the file ends early (it is cut off)";
    case VORBIS_missing_capture_pattern:
    case VORBIS_invalid_first_page:
      return "it is no Ogg Vorbis file";
    default:
      return "its Ogg Vorbis data is damaged (decoder error " + std::to_string(error) + ")";
  }
}

}  // namespace

SongDecoder::SongDecoder(std::vector<std::uint8_t> bytes) : FBytes(std::move(bytes)) {
  if (FBytes.empty()) throw ESongError("the file is empty");
  if (FBytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    throw ESongError("the file is larger than 2 GB");
  }
  // The decoder takes everything from one block of ours, freed with it: on a damaged stream's
  // error paths it forgets some of what it takes from the system. A stream whose setup needs
  // more is opened again with a larger block, up to the largest a song may take.
  int error = VORBIS_outofmem;
  // Opening writes a table the decoder shares between all streams (the same values each time):
  // one stream of the program opens at a time.
  static std::mutex opening;
  const std::lock_guard<std::mutex> hold(opening);
  for (std::size_t size = kFirstBlockBytes; !FStream && error == VORBIS_outofmem && size <= kLargestBlockBytes;
       size *= 4) {
    // Not cleared: the decoder writes what it reads.
    FBlock.reset(new char[size]);
    const stb_vorbis_alloc block{FBlock.get(), static_cast<int>(size)};
    FStream = stb_vorbis_open_memory(FBytes.data(), static_cast<int>(FBytes.size()), &error, &block);
  }
  if (!FStream) throw ESongError(ReasonOf(error));
  const stb_vorbis_info info = stb_vorbis_get_info(FStream);
  FSampleRate = static_cast<int>(info.sample_rate);
  if (FSampleRate < kLowestSongRate || FSampleRate > kHighestSongRate || info.channels < 1) {
    stb_vorbis_close(FStream);
    throw ESongError("its sample rate of " + std::to_string(FSampleRate) + " Hz is outside " +
                     std::to_string(kLowestSongRate) + " to " + std::to_string(kHighestSongRate) + " Hz");
  }
  FLength = stb_vorbis_stream_length_in_samples(FStream);
}

SongDecoder::~SongDecoder() { stb_vorbis_close(FStream); }

std::size_t SongDecoder::Decode(std::span<std::int16_t> stereo) {
  std::size_t written = 0;
  const std::size_t frames = stereo.size() / kSongChannels;
  while (!FEnded && written < frames) {
    const std::size_t room = std::min<std::size_t>(frames - written, 1 << 16);
    const int got = stb_vorbis_get_samples_short_interleaved(FStream, kSongChannels,
                                                             stereo.data() + written * kSongChannels,
                                                             static_cast<int>(room * kSongChannels));
    if (got <= 0) FEnded = true;
    else written += static_cast<std::size_t>(got);
  }
  return written;
}

bool SongDecoder::Seek(std::int64_t frame) {
  FEnded = false;
  if (frame > 0 && frame < FLength && stb_vorbis_seek(FStream, static_cast<unsigned>(frame))) return true;
  stb_vorbis_seek_start(FStream);
  return frame == 0;
}

SongCheck CheckSong(std::vector<std::uint8_t> bytes) {
  SongDecoder decoder(std::move(bytes));
  SongCheck check{decoder.SampleRate(), 0};
  std::vector<std::int16_t> piece(8192 * kSongChannels);
  while (const std::size_t got = decoder.Decode(piece)) check.Frames += static_cast<std::int64_t>(got);
  if (check.Frames == 0) throw ESongError("it holds no sound");
  // A stream that stops before the length its last page gives is damaged on the way.
  if (check.Frames < decoder.LengthInFrames()) {
    throw ESongError("its Ogg Vorbis data is damaged after " + std::to_string(check.Frames / check.SampleRate) +
                     " seconds");
  }
  return check;
}

}  // namespace codecs
