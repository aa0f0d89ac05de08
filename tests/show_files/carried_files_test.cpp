// Which carried files are the show's pictures: the same rule for the container's names (the
// maker's listing) and for the unpacked files (the screensaver), which carry "$" in front.

#include <gtest/gtest.h>

#include "show_files/carried_files.h"

namespace {

using show_files::CarriedFile;
using show_files::KindOfCarriedFile;

TEST(CarriedFiles, CarriedAndUnpackedNamesFollowOneRule) {
  const struct {
    const char* Carried;
    CarriedFile Kind;
  } cases[] = {
      {"saver.dat", CarriedFile::Settings},  {"saver.pic", CarriedFile::TransitionList},
      {"tune.wav", CarriedFile::NotAPicture}, {"about.bmp", CarriedFile::NotAPicture},
      {"preview.bmp", CarriedFile::NotAPicture}, {"1.jpg", CarriedFile::Picture},
      {"About.bmp", CarriedFile::Picture},    {"SAVER.DAT", CarriedFile::Picture},
      {"my about.bmp", CarriedFile::Picture}, {"notes", CarriedFile::Picture},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(KindOfCarriedFile(row.Carried, ""), row.Kind) << row.Carried;
    const std::string unpacked = std::string("C:\\TEMP\\") + std::string(show_files::kUnpackedNamePrefix) + row.Carried;
    EXPECT_EQ(KindOfCarriedFile(unpacked, show_files::kUnpackedNamePrefix), row.Kind) << unpacked;
  }
  // Unpacked, a file's name is only the about window's picture with the prefix in front.
  EXPECT_EQ(KindOfCarriedFile("C:\\TEMP\\about.bmp", show_files::kUnpackedNamePrefix), CarriedFile::Picture);
}

}  // namespace
