#pragma once
// The files a screensaver carries, by name: the two settings files, the about window's and the
// preview's pictures, and the rule for which carried files are the show's pictures.
//
// Unpacked, a carried file is named "$" and its name in the temporary folder; the rule reads
// either, told the prefix its names carry.

#include <cstddef>
#include <string_view>

namespace show_files {

inline constexpr std::string_view kSettingsFileName = "saver.dat";
inline constexpr std::string_view kTransitionListFileName = "saver.pic";
inline constexpr std::string_view kAboutPictureName = "about.bmp";
inline constexpr std::string_view kPreviewPictureName = "preview.bmp";
// What an unpacked file's name has in front of its carried name.
inline constexpr std::string_view kUnpackedNamePrefix = "$";

enum class CarriedFile {
  Settings,        // ".dat": read as saver.dat
  TransitionList,  // ".pic": read as saver.pic
  NotAPicture,     // ".wav" (the show plays no sound), the about window's and the preview's picture
  Picture,         // everything else
};

// The rule, one row a kind of file that is no picture; every other file is one. Extensions
// and names compare case and all.
struct CarriedFileRule {
  std::string_view Extension;  // or empty
  std::string_view Name;       // the carried name, or empty
  CarriedFile Kind;
};
inline constexpr CarriedFileRule kCarriedFileRules[] = {
    {".dat", {}, CarriedFile::Settings},
    {".pic", {}, CarriedFile::TransitionList},
    {".wav", {}, CarriedFile::NotAPicture},
    {{}, kAboutPictureName, CarriedFile::NotAPicture},
    {{}, kPreviewPictureName, CarriedFile::NotAPicture},
};

// Where the folder part of a path ends: just after its last "\", "/" or ":", 0 when it has
// none. The system takes "/" for "\" as well (a temporary folder may be named with either).
std::size_t FileNameStart(std::string_view path);
// The text after the folder part.
std::string_view FileNameOf(std::string_view path);
// The text from the last "." of the file name on, case kept; empty when the name has none.
std::string_view ExtensionOf(std::string_view path);

// The kind of the file at path (or of a bare carried name), whose file name is namePrefix and
// the name it was carried under: "" for the container's own names, kUnpackedNamePrefix for
// unpacked files.
CarriedFile KindOfCarriedFile(std::string_view path, std::string_view namePrefix);

}  // namespace show_files
