#pragma once
// The picture formats, one row an extension: which format the extension names, whether the
// screensaver itself shows it (the show reads JPEG and BMP only; the maker carries every other
// photo as JPEG), and whether this build reads it at all (every build reads every row today; a
// row a build cannot read is offered nowhere). Every reader of picture files takes its
// extensions from here, and the texts that tell the user which files are pictures are made
// from it.

#include <functional>
#include <string>
#include <string_view>

namespace codecs {

enum class PictureFormat { Jpeg, Bmp, Png, Heif, Webp };

struct PictureFormatRow {
  std::string_view Extension;  // lower case, with the dot
  PictureFormat Format;
  std::string_view FormatName;  // as the user's texts name it
  bool ShownByScreensaver;
  bool ReadByThisBuild;
};

inline constexpr PictureFormatRow kPictureFormats[] = {
    {".jpg", PictureFormat::Jpeg, "JPEG", true, true},
    {".jpeg", PictureFormat::Jpeg, "JPEG", true, true},
    {".bmp", PictureFormat::Bmp, "BMP", true, true},
    {".png", PictureFormat::Png, "PNG", false, true},
    {".heic", PictureFormat::Heif, "HEIC", false, true},
    {".heif", PictureFormat::Heif, "HEIC", false, true},
    {".webp", PictureFormat::Webp, "WebP", false, true},
};

// The row of an extension (with its dot, any case); none for an extension no row names.
const PictureFormatRow* PictureFormatOfExtension(std::string_view extension);

// Which rows a text speaks of.
using PictureFormatChoice = std::function<bool(const PictureFormatRow&)>;
inline bool ReadByThisBuild(const PictureFormatRow& row) { return row.ReadByThisBuild; }
inline bool EveryPictureFormat(const PictureFormatRow&) { return true; }

// The chosen formats' names, each once, in table order, the last joined by lastJoin: "JPEG,
// BMP and PNG" with " and ".
std::string PictureFormatNames(const PictureFormatChoice& chosen, std::string_view lastJoin);
// The same, each name followed by its extensions: "JPEG (.jpg, .jpeg), BMP (.bmp) and PNG (.png)".
std::string PictureFormatNamesWithExtensions(const PictureFormatChoice& chosen, std::string_view lastJoin);
// The chosen extensions as a file dialog's pattern: "*.jpg;*.jpeg;*.bmp".
std::string PictureFilePattern(const PictureFormatChoice& chosen);

}  // namespace codecs
