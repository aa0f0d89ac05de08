// Runs the built frame renderer as a user would: files it writes, and what it refuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "codecs/bmp_format.h"
#include "codecs/picture_file.h"
#include "tests/support/filled_bitmap.h"
#include "tests/support/program_run.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

using Outcome = test_support::ProgramRun;

// The arguments are appended as one string with no quoting added, so a caller has to pass them
// already separated by spaces.
Outcome RunRenderer(const std::string& arguments) {
  return test_support::RunCommandLine(std::string(TRANSITION_RENDER_PATH) + " " + arguments);
}

// Directory iteration has no specified order, so the names are sorted to let tests compare them
// with a fixed list.
std::vector<std::string> FileNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class TransitionRenderCli : public testing::Test {
 protected:
  // The two pictures differ in both size and colour, so a test can tell which one gave a frame its
  // size and which one gave a pixel. The third file exists but holds no picture, which separates a
  // decoding failure from a missing file.
  void SetUp() override {
    SavePicture("old.bmp", 30, 20, {250, 0, 0});
    SavePicture("new.bmp", 48, 36, {0, 0, 250});
    std::ofstream(FFolder / "broken.jpg") << "not a picture";
  }

  void SavePicture(const std::string& name, int width, int height, graphics::Color colour) {
    codecs::SaveBmpFile(test_support::Filled(width, height, colour), (FFolder / name).string());
  }
  std::string In(const std::string& name) const { return (FFolder / name).string(); }
  std::string Pictures() const { return "--old " + In("old.bmp") + " --new " + In("new.bmp"); }

  // Members are initialised in the order they are declared, so the scratch folder must stay above
  // the path taken from it.
  test_support::ScratchFolder FScratch{"transition-render"};
  fs::path FFolder = FScratch.Path();
};

TEST_F(TransitionRenderCli, WritesOneWholeBmpPerStyleAndProgress) {
  // Two styles times two progress values give four files, each named with the style and the
  // progress padded to three digits.
  const Outcome outcome = RunRenderer(Pictures() + " --style 14,118 --progress 0,50 --out-dir " + In("frames"));
  ASSERT_EQ(outcome.ExitCode, 0) << outcome.Output;
  EXPECT_EQ(FileNames(FFolder / "frames"),
            (std::vector<std::string>{"014-000.bmp", "014-050.bmp", "118-000.bmp", "118-050.bmp"}));
  const std::vector<std::uint8_t> file = codecs::ReadPictureFile(In("frames/118-050.bmp"));
  // Guards the index below: byte 28 is the low byte of the bit count in a BMP header, 14 bytes
  // into the info header that follows the 14-byte file header.
  ASSERT_GT(file.size(), 30u);
  EXPECT_EQ(file[28], 24) << "bits per pixel";
  const graphics::Bitmap frame = codecs::DecodeBmp(file);
  EXPECT_EQ(frame.Width(), 48);
  EXPECT_EQ(frame.Height(), 36);
  // The old picture is just 30 x 20, so finding its colour in the last pixel of a 48 x 36 frame
  // shows that it was stretched over the whole frame.
  EXPECT_EQ(codecs::DecodeBmp(codecs::ReadPictureFile(In("frames/014-000.bmp"))).Pixel(47, 35),
            (graphics::Color{250, 0, 0}));
}

TEST_F(TransitionRenderCli, WritesAContactSheetAsPng) {
  const Outcome outcome = RunRenderer(Pictures() + " --style 127,0,5 --sheet " + In("sheet.png"));
  ASSERT_EQ(outcome.ExitCode, 0) << outcome.Output;
  std::ifstream sheet(In("sheet.png"), std::ios::binary);
  // Reads the raw bytes; the stream is opened as binary so that the line-ending bytes inside the
  // PNG signature are not translated.
  const std::string start(std::istreambuf_iterator<char>(sheet), {});
  ASSERT_GE(start.size(), 8u);
  EXPECT_EQ(start.substr(0, 8), "\x89PNG\r\n\x1a\n");
  // Four is the three files from SetUp plus the sheet itself.
  EXPECT_EQ(FileNames(FFolder).size(), 4u) << "no temporary file is left behind";
}

TEST_F(TransitionRenderCli, HelpPrintsTheUsageAndSoDoesAnEmptyCommandLineAsAnError) {
  const Outcome help = RunRenderer("--help");
  EXPECT_EQ(help.ExitCode, 0);
  EXPECT_NE(help.Output.find("Usage: transition-render --old OLD --new NEW"), std::string::npos);
  const Outcome empty = RunRenderer("");
  EXPECT_EQ(empty.ExitCode, 2);
  EXPECT_NE(empty.Output.find("Usage: transition-render"), std::string::npos);
}

struct Refusal {
  const char* Arguments;  // after the pictures; {dir} is the test's folder
  int ExitCode;
  const char* Message;
};

TEST_F(TransitionRenderCli, RefusesBadInputWithoutWritingAnything) {
  const Refusal refusals[] = {
      {"--style 3,200 --out-dir {dir}/frames", 2, "style 200 is out of range 0..127"},
      {"--progress 50,101 --out-dir {dir}/frames", 2, "progress 101 is out of range 0..100"},
      {"--out-dir {dir}/frames --old {dir}/missing.bmp", 2, "--old is given more than once"},
      {"--sheet {dir}/no/such/folder/sheet.png", 2, "does not exist"},
  };
  for (const Refusal& refusal : refusals) {
    std::string arguments = refusal.Arguments;
    // Each pass replaces the first remaining five-character {dir}, so the row that uses it twice
    // takes two passes. The loop ends because the folder's own path does not contain that text.
    for (std::size_t at; (at = arguments.find("{dir}")) != std::string::npos;) arguments.replace(at, 5, FFolder.string());
    const Outcome outcome = RunRenderer(Pictures() + " " + arguments);
    EXPECT_EQ(outcome.ExitCode, refusal.ExitCode) << arguments << "\n" << outcome.Output;
    EXPECT_NE(outcome.Output.find(refusal.Message), std::string::npos) << outcome.Output;
    // The first row lists the valid style 3 before 200, so a folder here would mean that output
    // began before the whole list was checked.
    EXPECT_FALSE(fs::exists(FFolder / "frames")) << arguments;
  }
}

TEST_F(TransitionRenderCli, RefusesPicturesItCannotRead) {
  struct Case {
    // Owns its text because the arguments are joined at run time from the fixture's folder; a
    // plain pointer would outlive the temporary string.
    std::string Arguments;
    const char* Message;
  };
  const Case cases[] = {
      {"--old " + In("missing.bmp") + " --new " + In("new.bmp"), "Cannot read the old picture: Cannot open file"},
      {"--old " + In("old.bmp") + " --new " + In("broken.jpg"), "Cannot read the new picture"},
      {"--old " + In("old.bmp") + " --new " + In("old.gif"), "Cannot read the new picture"},
  };
  for (const Case& item : cases) {
    const Outcome outcome = RunRenderer(item.Arguments + " --out-dir " + In("frames"));
    // Unreadable pictures exit with 1, whereas refused options exit with 2. The output folder must
    // still be absent, so both pictures have to be read before it is created.
    EXPECT_EQ(outcome.ExitCode, 1) << outcome.Output;
    EXPECT_NE(outcome.Output.find(item.Message), std::string::npos) << outcome.Output;
    EXPECT_FALSE(fs::exists(FFolder / "frames"));
  }
}

}  // namespace
