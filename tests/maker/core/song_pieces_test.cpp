// The maker's own WAV reader, which the Windows maker reads WAV songs with, and the loop from a
// song's reader to its encoder that every build shares: each sample form read to the same
// values, files cut short or not read named with their reasons, and songs of many channels
// mixed down to the two the show plays.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "maker/core/maker_error.h"
#include "maker/core/song_pieces.h"
#include "maker/core/wav_song_reader.h"

namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using Bytes = std::vector<std::uint8_t>;

void Put(Bytes& bytes, std::uint64_t value, int count) {
  for (int i = 0; i < count; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
void PutText(Bytes& bytes, const char* text) { bytes.insert(bytes.end(), text, text + std::strlen(text)); }

struct WavForm {
  const char* Name;
  std::uint16_t Tag;  // 1 integer, 3 float, 0xFFFE extensible
  std::uint16_t SubTag;
  int Bits;
};

// The sample value in the form's bytes.
void PutSample(Bytes& bytes, const WavForm& form, double value) {
  const bool isFloat = (form.Tag == 0xFFFE ? form.SubTag : form.Tag) == 3;
  if (isFloat && form.Bits == 32) {
    const float single = static_cast<float>(value);
    std::uint32_t raw;
    std::memcpy(&raw, &single, 4);
    Put(bytes, raw, 4);
  } else if (isFloat) {
    std::uint64_t raw;
    std::memcpy(&raw, &value, 8);
    Put(bytes, raw, 8);
  } else if (form.Bits == 8) {
    Put(bytes, static_cast<std::uint64_t>(128 + value * 128), 1);
  } else {
    const auto scaled = static_cast<std::int64_t>(value * static_cast<double>(std::int64_t{1} << (form.Bits - 1)));
    Put(bytes, static_cast<std::uint64_t>(scaled), form.Bits / 8);
  }
}

// A RIFF WAVE file of the form, two channels at 8000 Hz, the samples in frame order; dataFrames
// is what the data chunk claims (the samples' own count unless told).
Bytes Wav(const WavForm& form, const std::vector<double>& samples, long dataFrames = -1) {
  const int channels = 2;
  const int sampleBytes = form.Bits / 8;
  Bytes format;
  Put(format, form.Tag, 2);
  Put(format, channels, 2);
  Put(format, 8000, 4);
  Put(format, 8000 * channels * sampleBytes, 4);
  Put(format, channels * sampleBytes, 2);
  Put(format, static_cast<std::uint64_t>(form.Bits), 2);
  if (form.Tag == 0xFFFE) {
    Put(format, 22, 2);
    Put(format, static_cast<std::uint64_t>(form.Bits), 2);
    Put(format, 3, 4);
    Put(format, form.SubTag, 2);
    PutText(format, "\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71");
    format.resize(40);
  }
  Bytes data;
  for (double value : samples) PutSample(data, form, value);
  const std::size_t claimed = dataFrames < 0 ? data.size() : static_cast<std::size_t>(dataFrames) * channels * sampleBytes;
  Bytes file;
  PutText(file, "RIFF");
  Put(file, 4 + 8 + format.size() + 8 + data.size(), 4);
  PutText(file, "WAVE");
  // A chunk the reader passes over, of odd size with its pad byte.
  PutText(file, "LIST");
  Put(file, 3, 4);
  PutText(file, "abc");
  file.push_back(0);
  PutText(file, "fmt ");
  Put(file, format.size(), 4);
  file.insert(file.end(), format.begin(), format.end());
  PutText(file, "data");
  Put(file, claimed, 4);
  file.insert(file.end(), data.begin(), data.end());
  return file;
}

std::vector<float> ReadWhole(maker::SongSource& source) {
  std::vector<float> samples;
  float piece[6];
  // Three frames at a time, so that reads end within the data.
  while (const std::size_t frames = source.Read(piece, 6 / static_cast<std::size_t>(source.Channels()))) {
    samples.insert(samples.end(), piece, piece + frames * static_cast<std::size_t>(source.Channels()));
  }
  return samples;
}

TEST(WavSongReader, EverySampleFormReadsToTheSameValues) {
  const WavForm forms[] = {
      {"8-bit unsigned", 1, 0, 8},   {"16-bit", 1, 0, 16},        {"24-bit", 1, 0, 24},
      {"32-bit", 1, 0, 32},          {"32-bit float", 3, 0, 32},  {"64-bit float", 3, 0, 64},
      {"extensible 24-bit", 0xFFFE, 1, 24}, {"extensible float", 0xFFFE, 3, 32},
  };
  const std::vector<double> samples = {-1.0, -0.5, -0.25, 0.0, 0.25, 0.5, 0.75, -0.75};
  for (const WavForm& form : forms) {
    SCOPED_TRACE(form.Name);
    const Bytes file = Wav(form, samples);
    const auto source = maker::OpenWavSong("song.wav", file);
    EXPECT_EQ(source->Channels(), 2);
    EXPECT_EQ(source->Rate(), 8000);
    const std::vector<float> read = ReadWhole(*source);
    ASSERT_EQ(read.size(), samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) EXPECT_NEAR(read[i], samples[i], 1.0 / 128) << "sample " << i;
  }
}

TEST(WavSongReader, AFileCutShortIsReadToItsLastWholeFrame) {
  const WavForm pcm16{"16-bit", 1, 0, 16};
  Bytes file = Wav(pcm16, {0.5, 0.5, -0.5, -0.5, 0.25, 0.25}, 1000);
  file.pop_back();
  const auto source = maker::OpenWavSong("cut.wav", file);
  EXPECT_EQ(ReadWhole(*source).size(), 4u);
}

TEST(WavSongReader, AFileItCannotReadIsRefusedWithItsNameAndReason) {
  const WavForm pcm16{"16-bit", 1, 0, 16};
  const Bytes good = Wav(pcm16, {0.5, 0.5});
  const std::size_t formatAt = 12 + 8 + 4;  // past the header and the passed-over chunk
  auto changed = [&](std::size_t at, std::uint8_t value) {
    Bytes bytes = good;
    bytes[at] = value;
    return bytes;
  };
  const struct {
    Bytes File;
    const char* Reason;
  } cases[] = {
      {Bytes(good.begin(), good.begin() + 8), "not a WAV file"},
      {changed(8, 'X'), "not a WAV file"},
      {changed(formatAt + 8, 2), "compressed"},
      {changed(formatAt + 8 + 14, 12), "12-bit"},
      {changed(formatAt + 8 + 2, 0), "no channels"},
      {changed(formatAt, 'X'), "its sound comes before its format"},
      {Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(formatAt)), "no format chunk"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.Reason);
    try {
      maker::OpenWavSong("bad song.wav", each.File);
      FAIL() << "not refused";
    } catch (const maker::EMakerError& error) {
      EXPECT_THAT(error.what(), AllOf(HasSubstr("bad song.wav"), HasSubstr(each.Reason)));
    }
  }
}

// A song of constant samples, channel c holding (c + 1) / 10.
class ConstantSource : public maker::SongSource {
 public:
  ConstantSource(int channels, std::size_t frames) : FChannels(channels), FLeft(frames) {}
  int Channels() const override { return FChannels; }
  int Rate() const override { return 44100; }
  std::size_t Read(float* samples, std::size_t frames) override {
    const std::size_t taken = std::min(frames, FLeft);
    for (std::size_t i = 0; i < taken * static_cast<std::size_t>(FChannels); ++i) {
      samples[i] = static_cast<float>(i % static_cast<std::size_t>(FChannels) + 1) / 10;
    }
    FLeft -= taken;
    return taken;
  }

 private:
  int FChannels;
  std::size_t FLeft;
};

class KeptSink : public maker::SongSink {
 public:
  explicit KeptSink(int channels) : FChannels(channels) {}
  void Write(const float* samples, std::size_t frames) override {
    Samples.insert(Samples.end(), samples, samples + frames * static_cast<std::size_t>(FChannels));
  }
  std::vector<float> Samples;

 private:
  int FChannels;
};

TEST(CarrySong, SongsOfMoreThanTwoChannelsAreMixedToStereoAndFewerAreCarriedAsTheyAre) {
  const struct {
    int Channels;
    float Left, Right;
  } cases[] = {
      {1, 0.1f, 0.1f},
      {2, 0.1f, 0.2f},
      // Six channels: left the mean of 0.1, 0.3, 0.5 and right of 0.2, 0.4, 0.6.
      {6, 0.3f, 0.4f},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.Channels);
    ConstantSource source(each.Channels, 10000);
    const int carried = maker::CarriedChannels(each.Channels);
    KeptSink sink(carried);
    EXPECT_EQ(maker::CarrySong("song.wav", source, sink), 10000u);
    ASSERT_EQ(sink.Samples.size(), 10000u * static_cast<std::size_t>(carried));
    EXPECT_NEAR(sink.Samples[0], each.Left, 1e-6);
    EXPECT_NEAR(sink.Samples[sink.Samples.size() - 1], carried == 1 ? each.Left : each.Right, 1e-6);
  }
  ConstantSource silent(2, 0);
  KeptSink sink(2);
  EXPECT_THROW(maker::CarrySong("empty.wav", silent, sink), maker::EMakerError);
}

}  // namespace
