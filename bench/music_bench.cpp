// What the show's music costs: decoding a song as the player does (in quarter-second pieces) as
// a share of one core while it plays, beside copying the same sound once (the least any player
// does with it), and the time the show's own thread spends starting the music.
//
// The song: 20 s of 44.1 kHz stereo that an encoder cannot make small (chords, vibrato and
// noise), encoded by the maker as it encodes a WAV song, at the bit rate of real music.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/ratio_report.h"
#include "codecs/song_decoder.h"
#include "maker/core/song_transcoding.h"
#include "platform/headless/scripted_audio_device.h"
#include "screensaver/show/music_player.h"
#include "tests/support/scratch_folder.h"

namespace {

constexpr int kRate = 44100;
constexpr int kSeconds = 20;

void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A 16-bit stereo WAV file of music-like sound.
std::vector<std::uint8_t> MusicLikeWav() {
  const std::uint32_t frames = kRate * kSeconds;
  std::vector<std::uint8_t> wav;
  wav.reserve(44 + frames * 4);
  const auto text = [&wav](const char* four) {
    for (int i = 0; i < 4; ++i) wav.push_back(static_cast<std::uint8_t>(four[i]));
  };
  text("RIFF");
  PutLittleEndian(wav, 36 + frames * 4, 4);
  text("WAVE");
  text("fmt ");
  PutLittleEndian(wav, 16, 4);
  PutLittleEndian(wav, 1, 2);
  PutLittleEndian(wav, 2, 2);
  PutLittleEndian(wav, kRate, 4);
  PutLittleEndian(wav, kRate * 4, 4);
  PutLittleEndian(wav, 4, 2);
  PutLittleEndian(wav, 16, 2);
  text("data");
  PutLittleEndian(wav, frames * 4, 4);
  std::mt19937 random(7);
  std::normal_distribution<double> noise(0.0, 0.05);
  const double notes[] = {220.0, 277.2, 329.6, 440.0, 554.4, 659.3};
  for (std::uint32_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const int chord = static_cast<int>(t * 2) % 3;
    double left = noise(random), right = noise(random);
    for (int k = 0; k < 3; ++k) {
      const double hz = notes[chord + k] * (1 + 0.004 * std::sin(2 * M_PI * 5 * t));
      const double tone = 0.15 * std::sin(2 * M_PI * hz * t) + 0.05 * std::sin(2 * M_PI * 3 * hz * t);
      left += tone * (1.0 - 0.3 * k);
      right += tone * (0.4 + 0.3 * k);
    }
    PutLittleEndian(wav, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::clamp(left, -1.0, 1.0) * 30000)), 2);
    PutLittleEndian(wav, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::clamp(right, -1.0, 1.0) * 30000)), 2);
  }
  return wav;
}

const std::vector<std::uint8_t>& Song() {
  static const std::vector<std::uint8_t> song = maker::TranscodedSong("music.wav", MusicLikeWav());
  return song;
}

// The song's sound, decoded once.
const std::vector<std::int16_t>& Sound() {
  static const std::vector<std::int16_t> sound = [] {
    codecs::SongDecoder decoder(Song());
    std::vector<std::int16_t> all(static_cast<std::size_t>(decoder.LengthInFrames()) * 2);
    all.resize(decoder.Decode(all) * 2);
    return all;
  }();
  return sound;
}

void SetSongCounters(benchmark::State& state) {
  state.counters["kbit/s"] = static_cast<double>(Song().size()) * 8 / kSeconds / 1000;
}

// The baseline: the song's sound copied once, a quarter of a second at a time.
void CopySound(benchmark::State& state) {
  const std::vector<std::int16_t>& sound = Sound();
  std::vector<std::int16_t> piece(kRate / 4 * 2);
  for (auto _ : state) {
    for (std::size_t at = 0; at < sound.size(); at += piece.size()) {
      const std::size_t count = std::min(piece.size(), sound.size() - at);
      std::memcpy(piece.data(), sound.data() + at, count * sizeof(std::int16_t));
      benchmark::DoNotOptimize(piece.data());
      benchmark::ClobberMemory();
    }
  }
}
BENCHMARK(CopySound)->Unit(benchmark::kMillisecond);

// The whole song decoded as the player decodes it.
void DecodeSong(benchmark::State& state) {
  std::vector<std::int16_t> piece(kRate / 4 * 2);
  for (auto _ : state) {
    codecs::SongDecoder decoder(Song());
    while (decoder.Decode(piece) > 0) benchmark::DoNotOptimize(piece.data());
  }
  SetSongCounters(state);
}
BENCHMARK(DecodeSong)->Unit(benchmark::kMillisecond);

// What the show's thread does to start the music: the player made and its worker started (the
// worker opens the song and the device on its own).
void StartMusic(benchmark::State& state) {
  const test_support::ScratchFolder folder("music-bench");
  const std::string path =
      folder.Write("song-001.ogg.wav", std::span<const std::uint8_t>(Song().data(), Song().size()));
  for (auto _ : state) {
    auto script = std::make_shared<platform::headless::AudioScript>();
    auto player = std::make_unique<screensaver::MusicPlayer>(
        std::make_unique<platform::headless::ScriptedAudioDevice>(script), std::vector<std::string>{path}, 100,
        screensaver::MusicPlace{});
    player->Start();
    state.PauseTiming();
    player.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(StartMusic)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::RememberingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double copy = reporter.Seconds("CopySound"), decode = reporter.Seconds("DecodeSong");
  if (copy > 0 && decode > 0) {
    std::printf("\nA %d s song of 44.1 kHz stereo at %.0f kbit/s:\n", kSeconds,
                reporter.Counter("DecodeSong", "kbit/s"));
    std::printf("  decoding it takes %.2f %% of one core while it plays (goal: under 2 %%)\n",
                100.0 * decode / kSeconds);
    std::printf("  decoding is %.1f times copying its sound once (%.3f ms)\n", decode / copy, copy * 1e3);
  }
  if (const double start = reporter.Seconds("StartMusic"); start > 0) {
    std::printf("  the show's thread spends %.0f us starting the music\n", start * 1e6);
  }
  benchmark::Shutdown();
}
