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

namespace maker {
namespace {

// The encoder's quality, 0 (smallest) to 1 (best): about 160 kbit/s for a stereo song, which
// nobody tells from the original through a computer's speakers.
constexpr double kVorbisQuality = 0.5;
constexpr sf_count_t kPieceFrames = 4096;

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

[[noreturn]] void Fail(const std::string& path, const std::string& reason) {
  throw EMakerError("the song " + path + " cannot be read: " + reason);
}

// The song opened for reading, its format in info.
SoundFile OpenSong(const std::string& path, MemoryFile& source, SF_INFO& info) {
  info = {};
  SoundFile file(sf_open_virtual(&kMemoryIo, SFM_READ, &info, &source));
  if (!file) Fail(path, sf_strerror(nullptr));
  if (info.channels < 1 || info.samplerate <= 0) Fail(path, "it names no channels or no sample rate");
  return file;
}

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
  output.channels = std::min(info.channels, 2);
  output.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  SoundFile writer(sf_open_virtual(&kMemoryIo, SFM_WRITE, &output, &encoded));
  if (!writer) Fail(path, std::string("its sound cannot be encoded as Ogg Vorbis: ") + sf_strerror(nullptr));
  double quality = kVorbisQuality;
  sf_command(writer.get(), SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);

  std::vector<float> piece(static_cast<std::size_t>(kPieceFrames * info.channels));
  std::vector<float> mixed(static_cast<std::size_t>(kPieceFrames * output.channels));
  sf_count_t total = 0;
  for (;;) {
    const sf_count_t frames = sf_readf_float(input.get(), piece.data(), kPieceFrames);
    if (frames <= 0) break;
    // Songs of more than two channels are mixed down to stereo: the show plays two.
    const float* samples = piece.data();
    if (info.channels > 2) {
      for (sf_count_t frame = 0; frame < frames; ++frame) {
        float left = 0, right = 0;
        for (int channel = 0; channel < info.channels; ++channel) {
          (channel % 2 == 0 ? left : right) += piece[static_cast<std::size_t>(frame * info.channels + channel)];
        }
        const float share = 2.0f / static_cast<float>(info.channels);
        mixed[static_cast<std::size_t>(2 * frame)] = left * share;
        mixed[static_cast<std::size_t>(2 * frame + 1)] = right * share;
      }
      samples = mixed.data();
    }
    if (sf_writef_float(writer.get(), samples, frames) != frames) {
      Fail(path, std::string("encoding it failed: ") + sf_strerror(writer.get()));
    }
    total += frames;
  }
  if (sf_error(input.get()) != SF_ERR_NO_ERROR) Fail(path, sf_strerror(input.get()));
  if (total == 0) Fail(path, "it holds no sound");
  sf_write_sync(writer.get());
  // Closing writes the last pages.
  if (sf_close(writer.release()) != 0) Fail(path, "finishing its Ogg Vorbis stream failed");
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
  if (info.frames <= 0 || info.frames == SF_COUNT_MAX) Fail(path, "its length cannot be read");
  return static_cast<double>(info.frames) / info.samplerate;
}

}  // namespace maker
