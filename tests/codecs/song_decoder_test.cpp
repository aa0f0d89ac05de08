// The carried songs' decoder: a song decodes to its length in stereo at its own rate, seeks
// to a kept place, and damaged bytes are refused with a reason or end the song early, never
// worse.

#include "codecs/song_decoder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/test_songs.h"

namespace {

using test_support::SongBytes;

// LengthInFrames, the frames counted piece by piece and CheckSong's count must all agree for one
// song.
TEST(SongDecoder, DecodesStereoAtTheSongsRateToItsLengthAndMonoOnBothSides) {
  const struct {
    const char* Name;
    int Rate;
    double Seconds;
  } cases[] = {{"tone-440-3s.ogg", 44100, 3.0}, {"tone-220-short-22k-mono.ogg", 22050, 0.5}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Name);
    codecs::SongDecoder song(SongBytes(row.Name));
    EXPECT_EQ(song.SampleRate(), row.Rate);
    // The tolerance is in seconds: 0.01 allows 441 frames at 44100 Hz and about 220 at 22050 Hz.
    EXPECT_NEAR(static_cast<double>(song.LengthInFrames()) / row.Rate, row.Seconds, 0.01);
    // Room for 1000 frames of two interleaved samples. Decode answers in frames, so a result of
    // 1000 means 2000 samples were filled.
    std::vector<std::int16_t> piece(1000 * 2);
    std::int64_t frames = 0;
    bool sidesAlike = true;
    while (const std::size_t got = song.Decode(piece)) {
      frames += static_cast<std::int64_t>(got);
      // Frame i has its two sides at 2i and 2i + 1. Only the got frames are compared, since a
      // short last piece leaves older samples behind them.
      for (std::size_t i = 0; i < got; ++i) sidesAlike = sidesAlike && piece[2 * i] == piece[2 * i + 1];
    }
    EXPECT_EQ(frames, song.LengthInFrames());
    EXPECT_EQ(song.Decode(piece), 0u) << "and stays at its end";
    EXPECT_TRUE(sidesAlike) << "both tones are the same on both sides";
    EXPECT_EQ(codecs::CheckSong(SongBytes(row.Name)).Frames, frames);
  }
}

// A seek outside the song answers false and still moves: the next Decode starts at frame 0.
TEST(SongDecoder, SeeksToAFrameAndBackToTheStartWhereTheFrameIsOutside) {
  codecs::SongDecoder whole(SongBytes("tone-440-3s.ogg"));
  std::vector<std::int16_t> all(static_cast<std::size_t>(whole.LengthInFrames()) * 2);
  // One call has to deliver the whole song, which then serves as the reference for the pieces
  // below.
  ASSERT_EQ(whole.Decode(all), all.size() / 2);

  codecs::SongDecoder song(SongBytes("tone-440-3s.ogg"));
  std::vector<std::int16_t> piece(500 * 2);
  ASSERT_TRUE(song.Seek(44100));
  ASSERT_EQ(song.Decode(piece), 500u);
  // Frame 44100 is one second in; 500 frames from there are samples 88200 up to 89200 of the
  // reference.
  EXPECT_EQ(piece, std::vector<std::int16_t>(all.begin() + 44100 * 2, all.begin() + 44600 * 2));
  for (const std::int64_t outside : {std::int64_t{-4}, song.LengthInFrames() + 1}) {
    EXPECT_FALSE(song.Seek(outside));
    ASSERT_EQ(song.Decode(piece), 500u);
    EXPECT_EQ(piece, std::vector<std::int16_t>(all.begin(), all.begin() + 1000)) << outside;
  }
}

TEST(SongDecoder, DamagedBytesAreRefusedWithAReasonOrEndTheSongEarly) {
  std::vector<std::uint8_t> song = SongBytes("tone-880-short.ogg");
  std::vector<std::vector<std::uint8_t>> damaged = {
      {}, std::vector<std::uint8_t>(3000, 0x4F), {song.begin(), song.begin() + 100},
      {song.begin(), song.begin() + static_cast<std::ptrdiff_t>(song.size() / 2)}};
  // Streams the fuzzer found faults of the decoder's clean-up with.
  for (const auto& file : std::filesystem::directory_iterator(test_support::SongPath("damaged"))) {
    damaged.push_back(SongBytes("damaged/" + file.path().filename().string()));
  }
  // Traces 0 to 3 are the inputs built above; from 4 on they are the files of the damaged folder,
  // in whatever order the directory gives them.
  for (std::size_t i = 0; i < damaged.size(); ++i) {
    SCOPED_TRACE(i);
    try {
      const codecs::SongCheck check = codecs::CheckSong(damaged[i]);
      ADD_FAILURE() << "taken whole, " << check.Frames << " frames";
    } catch (const codecs::ESongError& error) {
      EXPECT_THAT(std::string(error.what()), ::testing::Not(::testing::IsEmpty()));
    }
  }
  try {
    // Pins the text for a song cut after 100 bytes. That this input throws at all is demanded by
    // index 2 of the loop above.
    codecs::CheckSong({song.begin(), song.begin() + 100});
  } catch (const codecs::ESongError& error) {
    EXPECT_STREQ(error.what(), "the file ends early (it is cut off)");
  }
}

}  // namespace
