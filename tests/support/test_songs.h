#pragma once
// The test songs of tests/support/songs/ (made by make-songs.sh there): sine tones.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace test_support {

// tone-440-3s.ogg: 3 s of 440 Hz, steady, 44.1 kHz stereo.
// tone-880-short.ogg: 0.5 s of 880 Hz, 44.1 kHz stereo.
// tone-220-short-22k-mono.ogg: 0.5 s of 220 Hz, 22.05 kHz mono.
// tone.wav, tone.flac, tone.mp3: 0.5 s of 440 Hz, 22.05 kHz mono.
inline std::string SongPath(const std::string& name) { return std::string(SOURCE_TREE) + "/tests/support/songs/" + name; }

inline std::vector<std::uint8_t> SongBytes(const std::string& name) {
  std::ifstream file(SongPath(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace test_support
