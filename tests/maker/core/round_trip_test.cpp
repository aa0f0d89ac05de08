// A screensaver built from a few small pictures, read back with the programs' own reader.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <vector>

#include "container/reader.h"
#include "codecs/jpeg_decoder.h"
#include "codecs/song_decoder.h"
#include "tests/maker/core/maker_fixture.h"
#include "tests/support/exif_block.h"
#include "maker/core/maker_error.h"
#include "maker/core/maker_options.h"
#include "maker/core/saver_builder.h"
#include "maker/core/saver_listing.h"
#include "show_files/show_fields.h"
#include "show_files/text_lines.h"
#include "tests/support/test_songs.h"

namespace {

using namespace maker_test;

// Builds complete screensavers from small generated pictures by way of the command line parser and
// BuildScreensaver, then takes the results apart with the container reader and compares entry
// names, order and bytes. UnpackWithReader yields the entries and ProgramImage the bytes in front
// of them. A setup program goes through both twice, because the screensaver is itself an entry of
// the setup and has to be unpacked before it can be opened. Stored texts are expected as
// Windows-1252 bytes, while the listing is expected in UTF-8.
struct Unpacked {
  // Container order, which the map loses. A name stored twice would show twice here but keep only
  // its last bytes in the map.
  std::vector<std::string> Names;
  std::map<std::string, std::string> Bytes;
};

// What the screensaver's start does: every entry of the container into a folder.
Unpacked UnpackWithReader(const std::string& path, const std::string& folder) {
  Unpacked unpacked;
  auto container = container::ReadContainerTrailer(path);
  EXPECT_TRUE(container.has_value()) << path;
  // EXPECT_TRUE does not end the function, and ASSERT_TRUE cannot be used in one that returns a
  // value, so a file without a container leaves here with no entries.
  if (!container) return unpacked;
  fs::create_directories(folder);
  for (int i = 0; i < container->EntryCount; ++i) {
    // Nothing seeks between entries: the data follows its header, so it has to be copied in full
    // before the next header can be read.
    const container::EntryHeader header = container::ReadEntryHeader(container->File);
    const std::string target = folder + "/" + header.Name;
    container::CopyEntryData(container->File, header.DataSize, target);
    unpacked.Names.push_back(header.Name);
    unpacked.Bytes[header.Name] = ReadBytes(target);
  }
  container->File.Close();
  return unpacked;
}

// The bytes in front of the first entry. The offset comes from the file at path but is applied to
// packed, so both must be the same file's content. Without a container the result is empty and the
// comparison fails.
std::string ProgramImage(const std::string& packed, const std::string& path) {
  const auto container = container::ReadContainerTrailer(path);
  return packed.substr(0, container ? container->FirstEntryOffset : 0);
}

class RoundTrip : public MakerFolder {};

TEST_F(RoundTrip, SetupProgramCarriesTheScreensaverWithSettingsAndPicturesInOrder) {
  // Folder order is natural (2 before 10); a PNG and a large JPEG become fitted JPEG files,
  // ".jpeg" keeps its bytes under ".jpg", and a name taken twice gets a number.
  SaveJpeg(Photo("garden10.jpg"), Filled(200, 100, {0, 200, 0}));  // beyond the fit
  SaveJpeg(Photo("garden2.jpeg"), Filled(40, 30, {200, 0, 0}));
  codecs::SavePngFile(Filled(20, 20, {0, 0, 200}), Photo("pond.png"));
  codecs::SaveBmpFile(Filled(16, 8, {9, 9, 9}), In("Straße.bmp"));
  codecs::SaveBmpFile(Filled(8, 8, {1, 2, 3}), In("About.bmp"));  // the about window's name is taken
  codecs::SaveBmpFile(Filled(8, 8, {5, 5, 5}), In("banner.bmp"));
  // An empty or absent field falls back to the command line: pond.png has no hold and takes 4,
  // garden10.jpg has no style or step and takes Random and 30. The line ends are mixed, and the
  // style is in lower case although it is stored as "Fade".
  WriteBytes(In("list.txt"), "# picture | style | step | hold\r\npond.png | fade | 5\ngarden10.jpg | | | 7\n");

  maker::BuildRequest options =
      maker::ParseMakerCommandLine({"build", (FFolder / "photos").string(), In("Straße.bmp"), In("About.bmp"),
                                    "--title", "Gärten: Frühling?", "--out", In("out/Setup.exe"), "--style", "Random",
                                    "--step", "30", "--hold", "4", "--list", In("list.txt"), "--link-caption",
                                    "Our garden", "--link-target", "https://example.org/garden", "--link-colors",
                                    "#FF0000,navy", "--background", "#102030", "--resolution", "800x600",
                                    "--no-fine-stretch", "--motion", "lively", "--about", In("banner.bmp"), "--fit", "64x48",
                                    "--setup-program", In("Setup.exe"), "--screensaver-program", In("Saver.scr"),
                                    "--music", test_support::SongPath("tone.wav"), "--music",
                                    test_support::SongPath("tone-880-short.ogg"), "--volume", "60"},
                                   "")
          .Build;
  const maker::BuildSummary summary = maker::BuildScreensaver(options, nullptr);
  // Text and names are kept in the Windows code page.
  EXPECT_EQ(summary.ScreensaverName, "G\xe4rten_ Fr\xfchling_.scr");
  EXPECT_EQ(OutputFiles(), std::vector<std::string>{"Setup.exe"}) << "no temporary file is left beside the output";

  const std::string setupPath = In("out/Setup.exe");
  EXPECT_EQ(ProgramImage(ReadBytes(setupPath), setupPath), "bare setup program");
  const Unpacked setup = UnpackWithReader(setupPath, In("system"));
  // The next step opens the unpacked file by this name, so a wrong name has to stop the test here.
  ASSERT_EQ(setup.Names, std::vector<std::string>{"G\xe4rten_ Fr\xfchling_.scr"});

  const std::string saverPath = In("system/G\xe4rten_ Fr\xfchling_.scr");
  EXPECT_EQ(ProgramImage(ReadBytes(saverPath), saverPath), "bare screensaver program");
  const Unpacked saver = UnpackWithReader(saverPath, In("temp"));
  // The data files and the about picture come first, then the songs, then the pictures in show
  // order. About.bmp clashes with about.bmp although the case differs. The literal is split after
  // \xdf because the following e would be read as another hex digit.
  EXPECT_EQ(saver.Names, (std::vector<std::string>{"saver.dat", "saver.pic", "about.bmp", "song-001.ogg.wav",
                                                   "song-002.ogg.wav", "garden2.jpg",
                                                   "garden10.jpg", "pond.jpg", "Stra\xdf" "e.bmp", "About-2.bmp"}));
  // Colours are stored as decimal numbers with red in the lowest byte: #102030 becomes 0x302010,
  // which is 3153936, #FF0000 becomes 255 and navy becomes 0x800000, which is 8388608. The title
  // keeps its colon and question mark here; only the file name replaces them with underscores.
  EXPECT_EQ(saver.Bytes.at("saver.dat"),
            "1\r\n800\r\n600\r\n1\r\n0\r\n3153936\r\nG\xe4rten: Fr\xfchling?\r\nOur garden\r\n"
            "https://example.org/garden\r\n255\r\n8388608\r\n0\r\n1\r\n2\r\n1\r\n1\r\n3\r\n1\r\n1\r\n60\r\n");
  // A WAV song is encoded as Ogg Vorbis; an Ogg Vorbis one is carried as it is.
  const std::string& encoded = saver.Bytes.at("song-001.ogg.wav");
  const codecs::SongCheck song = codecs::CheckSong(std::vector<std::uint8_t>(encoded.begin(), encoded.end()));
  EXPECT_EQ(song.SampleRate, 22050);
  EXPECT_NEAR(song.Seconds(), 0.5, 0.01);
  EXPECT_EQ(saver.Bytes.at("song-002.ogg.wav"), ReadBytes(test_support::SongPath("tone-880-short.ogg")));
  // A record is five lines: step, hold, style, caption and date taken, where a single space stands
  // for an absent caption or date. Records follow the order of the picture entries, so the second
  // is garden10.jpg and the third pond.jpg.
  const std::string randomRecord = "30\r\n4\r\nRandom\r\n \r\n \r\n";
  EXPECT_EQ(saver.Bytes.at("saver.pic"), randomRecord + "30\r\n7\r\nRandom\r\n \r\n \r\n" +
                                             "5\r\n4\r\nFade\r\n \r\n \r\n" + randomRecord + randomRecord);

  EXPECT_EQ(saver.Bytes.at("about.bmp"), ReadBytes(In("banner.bmp")));
  // At 40 by 30 the picture already lies within the 64 by 48 fit, so it must not be encoded again.
  EXPECT_EQ(saver.Bytes.at("garden2.jpg"), ReadBytes(Photo("garden2.jpeg")));
  EXPECT_EQ(saver.Bytes.at("Stra\xdf" "e.bmp"), ReadBytes(In("Straße.bmp")));
  const std::string& scaled = saver.Bytes.at("garden10.jpg");
  const graphics::Bitmap fitted =
      codecs::DecodeJpeg(std::span(reinterpret_cast<const std::uint8_t*>(scaled.data()), scaled.size()));
  // The tighter side decides the scale: 64/200 is 0.32 and 48/100 is 0.48, so 200 by 100 becomes
  // 64 by 32 and keeps its proportions.
  EXPECT_EQ(fitted.Width(), 64);
  EXPECT_EQ(fitted.Height(), 32);
  const graphics::Color middle = fitted.Pixel(32, 16);
  // JPEG is lossy, so the colour is only compared within a few steps.
  EXPECT_NEAR(middle.Green, 200, 4);
  EXPECT_NEAR(middle.Red, 0, 4);
}

// With --scr-only the output is the screensaver itself, so one unpacking is enough. No song or
// about picture is given, and no entry may appear for them.
TEST_F(RoundTrip, ScreensaverAloneWithTheDefaultSettings) {
  SaveJpeg(Photo("a.jpg"), Filled(10, 10, {1, 1, 1}));
  maker::BuildRequest options = maker::ParseMakerCommandLine(
                                    {"build", Photo("a.jpg"), "--title", "Plain", "--scr-only", "--out",
                                     In("out/Plain.scr"), "--screensaver-program", In("Saver.scr")},
                                    "")
                                    .Build;
  maker::BuildScreensaver(options, nullptr);
  const Unpacked saver = UnpackWithReader(In("out/Plain.scr"), In("temp"));
  EXPECT_EQ(saver.Names, (std::vector<std::string>{"saver.dat", "saver.pic", "a.jpg"}));
  EXPECT_EQ(saver.Bytes.at("saver.dat"),
            "0\r\n1024\r\n768\r\n1\r\n1\r\n0\r\nPlain\r\n\r\n\r\n16777215\r\n0\r\n0\r\n1\r\n1\r\n1\r\n1\r\n3\r\n1\r\n0\r\n100\r\n");
  EXPECT_EQ(saver.Bytes.at("saver.pic"), "22\r\n2\r\nAppear and Contract to middle\r\n \r\n \r\n");
}

// Each record carries its photo's date taken and caption in the code page: the typed one from the
// list, else the photo's own description, also through the lossless turn and the scaling, which
// drop the photo's EXIF block.
TEST_F(RoundTrip, RecordsCarryTheDateTakenAndTheCaption) {
  using namespace test_support;
  SaveJpeg(Photo("a.jpg"), Filled(10, 10, {1, 1, 1}));
  const std::string plain = ReadBytes(Photo("a.jpg"));
  const std::vector<std::uint8_t> jpeg(plain.begin(), plain.end());
  // Starts from the same plain JPEG at each call, so the photos differ only in their tags. The
  // description and orientation go into the image list, the date taken into the EXIF list.
  auto withExif = [&](std::vector<ExifTag> image, std::vector<ExifTag> exif) {
    const std::vector<std::uint8_t> file = WithApp1Blocks(jpeg, {ExifBlock(ExifTiff(image, exif, false))});
    return std::string(file.begin(), file.end());
  };
  // The cup sign has no place in the code page. In a photo's own description it is stored as a
  // question mark and the build goes on, unlike a typed caption.
  WriteBytes(Photo("b-described.jpg"), withExif({AsciiTag(0x010E, "Caf\xC3\xA9 \xE2\x98\x95 by the sea"),
                                                 {0x0112, 3, {6, 0}}},  // stored on its side: turned
                                                {AsciiTag(0x9003, "2019:08:01 10:11:12")}));
  WriteBytes(Photo("c-typed.jpg"), withExif({AsciiTag(0x010E, "Own text")}, {}));
  // The "#:" line gives the caption of the picture named above it. The blanks around it are
  // dropped, and the bar is part of the text rather than a field separator.
  WriteBytes(In("list.txt"), "c-typed.jpg\n#:  Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln | ok \n");
  maker::BuildRequest options = maker::ParseMakerCommandLine(
                                    {"build", Photo("a.jpg"), Photo("b-described.jpg"), Photo("c-typed.jpg"),
                                     "--title", "Dated", "--scr-only", "--out", In("out/Dated.scr"), "--list",
                                     In("list.txt"), "--captions", "caption", "--screensaver-program",
                                     In("Saver.scr")},
                                    "")
                                    .Build;
  maker::BuildScreensaver(options, nullptr);
  const Unpacked saver = UnpackWithReader(In("out/Dated.scr"), In("temp"));
  // The field constants count lines from 1 and the vector from 0, hence the subtraction. A file
  // with too few lines makes at() throw.
  const std::vector<std::string> settings = show_files::SplitLines(saver.Bytes.at("saver.dat"));
  EXPECT_EQ(settings.at(show_files::saver_dat::Captions.Line - 1), "2") << "the captions";
  EXPECT_EQ(settings.at(show_files::saver_dat::Keys.Line - 1), "1") << "a new screensaver's keys";
  const std::string style = "22\r\n2\r\nAppear and Contract to middle\r\n";
  EXPECT_EQ(saver.Bytes.at("saver.pic"), style + " \r\n \r\n" +                                     //
                                             style + "Caf\xE9 ? by the sea\r\n2019:08:01 10:11:12\r\n" +  //
                                             style + "Gr\xFC\xDF" "e aus K\xF6ln | ok\r\n \r\n");

  // The listing shows them under each record, in this machine's text.
  std::ostringstream listing;
  maker::ListCarriedFiles(In("out/Dated.scr"), listing);
  // The accented letters come back as UTF-8, but the question mark stays, since the cup was
  // already lost when the record was stored.
  for (const char* expected : {"taken 2019:08:01 10:11:12; caption \"Caf\xC3\xA9 ? by the sea\"",
                               "caption \"Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln | ok\"",
                               "Captions          \"2\"  (caption)"}) {
    EXPECT_NE(listing.str().find(expected), std::string::npos) << expected << " in\n" << listing.str();
  }

  // A typed caption the code page cannot hold is the user's to change, and says so.
  WriteBytes(In("list.txt"), "c-typed.jpg\n#: \xE2\x98\x95\n");
  // Caught by hand rather than with EXPECT_THROW, because the message must name the caption as the
  // cause.
  try {
    maker::BuildScreensaver(options, nullptr);
    ADD_FAILURE() << "built with a caption the code page lacks";
  } catch (const maker::EMakerError& error) {
    EXPECT_NE(std::string(error.what()).find("caption"), std::string::npos) << error.what();
  }
}

}  // namespace
