/*
 * Converts single lines of the settings lists into typed values, and sorts the unpacked files into
 * the lists those values are read from. SortListedFiles has to run before fields are read, since
 * the Read overloads look only at lines already loaded. They keep nothing, so each call converts
 * the line again.
 */
#include "screensaver/show/settings.h"

#include <algorithm>

#include "platform/conversions.h"
#include "platform/timer.h"
#include "show_files/style_keywords.h"
#include "transition/random.h"

namespace screensaver {
namespace {

const std::string& LineOf(const platform::TStringList& lines, int line) { return lines.Strings(line - 1); }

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

int Read(const platform::TStringList& lines, ChoiceField field) {
  // The count is checked first because older or shorter lists may end before this line, and
  // reading past the end raises an error.
  const std::string_view line =
      field.Line <= lines.Count() ? std::string_view(LineOf(lines, field.Line)) : field.Row->WhenMissing;
  return show_files::NumberOf(show_files::ChoiceOf(*field.Row, line)->Value);
}

std::uint32_t HoldInterval(std::int32_t holdSeconds) {
  if (holdSeconds <= 0) return 0;
  // Widened before multiplying: 3000000 seconds make 3000000000 milliseconds, more than a signed
  // 32-bit number holds.
  const std::int64_t milliseconds = std::int64_t{holdSeconds} * 1000;
  return static_cast<std::uint32_t>(std::min<std::int64_t>(milliseconds, platform::TTimer::kMaximumInterval));
}

std::optional<transition::TShowStyle> SelectedStyle(const std::string& transitionStyle) {
  if (transitionStyle == show_files::kRandomStyle) {
    return static_cast<transition::TShowStyle>(transition::Random(transition::StyleCount));
  }
  return transition::StyleByName(transitionStyle);
}

ListedFile KindOfListedFile(const std::string& path) {
  return show_files::KindOfCarriedFile(path, show_files::kUnpackedNamePrefix);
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
        // PicFiles and PicCount are added to, not reset, so they agree only if both start empty; a
        // second call on the same lists would enter every picture twice.
        lists.PicFiles.Add(path);
        ++lists.PicCount;
        break;
    }
  }
}

}  // namespace screensaver
