// The native maker reads MP3, FLAC and WAV songs (and Ogg Vorbis ones the show's decoder
// cannot play whole) through the system's sound-file library, and encodes them as Ogg Vorbis
// with the same library, all in memory.

#include "maker/core/song_transcoding.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "maker/core/maker_error.h"
#include "maker/core/ogg_songs.h"
#include "maker/core/song_pieces.h"

namespace maker {
namespace {

// Bytes in memory as the library's virtual file: read from, or written to and grown.
struct MemoryFile {
  std::vector<std::uint8_t> Bytes;
  sf_count_t Position = 0;

  static sf_count_t Length(void* self) { return static_cast<sf_count_t>(Of(self).Bytes.size()); }
  static sf_count_t Seek(sf_count_t offset, int whence, void* self) {
    MemoryFile& file = Of(self);
    const sf_count_t base = whence == SEEK_CUR ? file.Position : whence == SEEK_END ? Length(self) : 0;
    file.Position = std::max<sf_count_t>(0, base + offset);
    return file.Position;
  }
  static sf_count_t Read(void* data, sf_count_t count, void* self) {
    MemoryFile& file = Of(self);
    const sf_count_t left = std::max<sf_count_t>(0, Length(self) - file.Position);
    const sf_count_t taken = std::min(count, left);
    if (taken > 0) std::memcpy(data, file.Bytes.data() + file.Position, static_cast<std::size_t>(taken));
    file.Position += taken;
    return taken;
  }
  static sf_count_t Write(const void* data, sf_count_t count, void* self) {
    MemoryFile& file = Of(self);
    const auto end = static_cast<std::size_t>(file.Position + count);
    if (end > file.Bytes.size()) file.Bytes.resize(end);
    std::memcpy(file.Bytes.data() + file.Position, data, static_cast<std::size_t>(count));
    file.Position += count;
    return count;
  }
  static sf_count_t Tell(void* self) { return Of(self).Position; }
  static MemoryFile& Of(void* self) { return *static_cast<MemoryFile*>(self); }
};

SF_VIRTUAL_IO kMemoryIo = {MemoryFile::Length, MemoryFile::Seek, MemoryFile::Read, MemoryFile::Write,
                           MemoryFile::Tell};

struct CloseSoundFile {
  void operator()(SNDFILE* file) const { sf_close(file); }
};
using SoundFile = std::unique_ptr<SNDFILE, CloseSoundFile>;

// The song opened for reading, its format in info.
SoundFile OpenSong(const std::string& path, MemoryFile& source, SF_INFO& info) {
  info = {};
  SoundFile file(sf_open_virtual(&kMemoryIo, SFM_READ, &info, &source));
  if (!file) FailSong(path, sf_strerror(nullptr));
  if (info.channels < 1 || info.samplerate <= 0) FailSong(path, "it names no channels or no sample rate");
  return file;
}

// The library's reader and writer as the ends of the carrying loop.
class LibrarySource : public SongSource {
 public:
  LibrarySource(const std::string& path, SNDFILE* file, const SF_INFO& info) : FPath(path), FFile(file), FInfo(info) {}
  int Channels() const override { return FInfo.channels; }
  int Rate() const override { return FInfo.samplerate; }
  std::size_t Read(float* samples, std::size_t frames) override {
    const sf_count_t read = sf_readf_float(FFile, samples, static_cast<sf_count_t>(frames));
    if (read > 0) return static_cast<std::size_t>(read);
    if (sf_error(FFile) != SF_ERR_NO_ERROR) FailSong(FPath, sf_strerror(FFile));
    return 0;
  }

 private:
  const std::string& FPath;
  SNDFILE* FFile;
  SF_INFO FInfo;
};

class LibrarySink : public SongSink {
 public:
  LibrarySink(const std::string& path, SNDFILE* file) : FPath(path), FFile(file) {}
  void Write(const float* samples, std::size_t frames) override {
    if (sf_writef_float(FFile, samples, static_cast<sf_count_t>(frames)) != static_cast<sf_count_t>(frames)) {
      FailSong(FPath, std::string("encoding it failed: ") + sf_strerror(FFile));
    }
  }

 private:
  const std::string& FPath;
  SNDFILE* FFile;
};

}  // namespace

std::vector<std::uint8_t> TranscodedSong(const std::string& path, std::vector<std::uint8_t> bytes) {
  if (IsOggSongName(path)) {
    try {
      return CheckedOggSong(path, bytes);
    } catch (const EMakerError&) {
      // An Ogg file of another codec, or one the show's decoder stops in, is encoded anew below;
      // one the library cannot read either fails there.
    }
  }
  MemoryFile source{std::move(bytes)};
  SF_INFO info;
  const SoundFile input = OpenSong(path, source, info);

  MemoryFile encoded;
  SF_INFO output{};
  output.samplerate = info.samplerate;
  output.channels = CarriedChannels(info.channels);
  output.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  SoundFile writer(sf_open_virtual(&kMemoryIo, SFM_WRITE, &output, &encoded));
  if (!writer) FailSong(path, std::string("its sound cannot be encoded as Ogg Vorbis: ") + sf_strerror(nullptr));
  double quality = kVorbisQuality;
  sf_command(writer.get(), SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);

  LibrarySource reading(path, input.get(), info);
  LibrarySink writing(path, writer.get());
  CarrySong(path, reading, writing);
  sf_write_sync(writer.get());
  // Closing writes the last pages.
  if (sf_close(writer.release()) != 0) FailSong(path, "finishing its Ogg Vorbis stream failed");
  return std::move(encoded.Bytes);
}

double SongSeconds(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  if (IsOggSongName(path)) {
    try {
      return OggSongSeconds(path, bytes);
    } catch (const EMakerError&) {
    }
  }
  MemoryFile source{bytes};
  SF_INFO info;
  const SoundFile input = OpenSong(path, source, info);
  if (info.frames <= 0 || info.frames == SF_COUNT_MAX) FailSong(path, "its length cannot be read");
  return static_cast<double>(info.frames) / info.samplerate;
}

}  // namespace maker
