#pragma once
// What a photo says of itself, for the maker's window: the caption field of the selected photos
// shows the photo's own description where nothing is typed, and the preview the caption the
// show will write. The build reads the same metadata (carried_pictures.h).

#include <string>

#include "maker/core/saver_settings.h"

namespace maker {

struct PhotoTexts {
  std::string DateTaken;    // "YYYY:MM:DD HH:MM:SS"; empty when unknown
  std::string Description;  // the photo's own description (UTF-8); empty when none
};

// From the file's EXIF and XMP blocks; nothing for a file that is no picture or cannot be read.
PhotoTexts ReadPhotoTexts(const std::string& path);

// The caption the show will write for a photo with this record: the typed one, else the
// photo's own (UTF-8, as the maker keeps text).
std::string CaptionShown(const PictureRecord& record, const PhotoTexts& photo);

}  // namespace maker
