#pragma once
// The largest collection a screensaver can carry. Its container, and the setup program's that
// carries the screensaver whole, keep every size and offset in 32 bits, and the programs read
// them as signed numbers: a packed file stays below 2 GiB (container::kMaxPackedSize).

#include <cstdint>
#include <optional>
#include <vector>

#include "maker/core/carried_pictures.h"

namespace maker {

struct PackedContents {
  std::int64_t ScreensaverImage = 0;             // the bare screensaver's executable image
  std::optional<std::int64_t> SetupImage;        // the bare setup program's, when one is written
  std::vector<std::int64_t> OtherFiles;          // the settings files and bitmaps, by size
  std::vector<std::int64_t> Pictures;            // the carried pictures, by size
};

// The size of the file written: the screensaver, or the setup program that carries it.
std::int64_t PackedSize(const PackedContents& contents);

// How many pictures of the collection's average size fit within the limit.
std::int64_t PicturesThatFit(const PackedContents& contents);

// Raises EMakerError, saying how many photographs of this size fit and how to make them
// smaller, when the output would pass the limit.
void RefuseWhatCannotBeCarried(const PackedContents& contents, const PictureOptions& options);

}  // namespace maker
