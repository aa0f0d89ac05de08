// The show's music player against a scripted device: how far ahead it queues, the fade in and
// the quick fade out with the device closed in time, what it does when the device or a song
// fails, the songs in turn, and the place it stops at.

#include "screensaver/show/music_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "codecs/song_decoder.h"
#include "platform/headless/scripted_audio_device.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_songs.h"

namespace {

using namespace std::chrono_literals;
using platform::headless::AudioScript;
using platform::headless::ScriptedAudioDevice;
using screensaver::MusicPlace;
using screensaver::MusicPlayer;
using test_support::SongPath;
namespace timing = screensaver::music_timing;

const std::string kLong = SongPath("tone-440-3s.ogg");
const std::string kShort = SongPath("tone-880-short.ogg");
const std::string kShortMono22k = SongPath("tone-220-short-22k-mono.ogg");

struct Playing {
  explicit Playing(std::vector<std::string> songs, double speed = 1.0, int volume = 100, MusicPlace start = {},
                   std::function<void(AudioScript&)> script = {}) {
    Script->Speed = speed;
    if (script) script(*Script);
    Player = std::make_unique<MusicPlayer>(std::make_unique<ScriptedAudioDevice>(Script), std::move(songs), volume,
                                           start);
    Player->Start();
  }
  // Waits until the device has been given frames of stereo sound, or a second has passed.
  void WaitForQueued(std::size_t frames) {
    for (int i = 0; i < 200 && Script->AllSamples().size() < frames * 2; ++i) std::this_thread::sleep_for(5ms);
  }

  std::shared_ptr<AudioScript> Script = std::make_shared<AudioScript>();
  std::unique_ptr<MusicPlayer> Player;
};

// The loudest sample of each piece of the given number of frames.
std::vector<int> Peaks(const std::vector<std::int16_t>& samples, std::size_t frames) {
  std::vector<int> peaks;
  for (std::size_t start = 0; start + frames * 2 <= samples.size(); start += frames * 2) {
    int peak = 0;
    for (std::size_t i = start; i < start + frames * 2; ++i) peak = std::max(peak, std::abs(int{samples[i]}));
    peaks.push_back(peak);
  }
  return peaks;
}

// The song decoded as the player decodes it, from frame on.
std::vector<std::int16_t> Decoded(const std::string& path, std::int64_t frame, std::size_t frames) {
  codecs::SongDecoder decoder(test_support::SongBytes(path.substr(path.rfind('/') + 1)));
  decoder.Seek(frame);
  std::vector<std::int16_t> samples(frames * 2);
  samples.resize(decoder.Decode(samples) * 2);
  return samples;
}

// The loudest sample of the long tone as decoded.
int SongPeak() {
  const std::vector<int> peaks = Peaks(Decoded(kLong, 0, 44100), 44100);
  return peaks.front();
}

TEST(MusicPlayer, QueuesAFewBuffersOfAQuarterSecondAheadInTheSongsFormat) {
  Playing playing({kLong});
  std::this_thread::sleep_for(600ms);
  playing.Player->Stop();
  const AudioScript& script = *playing.Script;
  ASSERT_FALSE(script.Opens.empty());
  EXPECT_EQ(script.Opens.front(), (platform::AudioFormat{44100, 2}));
  EXPECT_GE(script.Buffers.size(), 3u);
  EXPECT_EQ(script.Buffers.front().Samples.size(), 44100u / 4 * 2);
  EXPECT_LE(script.MostPending, timing::kBuffersAhead) << "a few buffers ahead, not the whole song";
  // Three buffers at once, then one as each plays out.
  EXPECT_LT(script.Buffers[2].At - script.Buffers[0].At, 50ms);
  EXPECT_GT(script.Buffers[3].At - script.Buffers[0].At, 150ms);
}

TEST(MusicPlayer, FadesInOverTwoSecondsToTheSetVolume) {
  for (const int volume : {100, 50}) {
    SCOPED_TRACE(volume);
    Playing playing({kLong}, 50.0, volume);
    playing.WaitForQueued(44100 * 3 - 4410);
    playing.Player->Stop();
    // Peaks of tenths of a second: rising through the first two seconds, then steady.
    const std::vector<int> peaks = Peaks(playing.Script->AllSamples(), 4410);
    ASSERT_GE(peaks.size(), 28u);
    const double full = SongPeak() * screensaver::VolumeGain(volume);
    EXPECT_LT(peaks[0], full * 0.06);
    EXPECT_NEAR(peaks[9], full * 0.5, full * 0.06);
    EXPECT_NEAR(peaks[19], full, full * 0.06);
    EXPECT_NEAR(peaks[25], full, full * 0.06);
    for (std::size_t i = 1; i < 20; ++i) EXPECT_GT(peaks[i], peaks[i - 1]) << i;
  }
  EXPECT_DOUBLE_EQ(screensaver::VolumeGain(50), 0.25);
  EXPECT_DOUBLE_EQ(screensaver::VolumeGain(150), 1.0);
  EXPECT_DOUBLE_EQ(screensaver::VolumeGain(-5), 0.0);
}

TEST(MusicPlayer, StopFadesOutFromTheSoundPlayingAndClosesTheDeviceInTime) {
  Playing playing({kLong});
  std::this_thread::sleep_for(2500ms);  // past the fade in
  const auto stopAt = AudioScript::Clock::now();
  playing.Player->Stop();
  const auto returned = AudioScript::Clock::now();
  const AudioScript& script = *playing.Script;

  ASSERT_NE(script.First(AudioScript::Event::Discarded), nullptr) << "what was queued ahead is dropped";
  ASSERT_NE(script.First(AudioScript::Event::Closed), nullptr);
  EXPECT_LT(script.First(AudioScript::Event::Discarded)->At - stopAt, 30ms);
  EXPECT_LT(script.First(AudioScript::Event::Closed)->At - stopAt, 200ms);
  EXPECT_LT(returned - stopAt, 200ms);
  // The last buffer is the fade: 100 ms from the sound playing down to silence.
  const std::vector<std::int16_t>& fade = script.Buffers.back().Samples;
  ASSERT_EQ(fade.size(), 4410u * 2);
  EXPECT_LE(fade.size() / 2 * 1000 / 44100, 150u);
  const std::vector<int> peaks = Peaks(fade, 441);
  EXPECT_GT(peaks.front(), SongPeak() * 0.9);
  EXPECT_LT(peaks.back(), SongPeak() * 0.11) << "the last hundredth of a second is at most a tenth as loud";
  EXPECT_LE(std::abs(fade.back()), 2);
  // It goes on from the place being heard, not from the end of what was queued.
  const MusicPlace place = playing.Player->Place();
  EXPECT_EQ(place.Song, 0u);
  EXPECT_NEAR(static_cast<double>(place.Frame), 2.5 * 44100 + 4410, 0.1 * 44100);
}

TEST(MusicPlayer, ADeviceThatIsMissingOrFailsEndsTheMusicSilently) {
  Playing refused({kLong}, 1.0, 100, {}, [](AudioScript& script) { script.RefuseOpen = true; });
  Playing failing({kLong}, 1.0, 100, {}, [](AudioScript& script) { script.FailAfterBuffers = 2; });
  std::this_thread::sleep_for(300ms);
  EXPECT_NE(failing.Script->First(AudioScript::Event::Closed), nullptr) << "closed at once, before any stop";
  const auto stopAt = AudioScript::Clock::now();
  refused.Player->Stop();
  failing.Player->Stop();
  EXPECT_LT(AudioScript::Clock::now() - stopAt, 50ms);
  EXPECT_TRUE(refused.Script->Buffers.empty());
  EXPECT_EQ(failing.Script->Buffers.size(), 2u) << "nothing more once the device failed";
}

TEST(MusicPlayer, ADamagedSongIsPassedOverAndOnlyDamagedSongsPlayNothing) {
  test_support::ScratchFolder folder("music-damaged");
  std::vector<std::uint8_t> bytes = test_support::SongBytes("tone-880-short.ogg");
  const std::string cut = folder.Write("cut.ogg.wav", std::string(bytes.begin(), bytes.begin() + 60));
  for (std::size_t i = 200; i < bytes.size(); i += 7) bytes[i] = static_cast<std::uint8_t>(bytes[i] * 31 + 1);
  const std::string scrambled = folder.Write("scrambled.ogg.wav", std::string(bytes.begin(), bytes.end()));
  const std::string garbage = folder.Write("garbage.ogg.wav", std::string(5000, 'x'));
  const std::string missing = (folder.Path() / "missing.ogg.wav").string();

  Playing mixed({cut, garbage, missing, kShort}, 20.0);
  mixed.WaitForQueued(44100 / 2);
  mixed.Player->Stop();
  EXPECT_EQ(mixed.Script->Opens.size(), 1u);
  EXPECT_GE(mixed.Script->AllSamples().size(), 44100u / 2 * 2 - 2000) << "the good song plays";

  Playing none({cut, garbage, missing}, 20.0);
  Playing noise({scrambled}, 20.0);
  std::this_thread::sleep_for(200ms);
  none.Player->Stop();
  noise.Player->Stop();
  EXPECT_TRUE(none.Script->Opens.empty());
  EXPECT_TRUE(none.Script->Buffers.empty());
  // A song damaged inside plays what it can, and the player ends or loops without harm.
  SUCCEED() << noise.Script->Buffers.size() << " buffers of the scrambled song";

  // A song refused once is passed over for good, even when its file would open later.
  const std::string mended = folder.Write("mended.ogg.wav", std::string(5000, 'x'));
  Playing looping({mended, kShort}, 20.0);
  looping.WaitForQueued(44100);  // the good song twice
  const std::vector<std::uint8_t> other = test_support::SongBytes("tone-220-short-22k-mono.ogg");
  folder.Write("mended.ogg.wav", std::string(other.begin(), other.end()));
  looping.WaitForQueued(44100 * 3);
  looping.Player->Stop();
  for (const platform::AudioFormat& format : looping.Script->Opens) EXPECT_EQ(format.SampleRate, 44100);
}

TEST(MusicPlayer, PlaysTheSongsInTurnAndLoopsReopeningForAnotherRate) {
  Playing playing({kShort, kShortMono22k}, 20.0);
  const auto opens = [&] {
    const std::lock_guard<std::mutex> hold(playing.Script->Lock);
    return playing.Script->Opens.size();
  };
  for (int i = 0; i < 300 && opens() < 4; ++i) std::this_thread::sleep_for(10ms);
  playing.Player->Stop();
  const std::vector<platform::AudioFormat>& formats = playing.Script->Opens;
  ASSERT_GE(formats.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(formats[i].SampleRate, i % 2 == 0 ? 44100 : 22050) << i;
  EXPECT_EQ(formats[1].Channels, 2) << "a mono song plays on both sides";
}

TEST(MusicPlayer, AStartFromAKeptPlaceGoesOnThereAndAPlaceOutsideTheSongsStartsAfresh) {
  const MusicPlace kept{1, 44100};
  Playing playing({kShort, kLong}, 1.0, 100, kept);
  playing.WaitForQueued(4410);
  playing.Player->Stop();
  const std::vector<std::int16_t> heard = playing.Script->AllSamples();
  const std::vector<std::int16_t> expected = Decoded(kLong, kept.Frame, 4410);
  ASSERT_GE(heard.size(), expected.size());
  // The fade in scales the samples; their signs and zero crossings stay the song's.
  int agreeing = 0;
  for (std::size_t i = 2000; i < expected.size(); ++i) agreeing += (heard[i] >= 0) == (expected[i] >= 0);
  EXPECT_GT(agreeing, static_cast<int>(expected.size() - 2000) * 95 / 100);

  for (const MusicPlace outside : {MusicPlace{2, 0}, MusicPlace{0, 10'000'000}}) {
    Playing afresh({kShort, kLong}, 1.0, 100, outside);
    afresh.WaitForQueued(4410);
    afresh.Player->Stop();
    EXPECT_EQ(afresh.Script->Opens.front().SampleRate, 44100);
    const std::vector<std::int16_t> first = Decoded(kShort, 0, 2000);
    const std::vector<std::int16_t> got = afresh.Script->AllSamples();
    int same = 0;
    for (std::size_t i = 1000; i < first.size(); ++i) same += (got[i] >= 0) == (first[i] >= 0);
    EXPECT_GT(same, 950) << "the first song from its start";
  }
}

}  // namespace
