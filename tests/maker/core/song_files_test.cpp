// The songs of a build: each form the maker takes comes out as the show's Ogg Vorbis, and a song
// it cannot take stops the build with the file's name and the reason, writing nothing.

#include "maker/core/song_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codecs/song_decoder.h"
#include "maker/core/maker_error.h"
#include "maker/core/maker_options.h"
#include "maker/core/saver_builder.h"
#include "tests/maker/core/maker_fixture.h"
#include "tests/support/library_leaks.h"
#include "tests/support/test_songs.h"

namespace {

using namespace maker_test;
using ::testing::AllOf;
using ::testing::HasSubstr;
using test_support::SongPath;

// Runs songs through the maker in two ways: PrepareSongs has to turn the supported forms into Ogg
// Vorbis that CheckSong can read back, and both SongLength and BuildScreensaver have to refuse a
// bad song with its path and the reason. The bad files are made in the fixture's folder, mostly by
// cutting or renaming good ones.
class SongFiles : public MakerFolder {};

TEST_F(SongFiles, EveryFormIsCarriedAsOggVorbisTheShowPlaysWithItsLength) {
  const std::vector<std::string> songs = {SongPath("tone.wav"), SongPath("tone.flac"), SongPath("tone.mp3"),
                                          SongPath("tone-880-short.ogg")};
  const std::vector<maker::CarriedSong> carried = maker::PrepareSongs(songs);
  // The loop indexes carried by the position in songs, so a differing count has to stop the test
  // first.
  ASSERT_EQ(carried.size(), songs.size());
  for (std::size_t i = 0; i < songs.size(); ++i) {
    SCOPED_TRACE(songs[i]);
    EXPECT_EQ(carried[i].Name, "song-00" + std::to_string(i + 1) + ".ogg.wav");
    const codecs::SongCheck check = codecs::CheckSong(carried[i].Bytes);
    // Encoding keeps the source's sample rate: the first three songs are 22050 Hz, and the Ogg
    // Vorbis one stays at its own 44100.
    EXPECT_EQ(check.SampleRate, i < 3 ? 22050 : 44100);
    // An MP3 decoder adds its own silence at the start.
    EXPECT_NEAR(carried[i].Seconds, 0.5, 0.06);
    EXPECT_NEAR(maker::SongLength(songs[i]), 0.5, 0.06);
  }
  EXPECT_EQ(maker::LengthText(187.4), "3:07");
  // Rounding comes before the split into minutes: 59.6 becomes 60 seconds and so 1:00, where
  // splitting first would give 0:60.
  EXPECT_EQ(maker::LengthText(59.6), "1:00");
}

TEST_F(SongFiles, ADamagedOrUnsupportedSongIsRefusedWithItsNameAndReasonAndNothingIsWritten) {
  const std::vector<std::uint8_t> ogg = test_support::SongBytes("tone-880-short.ogg");
  const std::vector<std::uint8_t> wav = test_support::SongBytes("tone.wav");
  WriteBytes(In("garbage.mp3"), std::string(4000, '\x17'));
  WriteBytes(In("cut.ogg"), std::string(ogg.begin(), ogg.begin() + 200));
  // Thirty bytes end before any sound data, so only part of the header is left.
  WriteBytes(In("header.wav"), std::string(wav.begin(), wav.begin() + 30));
  WriteBytes(In("empty.flac"), "");
  // The bytes are a good WAV file, so it is the file name's ending that gets this one refused.
  WriteBytes(In("song.aiff"), std::string(wav.begin(), wav.end()));
  WriteBytes(In("notes.txt"), "la la la");
  const struct {
    std::string File;
    std::string Reason;
  } cases[] = {
      {In("garbage.mp3"), "cannot be read: "},
      {In("cut.ogg"), "cannot be read: "},
      {In("header.wav"), "cannot be read: "},
      {In("empty.flac"), "cannot be read: "},
      {In("song.aiff"), "is not a song the maker takes"},
      {In("notes.txt"), "is not a song the maker takes"},
      {In("missing.mp3"), "cannot be opened"},
  };
  SaveJpeg(Photo("a.jpg"), Filled(10, 10, {1, 1, 1}));
  for (const auto& row : cases) {
    SCOPED_TRACE(row.File);
    try {
      maker::SongLength(row.File);
      ADD_FAILURE() << "its length was read";
    } catch (const maker::EMakerError& error) {
      EXPECT_THAT(error.what(), AllOf(HasSubstr(row.File), HasSubstr(row.Reason)));
    }
    // Parsed outside the try block, so a bad song must pass the parser and be refused by the
    // build. The good song comes first, so the build has to leave no output even when an earlier
    // song was fine.
    maker::BuildRequest request =
        maker::ParseMakerCommandLine({"build", Photo("a.jpg"), "--title", "Tune", "--scr-only", "--out",
                                      In("out/Tune.scr"), "--screensaver-program", In("Saver.scr"), "--music",
                                      SongPath("tone.wav"), "--music", row.File},
                                     "")
            .Build;
    try {
      maker::BuildScreensaver(request, nullptr);
      ADD_FAILURE() << "the build went ahead";
    } catch (const maker::EMakerError& error) {
      EXPECT_THAT(error.what(), AllOf(HasSubstr(row.File), HasSubstr(row.Reason)));
    }
    // Checked after each row, so a leftover is reported next to the song that caused it.
    EXPECT_TRUE(OutputFiles().empty());
  }
}

}  // namespace
