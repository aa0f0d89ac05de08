/*
 * Converts single lines of the settings lists on demand and sorts the unpacked files by kind.
 * SortListedFiles fills DatList and PicList, and the Read overloads, picked by the field's type,
 * then take a line from whichever list the caller passes, so the lists must be loaded before a
 * field is read. HoldInterval and SelectedStyle turn values already read into what the timer and
 * the transition use.
 */
#include "screensaver/windows/settings.h"

#include <algorithm>

#include "platform/conversions.h"
#include "platform/timer.h"
#include "transition/random.h"

namespace screensaver {
namespace {

const std::string& LineOf(const platform::TStringList& lines, int line) { return lines.Strings(line - 1); }

// Where the directory part of a path ends: just after its last "\" or ":", 0 when it has none.
// The system takes "/" for "\" as well (a temporary folder may be named with either).
std::size_t FileNameStart(const std::string& path) {
  const std::size_t separator = path.find_last_of("\\/:");
  return separator == std::string::npos ? 0 : separator + 1;
}

std::string ExtensionOf(const std::string& path) {
  const std::size_t dot = path.find_last_of('.');
  // A dot before the file name belongs to a folder: in "C:\a.b\song" the dot is at 4 and the name
  // starts at 7, so there is no extension.
  if (dot == std::string::npos || dot < FileNameStart(path)) return {};
  return path.substr(dot);
}

std::string FileNameOf(const std::string& path) { return path.substr(FileNameStart(path)); }

struct ListedFileRule {
  const char* Extension;  // or nullptr
  const char* FileName;   // or nullptr
  ListedFile Kind;
};

// The files that are no pictures; every other listed file is one.
constexpr ListedFileRule kListedFileRules[] = {
    {".dat", nullptr, ListedFile::Settings},
    {".pic", nullptr, ListedFile::TransitionList},
    {".wav", nullptr, ListedFile::NotAPicture},
    {nullptr, "$about.bmp", ListedFile::NotAPicture},
    {nullptr, "$preview.bmp", ListedFile::NotAPicture},
};

constexpr char kRandomStyle[] = "Random";

}  // namespace

bool Read(const platform::TStringList& lines, FlagField field) { return LineOf(lines, field.Line) == "1"; }

std::int32_t Read(const platform::TStringList& lines, IntegerField field) {
  return platform::StrToInt(LineOf(lines, field.Line));
}

std::uint16_t Read(const platform::TStringList& lines, ResolutionField field) {
  return static_cast<std::uint16_t>(platform::StrToInt(LineOf(lines, field.Line)));
}

platform::TColor Read(const platform::TStringList& lines, ColourField field) {
  return platform::TColor::FromNumber(platform::StrToInt(LineOf(lines, field.Line)));
}

const std::string& Read(const platform::TStringList& lines, TextField field) { return LineOf(lines, field.Line); }

std::uint32_t HoldInterval(std::int32_t holdSeconds) {
  if (holdSeconds <= 0) return 0;
  // Widened before multiplying: 3,000,000 seconds make 3,000,000,000 milliseconds, more than a
  // signed 32-bit number holds.
  const std::int64_t milliseconds = std::int64_t{holdSeconds} * 1000;
  return static_cast<std::uint32_t>(std::min<std::int64_t>(milliseconds, platform::TTimer::kMaximumInterval));
}

std::optional<transition::TShowStyle> SelectedStyle(const std::string& transitionStyle) {
  if (transitionStyle == kRandomStyle) {
    return static_cast<transition::TShowStyle>(transition::Random(transition::StyleCount));
  }
  return transition::StyleByName(transitionStyle);
}

ListedFile KindOfListedFile(const std::string& path) {
  const std::string extension = ExtensionOf(path);
  const std::string fileName = FileNameOf(path);
  // The first rule that matches decides. The comparison is exact, so "A.PIC" fits no rule and
  // counts as a picture.
  for (const ListedFileRule& rule : kListedFileRules) {
    if ((rule.Extension && extension == rule.Extension) || (rule.FileName && fileName == rule.FileName)) {
      return rule.Kind;
    }
  }
  return ListedFile::Picture;
}

void SortListedFiles(ShowLists& lists) {
  for (const std::string& path : lists.FileList.Lines()) {
    switch (KindOfListedFile(path)) {
      case ListedFile::Settings:
        lists.DatList.LoadFromFile(path);
        break;
      case ListedFile::TransitionList:
        lists.PicList.LoadFromFile(path);
        break;
      case ListedFile::NotAPicture:
        break;
      case ListedFile::Picture:
        // List and count grow together from whatever they held before; a second walk over the same
        // lists would append the pictures again.
        lists.PicFiles.Add(path);
        ++lists.PicCount;
        break;
    }
  }
}

}  // namespace screensaver
