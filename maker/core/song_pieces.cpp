/*
 * Moves a decoded song from its source to its sink in pieces of a fixed size, so the buffers do
 * not grow with the song's length. CarrySong owns the buffers and the loop; a song of three or
 * more channels passes through MixToStereo on the way, mono and stereo go on untouched. The sink
 * must be set up for CarriedChannels of the same source, because that is the layout of the samples
 * it receives.
 */
#include "maker/core/song_pieces.h"

#include <algorithm>
#include <vector>

#include "maker/core/maker_error.h"

namespace maker {
namespace {

constexpr std::size_t kPieceFrames = 4096;

// Even channels to the left, odd ones to the right, each side as loud as one channel.
void MixToStereo(const float* samples, int channels, std::size_t frames, float* stereo) {
  // Six channels give 2/6: each side sums three channels at a third each and so stays within the
  // range of one.
  const float share = 2.0f / static_cast<float>(channels);
  for (std::size_t frame = 0; frame < frames; ++frame) {
    float left = 0, right = 0;
    for (int channel = 0; channel < channels; ++channel) {
      (channel % 2 == 0 ? left : right) += samples[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)];
    }
    stereo[2 * frame] = left * share;
    stereo[2 * frame + 1] = right * share;
  }
}

}  // namespace

int CarriedChannels(int channels) { return std::min(channels, 2); }

std::size_t CarrySong(const std::string& path, SongSource& source, SongSink& sink) {
  const int channels = source.Channels();
  std::vector<float> piece(kPieceFrames * static_cast<std::size_t>(channels));
  // Stays empty for mono and stereo, where the piece itself goes to the sink.
  std::vector<float> mixed(channels > 2 ? kPieceFrames * 2 : 0);
  std::size_t total = 0;
  for (;;) {
    const std::size_t frames = source.Read(piece.data(), kPieceFrames);
    if (frames == 0) break;
    if (channels > 2) {
      MixToStereo(piece.data(), channels, frames, mixed.data());
      sink.Write(mixed.data(), frames);
    } else {
      sink.Write(piece.data(), frames);
    }
    total += frames;
  }
  // A source can open well and still deliver no frame, which shows only after the loop.
  if (total == 0) FailSong(path, "it holds no sound");
  return total;
}

void FailSong(const std::string& path, const std::string& reason) {
  throw EMakerError("the song " + path + " cannot be read: " + reason);
}

}  // namespace maker
