#include "screensaver/show/song_sequence.h"

#include <exception>
#include <utility>

#include "container/binary_file.h"

namespace screensaver {

std::vector<std::uint8_t> ReadSongFile(const std::string& path) {
  container::BinaryFile file = container::BinaryFile::OpenForReading(path);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.Size()));
  file.ReadExactly(bytes.data(), bytes.size());
  return bytes;
}

SongSequence::SongSequence(std::vector<std::string> songPaths, MusicPlace start)
    : FPaths(std::move(songPaths)), FRefused(FPaths.size(), false), FPlace(start) {
  if (FPlace.Song >= FPaths.size() || FPlace.Frame < 0) FPlace = {};
}

bool SongSequence::OpenSong() {
  for (std::size_t tried = 0; tried < FPaths.size(); ++tried) {
    if (FRefused[FPlace.Song]) {
      FPlace = {(FPlace.Song + 1) % FPaths.size(), 0};
      continue;
    }
    try {
      FDecoder = std::make_unique<codecs::SongDecoder>(ReadSongFile(FPaths[FPlace.Song]));
      // A kept place beyond the song (or one the song cannot seek to) starts the song afresh.
      if (FPlace.Frame > 0 && !FDecoder->Seek(FPlace.Frame)) FPlace.Frame = 0;
      return true;
    } catch (const std::exception&) {
      // A damaged or missing song is passed over, from now on: the music goes on with the next.
      // (The decoder may keep some memory of a stream it refused; it is not asked again.)
      FRefused[FPlace.Song] = true;
      FDecoder.reset();
      FPlace = {(FPlace.Song + 1) % FPaths.size(), 0};
    }
  }
  return false;
}

std::size_t SongSequence::Decode(std::span<std::int16_t> stereo) {
  if (!FDecoder) return 0;
  const std::size_t frames = FDecoder->Decode(stereo);
  FPlace.Frame += static_cast<std::int64_t>(frames);
  return frames;
}

void SongSequence::NextSong() {
  FDecoder.reset();
  FPlace = {FPaths.empty() ? 0 : (FPlace.Song + 1) % FPaths.size(), 0};
}

}  // namespace screensaver
