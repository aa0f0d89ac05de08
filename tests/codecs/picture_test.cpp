/*
 * Exercises the picture holder with real files in a scratch folder: loading by extension, refusing
 * bad files, copying and clearing. A small wrapper counts change notices, so the tests can tell a
 * completed change from a refused one. Loads that fail must throw the right error type and text
 * and leave the earlier picture in place. The comparison of a file on disk with bytes read earlier
 * is tested here too, because it shares the error for files that cannot be opened.
 */
#include <cerrno>
#include <cstring>
#include <functional>

#include "common/errors.h"
#include "codecs/picture.h"
#include "codecs/picture_file.h"
#include "tests/support/picture_test_support.h"

namespace {

using namespace picture_test;
using codecs::Picture;

// A holder that counts its change notices.
struct WatchedPicture {
  // The callback keeps the address of this object, so a WatchedPicture must stay where it was
  // made: a copy's picture would go on counting in the original.
  WatchedPicture() {
    picture.OnChange = [this] { ++Notices; };
  }
  Picture picture;
  int Notices = 0;
};

// The size tells which decoder ran: the JPEG fixture is 16 x 16 and the bitmap 3 x 2. The name
// "g.h.bmp" checks that only the part after the last dot counts.
struct DispatchCase {
  const char* Name;     // the file name the fixture is saved under
  const char* Fixture;  // what it holds
  int Width, Height;
};

const DispatchCase kDispatchCases[] = {
    {"a.jpg", "quad.jpg", 16, 16},   {"b.JPG", "quad.jpg", 16, 16},   {"c.jpeg", "quad.jpg", 16, 16},
    {"d.JpEg", "quad.jpg", 16, 16},  {"e.bmp", "rgb24.bmp", 3, 2},   {"f.BMP", "rgb24.bmp", 3, 2},
    {"g.h.bmp", "rgb24.bmp", 3, 2},
};

TEST(Picture, LoadsByExtensionWithoutRegardToCase) {
  ScratchFolder folder;
  for (const auto& dispatch : kDispatchCases) {
    SCOPED_TRACE(dispatch.Name);
    WatchedPicture watched;
    EXPECT_NO_THROW(watched.picture.LoadFromFile(folder.Write(dispatch.Name, Fixture(dispatch.Fixture))));
    EXPECT_TRUE(watched.picture.HasGraphic());
    EXPECT_EQ(watched.picture.Width(), dispatch.Width);
    EXPECT_EQ(watched.picture.Height(), dispatch.Height);
    // A load gives exactly one notice, even though it replaces the graphic and its size together.
    EXPECT_EQ(watched.Notices, 1);
  }
}

TEST(Picture, LoadedBitmapKeepsItsPixels) {
  ScratchFolder folder;
  Picture picture;
  picture.LoadFromFile(folder.Write("six.bmp", Fixture("rgb24.bmp")));
  ASSERT_NE(picture.Graphic(), nullptr);
  EXPECT_TRUE(PixelsAre(*picture.Graphic(), kSixColours));
}

// A file that must be refused, with the message expected.
struct FailureCase {
  const char* Name;  // the file name; the file is not created when contents is null
  std::function<Bytes()> Contents;
  const char* Message;  // the exact text, or its start when startOnly is set
  // Set where only the beginning of the message is fixed and the rest may vary.
  bool StartOnly = false;
};

// Takes the file by value, so the caller's bytes stay unchanged and calls can be nested, as
// huge.bmp does to set the width and then the height.
Bytes WithField(Bytes file, std::size_t offset, std::uint32_t value) {
  Put32(file, offset, value);
  return file;
}

// The extension is judged before the file is touched: x.png holds a valid JPEG picture and is
// still refused, and x.Gif does not exist, yet the complaint is about its extension and not about
// opening it. The message repeats the extension in the case it was written in.
const FailureCase kInvalidFiles[] = {
    {"x.png", [] { return Fixture("quad.jpg"); }, "Unknown picture file extension (.png)"},
    {"x.Gif", nullptr, "Unknown picture file extension (.Gif)"},
    {"noextension", [] { return Fixture("quad.jpg"); }, "Unknown picture file extension ()"},
    {"x.jpg.txt", [] { return Fixture("quad.jpg"); }, "Unknown picture file extension (.txt)"},
    {"truncated.jpg",
     [] {
       Bytes file = Fixture("quad.jpg");
       file.resize(file.size() - 40);
       return file;
     },
     "Invalid JPEG picture: Premature end of JPEG file"},
    {"garbage.jpg", [] { return Bytes(500, 0x5A); }, "Invalid JPEG picture: Not a JPEG file", true},
    {"bitmap.jpg", [] { return Fixture("rgb24.bmp"); }, "Invalid JPEG picture: Not a JPEG file", true},
    {"photo.bmp", [] { return Fixture("quad.jpg"); }, "Invalid bitmap file: the file does not start with a bitmap header"},
    {"offset.bmp", [] { return WithField(SixColourBmp(), kPixelOffsetField, 1000); },
     "Invalid bitmap file: the pixel data offset 1000 lies past the end of the file (78 bytes)"},
    {"huge.bmp", [] { return WithField(WithField(SixColourBmp(), kWidthField, 100), kHeightField, 20000); },
     "Picture too large (100 x 20000 pixels; the limit is 16384 on a side)"},
    {"zero.bmp", [] { return WithField(SixColourBmp(), kWidthField, 0); },
     "Invalid bitmap file: the picture has no pixels (0 x 2)"},
};

TEST(Picture, RefusesUnknownAndInvalidFilesAndKeepsItsPicture) {
  ScratchFolder folder;
  const std::string good = folder.Write("good.bmp", Fixture("rgb24.bmp"));
  for (const auto& failure : kInvalidFiles) {
    SCOPED_TRACE(failure.Name);
    WatchedPicture watched;
    watched.picture.LoadFromFile(good);
    // Without contents only the path is formed and no file is created.
    const std::string path = failure.Contents ? folder.Write(failure.Name, failure.Contents()) : folder / failure.Name;
    try {
      watched.picture.LoadFromFile(path);
      // Records the failure without leaving the test, so the checks below and the remaining files
      // still run.
      ADD_FAILURE() << "no error";
    } catch (const saver::EInvalidGraphic& error) {
      if (failure.StartOnly) {
        EXPECT_THAT(error.what(), testing::StartsWith(failure.Message));
      } else {
        EXPECT_STREQ(error.what(), failure.Message);
      }
    }
    EXPECT_EQ(watched.Notices, 1) << "only the good load is announced";
    // The 3 x 2 picture loaded first is still there, so a refused file does not leave the holder
    // empty or half changed.
    EXPECT_EQ(watched.picture.Width(), 3);
  }
}

TEST(Picture, MissingFileNamesThePathAndTheReason) {
  ScratchFolder folder;
  // The extension is a known one, in capitals, so the load gets past that check and fails on
  // opening the file.
  const std::string path = folder / "missing.JPG";
  Picture picture;
  try {
    picture.LoadFromFile(path);
    FAIL() << "no error";
  } catch (const saver::EFOpenError& error) {
    EXPECT_EQ(std::string(error.what()), "Cannot open file \"" + path + "\". " + std::strerror(ENOENT));
  }
  EXPECT_FALSE(picture.HasGraphic());
}

// The comparison that tells whether a file still holds what was read from it reads in pieces:
// a difference anywhere, in a later piece, or in the length counts, and a file that cannot be
// opened fails as reading it whole does.
TEST(PictureFileHolds, EveryByteAndTheLengthCount) {
  ScratchFolder folder;
  Bytes read(200'000);
  // The second term keeps distant parts of the data different. With i * 7 alone, bytes 0 and 65536
  // would both be 0; i / 251 adds 261 to the latter, which makes it 5. Comparing a piece with the
  // wrong part of the data would therefore show.
  for (std::size_t i = 0; i < read.size(); ++i) read[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
  const struct {
    const char* Name;
    void (*Change)(Bytes& file);
    bool Holds;
  } cases[] = {
      {"the same bytes", [](Bytes&) {}, true},
      {"one byte in the first piece", [](Bytes& file) { file[3] ^= 1; }, false},
      {"one byte in the last piece", [](Bytes& file) { file[file.size() - 1] ^= 0x80; }, false},
      {"one byte longer", [](Bytes& file) { file.push_back(0); }, false},
      {"one byte shorter", [](Bytes& file) { file.pop_back(); }, false},
      {"empty", [](Bytes& file) { file.clear(); }, false},
  };
  // In the case one byte longer, the first 200000 bytes all match, so the comparison must also
  // notice that the file goes on.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Bytes now = read;
    c.Change(now);
    EXPECT_EQ(codecs::PictureFileHolds(folder.Write("a.jpg", now), read), c.Holds);
  }
  const std::string missing = folder / "missing.jpg";
  try {
    codecs::PictureFileHolds(missing, read);
    FAIL() << "no error";
  } catch (const saver::EFOpenError& error) {
    EXPECT_EQ(std::string(error.what()), "Cannot open file \"" + missing + "\". " + std::strerror(ENOENT));
  }
}

TEST(Picture, AssignCopiesAndEveryChangeIsAnnounced) {
  ScratchFolder folder;
  WatchedPicture source;
  source.picture.LoadFromFile(folder.Write("six.bmp", Fixture("rgb24.bmp")));

  WatchedPicture target;
  // The copy counts as one change for the target; the source's own count is checked after its
  // Clear below, and 2 there means that Assign did not notify the source.
  target.picture.Assign(source.picture);
  EXPECT_EQ(target.Notices, 1);
  ASSERT_TRUE(target.picture.HasGraphic());
  EXPECT_NE(target.picture.Graphic(), source.picture.Graphic()) << "a copy, not a shared graphic";

  source.picture.Clear();
  EXPECT_EQ(source.Notices, 2);
  EXPECT_FALSE(source.picture.HasGraphic());
  EXPECT_TRUE(source.picture.Empty());
  EXPECT_TRUE(PixelsAre(*target.picture.Graphic(), kSixColours)) << "the copy outlives the original";

  // Assigning from an empty holder is a change like any other: the target drops its graphic,
  // reports width 0 and gives a notice.
  target.picture.Assign(source.picture);  // copying an empty holder empties
  EXPECT_EQ(target.Notices, 2);
  EXPECT_FALSE(target.picture.HasGraphic());
  EXPECT_EQ(target.picture.Width(), 0);

  target.picture.SetGraphic(graphics::Bitmap(5, 4));
  EXPECT_EQ(target.Notices, 3);
  EXPECT_EQ(target.picture.Height(), 4);

  // Self-assignment must neither lose the 5 x 4 graphic nor give a notice, so the count stays at
  // 3.
  target.picture.Assign(target.picture);  // assigning to itself changes nothing
  EXPECT_EQ(target.Notices, 3);
  EXPECT_EQ(target.picture.Width(), 5);
}

// OnChange is left unset here; setting and clearing a graphic must work without a callback to
// call.
TEST(Picture, NoticeIsOptional) {
  Picture picture;
  picture.SetGraphic(graphics::Bitmap(2, 2));
  picture.Clear();
  EXPECT_FALSE(picture.HasGraphic());
}

}  // namespace
