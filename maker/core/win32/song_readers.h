#pragma once
// The Windows maker's readers of the song forms it takes, each over the file's bytes in memory
// (which must outlive the reader), and its Ogg Vorbis encoder.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "maker/core/song_pieces.h"

namespace maker {

using SongBytes = std::vector<std::uint8_t>;

// Each raises EMakerError naming path and the reason where the bytes are not a song of its form
// (WAV songs: maker/core/wav_song_reader.h).
std::unique_ptr<SongSource> OpenFlacSong(const std::string& path, const SongBytes& bytes);
std::unique_ptr<SongSource> OpenMp3Song(const std::string& path, const SongBytes& bytes);
// An Ogg Vorbis stream through libvorbis's own decoder, for those the show's decoder stops in.
std::unique_ptr<SongSource> OpenVorbisSong(const std::string& path, const SongBytes& bytes);

// Encodes what it is given as an Ogg Vorbis stream of kVorbisQuality.
class VorbisSongWriter : public SongSink {
 public:
  VorbisSongWriter(const std::string& path, int channels, int rate);
  ~VorbisSongWriter() override;
  VorbisSongWriter(const VorbisSongWriter&) = delete;
  VorbisSongWriter& operator=(const VorbisSongWriter&) = delete;

  void Write(const float* samples, std::size_t frames) override;
  // The whole stream, its last pages written.
  SongBytes Finished();

 private:
  struct State;
  std::unique_ptr<State> FState;
};

}  // namespace maker
