// MP3 songs (MPEG audio layers I-III) through libmpg123, fed the whole file from memory and
// decoded to floats at the stream's own rate and channels.

#include <mpg123.h>

#include "maker/core/win32/song_readers.h"

namespace maker {
namespace {

// The order in the constructor matters: the output formats are limited first, then the bytes are
// fed, and only then can the decoder find a frame and name its rate and channels. Read afterwards
// pulls samples until the decoder asks for more input, which here means the end.
class Mp3Source : public SongSource {
 public:
  Mp3Source(const std::string& path, const SongBytes& bytes) : FPath(path) {
    int error = MPG123_OK;
    FHandle = mpg123_new(nullptr, &error);
    if (!FHandle) FailSong(path, std::string("its decoder cannot start: ") + mpg123_plain_strerror(error));
    mpg123_param(FHandle, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // Every rate the decoder knows, one or two channels, always as floats.
    mpg123_format_none(FHandle);
    // The list of rates belongs to the library and is not freed here.
    const long* rates = nullptr;
    std::size_t count = 0;
    mpg123_rates(&rates, &count);
    for (std::size_t i = 0; i < count; ++i) mpg123_format(FHandle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    long rate = 0;
    int encoding = 0;
    // The conditions run from left to right and stop at the first failure, so the format is asked
    // for only once the bytes are in.
    if (mpg123_open_feed(FHandle) != MPG123_OK || mpg123_feed(FHandle, bytes.data(), bytes.size()) != MPG123_OK ||
        mpg123_getformat(FHandle, &rate, &FChannels, &encoding) != MPG123_OK || rate <= 0 || FChannels < 1) {
      // The destructor does not run when the constructor throws, so the handle is released here.
      Close();
      FailSong(path, "it is not an MP3 file");
    }
    FRate = static_cast<int>(rate);
  }
  ~Mp3Source() override { Close(); }
  Mp3Source(const Mp3Source&) = delete;
  Mp3Source& operator=(const Mp3Source&) = delete;

  int Channels() const override { return FChannels; }
  int Rate() const override { return FRate; }

  std::size_t Read(float* samples, std::size_t frames) override {
    const std::size_t frameBytes = sizeof(float) * static_cast<std::size_t>(FChannels);
    auto* out = reinterpret_cast<unsigned char*>(samples);
    std::size_t filled = 0;
    // The library counts in bytes and may deliver less than asked for in one call, so this goes on
    // until the piece is full or the song ends.
    while (!FEnded && filled < frames * frameBytes) {
      std::size_t done = 0;
      const int result = mpg123_read(FHandle, out + filled, frames * frameBytes - filled, &done);
      // Bytes can arrive together with a result other than MPG123_OK, so they are counted before
      // the result is looked at.
      filled += done;
      if (result == MPG123_NEW_FORMAT) {
        long rate = 0;
        int channels = 0, encoding = 0;
        mpg123_getformat(FHandle, &rate, &channels, &encoding);
        // A report of a new format is an error only if it differs from what Channels and Rate have
        // already told the caller.
        if (rate != FRate || channels != FChannels) FailSong(FPath, "its rate or channels change within it");
      } else if (result == MPG123_NEED_MORE || result == MPG123_DONE) {
        // The whole file was fed: its last frame is decoded.
        FEnded = true;
      } else if (result != MPG123_OK) {
        FailSong(FPath, std::string("its sound is damaged: ") + mpg123_strerror(FHandle));
      }
    }
    // Stereo frames take 8 bytes, so 32768 bytes are 4096 frames. The last piece may be shorter,
    // and once FEnded is set the next call returns 0.
    return filled / frameBytes;
  }

 private:
  void Close() {
    if (FHandle) mpg123_delete(FHandle);
    FHandle = nullptr;
  }

  // Held by reference for the errors Read raises, so the caller's string must outlive this object.
  const std::string& FPath;
  mpg123_handle* FHandle = nullptr;
  int FChannels = 0;
  int FRate = 0;
  bool FEnded = false;
};

}  // namespace

std::unique_ptr<SongSource> OpenMp3Song(const std::string& path, const SongBytes& bytes) {
  return std::make_unique<Mp3Source>(path, bytes);
}

}  // namespace maker
