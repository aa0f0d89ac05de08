// FLAC songs through libFLAC's stream decoder, over the file in memory, a frame at a time.

#include <FLAC/stream_decoder.h>

#include <algorithm>
#include <cstring>

#include "maker/core/win32/song_readers.h"

namespace maker {
namespace {

// libFLAC fetches its input and delivers its output through the static callbacks below. The
// constructor runs it through the metadata to learn channels and rate; Read then has it decode
// into FPending and hands samples out from there, because a FLAC frame need not be as long as the
// piece asked for. Callbacks only note an error in FError, and the code that called the decoder
// throws it.
class FlacSource : public SongSource {
 public:
  FlacSource(const std::string& path, const SongBytes& bytes) : FPath(path), FBytes(bytes) {
    FDecoder = FLAC__stream_decoder_new();
    if (!FDecoder) FailSong(path, "not enough memory");
    // The decoder keeps this pointer and passes it to each callback, so the object must stay where
    // it is; that is why it cannot be copied.
    if (FLAC__stream_decoder_init_stream(FDecoder, ReadBytes, SeekBytes, TellBytes, LengthOfBytes, AtEnd, TakeFrame,
                                         TakeMetadata, TakeError, this) != FLAC__STREAM_DECODER_INIT_STATUS_OK) {
      // A constructor that throws gets no destructor call, so the decoder is deleted here first.
      Finish();
      FailSong(path, "its decoder cannot start");
    }
    // The channels and rate stay 0 unless a STREAMINFO block came, so success of the call alone is
    // not enough.
    if (!FLAC__stream_decoder_process_until_end_of_metadata(FDecoder) || FChannels < 1 || FRate <= 0) {
      const std::string reason = FError.empty() ? "it is not a FLAC file" : FError;
      Finish();
      FailSong(path, reason);
    }
  }
  ~FlacSource() override { Finish(); }
  FlacSource(const FlacSource&) = delete;
  FlacSource& operator=(const FlacSource&) = delete;

  int Channels() const override { return FChannels; }
  int Rate() const override { return FRate; }

  std::size_t Read(float* samples, std::size_t frames) override {
    // One step of the decoder may yield no sound, so this repeats until samples are pending or the
    // stream ends. FPending is cleared only after all of it was handed out.
    while (FPendingAt == FPending.size()) {
      FPending.clear();
      FPendingAt = 0;
      if (FLAC__stream_decoder_get_state(FDecoder) == FLAC__STREAM_DECODER_END_OF_STREAM) return 0;
      // After a damaged frame the decoder looks for the next one and can still report success, so
      // FError is checked as well.
      if (!FLAC__stream_decoder_process_single(FDecoder) || !FError.empty()) {
        FailSong(FPath, FError.empty() ? "its sound is damaged" : FError);
      }
    }
    const std::size_t channels = static_cast<std::size_t>(FChannels);
    // FPending holds whole frames, so nothing is left over. With 4608 stereo frames pending and
    // 4096 wanted, one call takes 4096 and the next the other 512.
    const std::size_t taken = std::min(frames, (FPending.size() - FPendingAt) / channels);
    std::copy_n(FPending.begin() + static_cast<std::ptrdiff_t>(FPendingAt), taken * channels, samples);
    FPendingAt += taken * channels;
    return taken;
  }

 private:
  static FlacSource& Of(void* self) { return *static_cast<FlacSource*>(self); }

  static FLAC__StreamDecoderReadStatus ReadBytes(const FLAC__StreamDecoder*, FLAC__byte buffer[], size_t* count, void* self) {
    FlacSource& source = Of(self);
    // FAt does not pass the size, since SeekBytes refuses offsets beyond it and this takes no more
    // than is left; the subtraction therefore cannot wrap.
    const std::size_t taken = std::min(*count, source.FBytes.size() - source.FAt);
    std::memcpy(buffer, source.FBytes.data() + source.FAt, taken);
    source.FAt += taken;
    *count = taken;
    return taken == 0 ? FLAC__STREAM_DECODER_READ_STATUS_END_OF_STREAM : FLAC__STREAM_DECODER_READ_STATUS_CONTINUE;
  }
  static FLAC__StreamDecoderSeekStatus SeekBytes(const FLAC__StreamDecoder*, FLAC__uint64 offset, void* self) {
    if (offset > Of(self).FBytes.size()) return FLAC__STREAM_DECODER_SEEK_STATUS_ERROR;
    Of(self).FAt = static_cast<std::size_t>(offset);
    return FLAC__STREAM_DECODER_SEEK_STATUS_OK;
  }
  static FLAC__StreamDecoderTellStatus TellBytes(const FLAC__StreamDecoder*, FLAC__uint64* offset, void* self) {
    *offset = Of(self).FAt;
    return FLAC__STREAM_DECODER_TELL_STATUS_OK;
  }
  static FLAC__StreamDecoderLengthStatus LengthOfBytes(const FLAC__StreamDecoder*, FLAC__uint64* length, void* self) {
    *length = Of(self).FBytes.size();
    return FLAC__STREAM_DECODER_LENGTH_STATUS_OK;
  }
  static FLAC__bool AtEnd(const FLAC__StreamDecoder*, void* self) { return Of(self).FAt >= Of(self).FBytes.size(); }

  static FLAC__StreamDecoderWriteStatus TakeFrame(const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                                 const FLAC__int32* const channels[], void* self) {
    FlacSource& source = Of(self);
    const unsigned count = frame->header.channels;
    const unsigned bits = frame->header.bits_per_sample;
    // Read divides FPending by the channel count from the metadata, so a frame with another count
    // would put samples on the wrong channels.
    if (static_cast<int>(count) != source.FChannels || bits < 4 || bits > 32) {
      source.FError = "its frames change their channels or sample size";
      return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
    }
    // For 16 bits this is 1/32768, so -32768 becomes -1 and 16384 becomes 0.5. The 64-bit one
    // leaves room for the shift by 31 that 32-bit samples need.
    const double scale = 1.0 / static_cast<double>(std::uint64_t{1} << (bits - 1));
    for (unsigned i = 0; i < frame->header.blocksize; ++i) {
      for (unsigned channel = 0; channel < count; ++channel) {
        // The decoder gives one array per channel; going through the channels within each sample
        // weaves them into interleaved frames.
        source.FPending.push_back(static_cast<float>(channels[channel][i] * scale));
      }
    }
    return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
  }
  static void TakeMetadata(const FLAC__StreamDecoder*, const FLAC__StreamMetadata* metadata, void* self) {
    if (metadata->type != FLAC__METADATA_TYPE_STREAMINFO) return;
    Of(self).FChannels = static_cast<int>(metadata->data.stream_info.channels);
    Of(self).FRate = static_cast<int>(metadata->data.stream_info.sample_rate);
  }
  // Called from C code, which an exception must not cross, so the error is only noted. A later one
  // replaces it.
  static void TakeError(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus status, void* self) {
    Of(self).FError = std::string("its sound is damaged (") + FLAC__StreamDecoderErrorStatusString[status] + ")";
  }

  // Clearing the pointer lets this run again without a second delete.
  void Finish() {
    if (FDecoder) FLAC__stream_decoder_delete(FDecoder);
    FDecoder = nullptr;
  }

  // The path and the bytes are held by reference and used as late as Read, so the caller must keep
  // both alive as long as this object.
  const std::string& FPath;
  const SongBytes& FBytes;
  std::size_t FAt = 0;
  FLAC__StreamDecoder* FDecoder = nullptr;
  int FChannels = 0;
  int FRate = 0;
  std::string FError;
  std::vector<float> FPending;
  // The first sample not yet handed out, always at the start of a frame; equal to FPending.size()
  // when nothing is pending.
  std::size_t FPendingAt = 0;
};

}  // namespace

std::unique_ptr<SongSource> OpenFlacSong(const std::string& path, const SongBytes& bytes) {
  return std::make_unique<FlacSource>(path, bytes);
}

}  // namespace maker
