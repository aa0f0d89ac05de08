#pragma once
// What a picture's caption says under saver.dat's Captions line: its record's caption (typed
// in the maker, else the photo's own description) and the date it was taken, written in the
// user's long date format. A record line of a single space (or nothing) holds no text.

#include <optional>
#include <string>
#include <vector>

#include "platform/operating_system.h"
#include "screensaver/show/settings.h"

namespace screensaver {

// The day of an EXIF date "YYYY:MM:DD HH:MM:SS"; none for any other text or an impossible day.
std::optional<platform::CalendarDate> DayTaken(const std::string& dateTaken);

// The lines to show, the caption above the date; none where the setting or the record has none.
std::vector<std::string> CaptionLines(CaptionChoice choice, const std::string& caption, const std::string& dateTaken,
                                      platform::OperatingSystem& system);

}  // namespace screensaver
