// The Windows maker reads WAV, FLAC and MP3 songs (and Ogg Vorbis ones the show's decoder cannot
// play whole) through the readers of win32/song_readers.h, chosen by the file's first bytes, and
// encodes them as Ogg Vorbis with libvorbis, all in memory.

#include <cstring>

#include "maker/core/maker_error.h"
#include "maker/core/ogg_songs.h"
#include "maker/core/song_transcoding.h"
#include "maker/core/wav_song_reader.h"
#include "maker/core/win32/song_readers.h"

namespace maker {
namespace {

bool StartsWith(const SongBytes& bytes, const char* magic) {
  const std::size_t length = std::strlen(magic);
  return bytes.size() >= length && std::memcmp(bytes.data(), magic, length) == 0;
}

// The reader of the song's form; MP3 files have no mark of their own to begin with (an ID3 tag
// or a frame's sync bits), so whatever is none of the others is read as one.
std::unique_ptr<SongSource> OpenSong(const std::string& path, const SongBytes& bytes) {
  if (bytes.empty()) FailSong(path, "the file is empty");
  if (StartsWith(bytes, "RIFF")) return OpenWavSong(path, bytes);
  if (StartsWith(bytes, "fLaC")) return OpenFlacSong(path, bytes);
  if (StartsWith(bytes, "OggS")) return OpenVorbisSong(path, bytes);
  return OpenMp3Song(path, bytes);
}

// Counts what it is given.
class FrameCounter : public SongSink {
 public:
  void Write(const float*, std::size_t) override {}
};

}  // namespace

std::vector<std::uint8_t> TranscodedSong(const std::string& path, std::vector<std::uint8_t> bytes) {
  if (IsOggSongName(path)) {
    try {
      return CheckedOggSong(path, bytes);
    } catch (const EMakerError&) {
      // One the show's decoder stops in is encoded anew below; one libvorbis cannot read either
      // fails there.
    }
  }
  const std::unique_ptr<SongSource> source = OpenSong(path, bytes);
  VorbisSongWriter writer(path, CarriedChannels(source->Channels()), source->Rate());
  CarrySong(path, *source, writer);
  return writer.Finished();
}

double SongSeconds(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  if (IsOggSongName(path)) {
    try {
      return OggSongSeconds(path, bytes);
    } catch (const EMakerError&) {
    }
  }
  const std::unique_ptr<SongSource> source = OpenSong(path, bytes);
  FrameCounter counter;
  return static_cast<double>(CarrySong(path, *source, counter)) / source->Rate();
}

}  // namespace maker
