// What decoding a song costs the show, timed by a loop of our own so that the same program runs
// natively and, built for Windows, under Wine (music_bench measures the same natively with a
// song the maker encodes). The song is decoded whole in the player's quarter-second pieces, beside
// copying its sound once in the same pieces, and reported as a share of one core while it plays.
//
// Usage: song_decoding_timing SONG.ogg

#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <vector>

#include "bench/timing_loop.h"
#include "codecs/song_decoder.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: song_decoding_timing SONG.ogg\n");
    return 2;
  }
  try {
    std::ifstream file(argv[1], std::ios::binary);
    const std::vector<std::uint8_t> song{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    codecs::SongDecoder probe(song);
    const int rate = probe.SampleRate();
    std::vector<std::int16_t> sound(static_cast<std::size_t>(probe.LengthInFrames()) * codecs::kSongChannels);
    sound.resize(probe.Decode(sound) * codecs::kSongChannels);
    const double seconds = static_cast<double>(sound.size() / codecs::kSongChannels) / rate;

    std::vector<std::int16_t> piece(static_cast<std::size_t>(rate / 4) * codecs::kSongChannels);
    volatile std::int16_t sink = 0;
    const auto copy = [&] {
      for (std::size_t at = 0; at < sound.size(); at += piece.size()) {
        std::memcpy(piece.data(), sound.data() + at, std::min(piece.size(), sound.size() - at) * sizeof(std::int16_t));
        sink = piece[0];
      }
    };
    const auto decode = [&] {
      codecs::SongDecoder decoder(song);
      while (decoder.Decode(piece) > 0) sink = piece[0];
    };
    const bench::Timing timing = bench::TimeAgainstBaseline(copy, decode, {2.0, 5, 0.001});
    std::printf("a song of %.1f s at %d Hz, %.0f kbit/s\n", seconds, rate, song.size() * 8 / seconds / 1000);
    std::printf("decoding takes %.2f %% of one core while it plays (goal: under 2 %%); %.0f times copying its sound"
                " (%.3f ms); spread %.2f\n",
                100.0 * timing.CaseSeconds / seconds, timing.Ratio(), timing.BaselineSeconds * 1e3, timing.Spread);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "song_decoding_timing: %s\n", error.what());
    return 1;
  }
  return 0;
}
