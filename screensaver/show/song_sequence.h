#pragma once
// The carried songs one after another, looping: each decoded from its file when its turn
// comes, a song that cannot be read or decoded passed over for good. Where a song starts and how far
// into it the music is make its place, which a later start can go on from.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "codecs/song_decoder.h"

namespace screensaver {

// A place in the music: the song (its number in playing order) and the frame within it.
struct MusicPlace {
  std::size_t Song = 0;
  std::int64_t Frame = 0;
  friend bool operator==(const MusicPlace&, const MusicPlace&) = default;
};

class SongSequence {
 public:
  // songPaths in playing order; the music begins at start (a place past a song's end, or of
  // a song there is not, begins at the first song).
  SongSequence(std::vector<std::string> songPaths, MusicPlace start);

  // Opens the song whose turn it is, passing over those that fail; false when none of them
  // can be played.
  bool OpenSong();
  // The open song's sample rate.
  int SampleRate() const { return FDecoder->SampleRate(); }
  // Where the next frame Decode gives comes from.
  MusicPlace Place() const { return FPlace; }
  // The next stereo frames of the open song, as Decode gives them; 0 at its end, after which
  // NextSong goes on to the next one (the first after the last).
  std::size_t Decode(std::span<std::int16_t> stereo);
  void NextSong();
  std::size_t Count() const { return FPaths.size(); }

 private:
  std::vector<std::string> FPaths;
  std::vector<bool> FRefused;  // the songs that failed to open, passed over from then on
  MusicPlace FPlace;
  std::unique_ptr<codecs::SongDecoder> FDecoder;
};

// The bytes of the file at path; raises saver::EInOutError where it cannot be read.
std::vector<std::uint8_t> ReadSongFile(const std::string& path);

}  // namespace screensaver
