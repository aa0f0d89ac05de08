#pragma once
// The per-picture settings file of --list: one line a picture, "PICTURE | STYLE | STEP | HOLD",
// and under it, where the picture has a caption, a line "#: CAPTION". A list reader that knows
// no captions takes that line for a note and skips it.

#include <optional>
#include <string>
#include <vector>

#include "maker/core/saver_settings.h"

namespace maker {

struct PictureListLine {
  int LineNumber = 0;
  std::string Picture;  // as written: a file name or a path
  std::optional<std::string> Style;  // stored spelling
  std::optional<int> Step;
  std::optional<int> Hold;
  std::optional<std::string> Caption;  // as typed (UTF-8), trimmed; an empty one clears it
};

// The line that gives the caption of the picture on the line before it.
inline constexpr std::string_view kCaptionLineStart = "#:";

// Raises EMakerError naming the file and line of the first fault.
std::vector<PictureListLine> ParsePictureList(const std::string& text, const std::string& fileName);

// One record per picture: the defaults, overridden by the list's line for that picture, which
// names it by the path given, by its file name, or by its path from the folder of the list file
// (fileName). A line naming none of them raises EMakerError.
std::vector<PictureRecord> ApplyPictureList(const std::vector<PictureListLine>& lines, const std::string& fileName,
                                            const std::vector<std::string>& picturePaths,
                                            const PictureRecord& defaults);

}  // namespace maker
