// The carried form's encoder (libvorbis's, at kVorbisQuality), and libvorbis's own decoder for
// Ogg Vorbis songs the show's decoder stops in.

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

#include "maker/core/win32/song_readers.h"

namespace maker {

// Everything libvorbis and libogg need for one encoding. Block keeps a pointer to Dsp and Dsp one
// to Info, so the structures live together in one heap object that stays at its address. Bytes
// grows page by page until Finished hands it over.
struct VorbisSongWriter::State {
  std::string Path;
  int Channels = 0;
  vorbis_info Info{};
  vorbis_comment Comment{};
  vorbis_dsp_state Dsp{};
  vorbis_block Block{};
  ogg_stream_state Stream{};
  bool Started = false;
  SongBytes Bytes;

  // header and body point into memory the stream owns and reuses at its next call, so a page is
  // copied as soon as it comes out.
  void Append(const ogg_page& page) {
    Bytes.insert(Bytes.end(), page.header, page.header + page.header_len);
    Bytes.insert(Bytes.end(), page.body, page.body + page.body_len);
  }
  // Hands every finished block to the stream and keeps the pages it fills.
  void Drain() {
    // blockout gives 1 only while Dsp holds enough samples for a whole block; what is left over
    // waits there for the next Write or for the end mark.
    while (vorbis_analysis_blockout(&Dsp, &Block) == 1) {
      vorbis_analysis(&Block, nullptr);
      vorbis_bitrate_addblock(&Block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&Dsp, &packet) == 1) {
        // The stream copies the packet's data, so the one local packet can be filled again by the
        // next round.
        ogg_stream_packetin(&Stream, &packet);
        ogg_page page;
        while (ogg_stream_pageout(&Stream, &page) != 0) Append(page);
      }
    }
  }
};

VorbisSongWriter::VorbisSongWriter(const std::string& path, int channels, int rate) : FState(std::make_unique<State>()) {
  State& s = *FState;
  s.Path = path;
  s.Channels = channels;
  vorbis_info_init(&s.Info);
  if (vorbis_encode_init_vbr(&s.Info, channels, rate, static_cast<float>(kVorbisQuality)) != 0) {
    // A constructor that throws gets no destructor call, so what vorbis_info_init took is released
    // here.
    vorbis_info_clear(&s.Info);
    FailSong(path, "its sound cannot be encoded as Ogg Vorbis: " + std::to_string(rate) + " Hz is a rate the encoder does not take");
  }
  vorbis_comment_init(&s.Comment);
  vorbis_analysis_init(&s.Dsp, &s.Info);
  vorbis_block_init(&s.Dsp, &s.Block);
  // A fixed serial number: the same song gives the same bytes.
  ogg_stream_init(&s.Stream, 0x50534f4e);
  s.Started = true;
  ogg_packet identification, comments, codebooks;
  // A Vorbis stream must begin with these three packets in this order, ahead of any sound.
  vorbis_analysis_headerout(&s.Dsp, &s.Comment, &identification, &comments, &codebooks);
  ogg_stream_packetin(&s.Stream, &identification);
  ogg_stream_packetin(&s.Stream, &comments);
  ogg_stream_packetin(&s.Stream, &codebooks);
  // The headers end a page of their own, as decoders expect.
  ogg_page page;
  while (ogg_stream_flush(&s.Stream, &page) != 0) s.Append(page);
}

VorbisSongWriter::~VorbisSongWriter() {
  State& s = *FState;
  if (!s.Started) return;
  // Cleared in the reverse order of their making, since the block refers to Dsp and Dsp to Info.
  ogg_stream_clear(&s.Stream);
  vorbis_block_clear(&s.Block);
  vorbis_dsp_clear(&s.Dsp);
  vorbis_comment_clear(&s.Comment);
  vorbis_info_clear(&s.Info);
}

void VorbisSongWriter::Write(const float* samples, std::size_t frames) {
  State& s = *FState;
  // libvorbis wants one array per channel while samples come interleaved: in stereo, frame 3 of
  // channel 1 is samples[3 * 2 + 1], the eighth value. The buffer is good only until the
  // vorbis_analysis_wrote below.
  float** buffer = vorbis_analysis_buffer(&s.Dsp, static_cast<int>(frames));
  for (std::size_t frame = 0; frame < frames; ++frame) {
    for (int channel = 0; channel < s.Channels; ++channel) {
      buffer[channel][frame] = samples[frame * static_cast<std::size_t>(s.Channels) + static_cast<std::size_t>(channel)];
    }
  }
  // frames must be above 0, as libvorbis takes a count of 0 for the end of the sound.
  vorbis_analysis_wrote(&s.Dsp, static_cast<int>(frames));
  s.Drain();
}

SongBytes VorbisSongWriter::Finished() {
  State& s = *FState;
  // A count of 0 marks the end: the samples still held come out as last blocks, and the last
  // packet carries the end-of-stream flag. Nothing can be written after it.
  vorbis_analysis_wrote(&s.Dsp, 0);
  s.Drain();
  ogg_page page;
  while (ogg_stream_flush(&s.Stream, &page) != 0) s.Append(page);
  // Moves the bytes out, so it is called once, after the last Write.
  return std::move(s.Bytes);
}

namespace {

// The file callbacks vorbisfile asks for, over bytes it does not own. At stays between 0 and the
// size, which keeps the subtraction in Read from wrapping.
struct MemoryStream {
  const SongBytes& Bytes;
  std::size_t At = 0;

  static MemoryStream& Of(void* self) { return *static_cast<MemoryStream*>(self); }
  // Keeps fread's contract: it answers whole items, not bytes. With 100 bytes left, size 1 and
  // count 8500 it gives 100, and at the end 0, which vorbisfile takes for the end of the file.
  static size_t Read(void* data, size_t size, size_t count, void* self) {
    MemoryStream& stream = Of(self);
    if (size == 0) return 0;
    const std::size_t taken = std::min(count, (stream.Bytes.size() - stream.At) / size);
    std::memcpy(data, stream.Bytes.data() + stream.At, taken * size);
    stream.At += taken * size;
    return taken;
  }
  // Keeps fseek's contract. Seeking to the very end is allowed, as vorbisfile does so to learn the
  // length; a target outside the bytes gives -1 and leaves At where it was.
  static int Seek(void* self, ogg_int64_t offset, int whence) {
    MemoryStream& stream = Of(self);
    const ogg_int64_t base = whence == SEEK_CUR ? static_cast<ogg_int64_t>(stream.At)
                             : whence == SEEK_END ? static_cast<ogg_int64_t>(stream.Bytes.size()) : 0;
    const ogg_int64_t target = base + offset;
    if (target < 0 || target > static_cast<ogg_int64_t>(stream.Bytes.size())) return -1;
    stream.At = static_cast<std::size_t>(target);
    return 0;
  }
  static long Tell(void* self) { return static_cast<long>(Of(self).At); }
};

class VorbisSource : public SongSource {
 public:
  VorbisSource(const std::string& path, const SongBytes& bytes) : FPath(path), FStream{bytes} {
    // No close callback: the bytes belong to the caller.
    const ov_callbacks callbacks = {MemoryStream::Read, MemoryStream::Seek, nullptr, MemoryStream::Tell};
    if (ov_open_callbacks(&FStream, &FFile, nullptr, 0, callbacks) != 0) FailSong(path, "it is not an Ogg Vorbis file");
    const vorbis_info* info = ov_info(&FFile, -1);
    FChannels = info->channels;
    FRate = static_cast<int>(info->rate);
    if (FChannels < 1 || FRate <= 0) {
      // The destructor does not run when the constructor throws, so the opened file is cleared
      // here.
      ov_clear(&FFile);
      FailSong(path, "it names no channels or no sample rate");
    }
  }
  ~VorbisSource() override { ov_clear(&FFile); }
  // FFile holds the address of FStream, so a copy would read through the other object's stream.
  VorbisSource(const VorbisSource&) = delete;
  VorbisSource& operator=(const VorbisSource&) = delete;

  int Channels() const override { return FChannels; }
  int Rate() const override { return FRate; }

  // Gives interleaved samples, often fewer frames than asked for, and 0 at the end of the song.
  std::size_t Read(float* samples, std::size_t frames) override {
    float** pcm = nullptr;
    int section = 0;
    long read;
    // A hole in the stream is passed over, as the native maker's library does.
    while ((read = ov_read_float(&FFile, &pcm, static_cast<int>(frames), &section)) == OV_HOLE) {
    }
    if (read < 0) FailSong(FPath, "its sound is damaged");
    // An Ogg file may chain several streams, each with its own rate and channels. The reader
    // promised one of each to the encoder, so a change from 44100 to 48000 Hz fails here instead
    // of playing at the wrong speed.
    const vorbis_info* info = ov_info(&FFile, section);
    if (read > 0 && (info->channels != FChannels || info->rate != FRate)) {
      FailSong(FPath, "its rate or channels change within it");
    }
    for (long frame = 0; frame < read; ++frame) {
      for (int channel = 0; channel < FChannels; ++channel) *samples++ = pcm[channel][frame];
    }
    return static_cast<std::size_t>(read);
  }

 private:
  // A reference, so the path must outlive the reader just as the bytes must.
  const std::string& FPath;
  MemoryStream FStream;
  OggVorbis_File FFile{};
  int FChannels = 0;
  int FRate = 0;
};

}  // namespace

std::unique_ptr<SongSource> OpenVorbisSong(const std::string& path, const SongBytes& bytes) {
  return std::make_unique<VorbisSource>(path, bytes);
}

}  // namespace maker
