#pragma once
// Reading every picture before anything is written, and making the bytes the screensaver
// carries: the file itself where it can be carried as it is, a JPEG file otherwise.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "graphics/color.h"

namespace maker {

struct FitSize {
  int Width = 3840;
  int Height = 2160;
};

struct PictureOptions {
  std::optional<FitSize> Fit = FitSize{};  // none: every picture is carried at its own size
  int Quality = 90;
  graphics::Color Background;  // under the transparent parts of PNG pictures
};

struct CarriedPicture {
  std::string SourcePath;
  // Unique among the carried files, in the Windows code page, with an extension the screensaver loads.
  std::string Name;
  std::vector<std::uint8_t> Bytes;  // until a caller that streams them to disk takes them
  std::int64_t Size = 0;            // of the carried bytes
  std::string PackedFrom;           // the file the carried bytes are packed from, once known
  int Width = 0;  // as carried
  int Height = 0;
  bool Reencoded = false;  // written anew as JPEG rather than carried byte for byte
  bool Turned = false;     // a JPEG file turned upright without encoding it anew
  // What the source file says of itself (UTF-8), read before any encoding or turn drops it.
  std::string DateTaken;    // "YYYY:MM:DD HH:MM:SS"; empty when unknown
  std::string Description;  // the photo's own description; empty when none
};

// Called after each picture with how many are done of how many.
using ProgressReport = std::function<void(std::size_t done, std::size_t total)>;

// Called with each picture as soon as its bytes are made (its name is not final yet), with its
// place among the pictures: a caller that writes the bytes away and releases them keeps the
// memory of a collection of thousands to that of one picture.
using PreparedPicture = std::function<void(CarriedPicture& picture, std::size_t index)>;

// Decodes every picture; raises EMakerError naming each one that does not decode, and why.
// reservedNames are the other carried files, which no picture name may take.
std::vector<CarriedPicture> PreparePictures(const std::vector<std::string>& paths, const PictureOptions& options,
                                            const std::vector<std::string>& reservedNames,
                                            const ProgressReport& progress, const PreparedPicture& prepared = {});

}  // namespace maker
