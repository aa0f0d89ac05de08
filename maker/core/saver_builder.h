#pragma once
// Building a screensaver and its setup program from pictures and settings.

#include <cstdint>
#include <string>
#include <vector>

#include "maker/core/carried_pictures.h"
#include "maker/core/build_request.h"
#include "maker/core/output_names.h"
#include "maker/core/song_files.h"

namespace maker {

struct BuildSummary {
  std::string Output;            // the file written
  std::string ScreensaverName;   // the carried TITLE.scr, in the Windows code page
  std::vector<std::string> CarriedNames;  // the screensaver's entries in order
  std::vector<CarriedPicture> Pictures;   // bytes released; names, sizes and sources kept
  std::vector<PictureRecord> Records;
  std::vector<CarriedSong> Songs;  // bytes released; sources, names and lengths kept
  std::vector<std::string> Notes;  // skipped files, warnings of the packing
  std::int64_t OutputSize = 0;
};

// Reads and checks everything, then writes the output through a temporary file that is renamed
// at the end: a failure leaves no output behind. Raises EMakerError or the container's errors.
BuildSummary BuildScreensaver(const BuildRequest& request, const ProgressReport& progress);

}  // namespace maker
