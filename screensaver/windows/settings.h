#pragma once
// The two settings files the screensaver carries, and how their fields read.
//
// saver.dat holds one setting a line; saver.pic one five-line PictureRecord for each picture.
// A window loads a whole file into a string list and keeps the lines as text: a field is
// converted only when it is used, so a bad value fails then, and a missing line raises the
// list's index error when it is read. Nothing is trimmed: " 1" is not "1".

#include <cstdint>
#include <optional>
#include <string>

#include "platform/font.h"
#include "platform/string_list.h"
#include "transition/show_style.h"

namespace screensaver {

// The kinds of field, each with its own conversion. Line is counted from 1.
struct FlagField {  // on exactly when the line is "1"
  int Line;
};
struct IntegerField {  // a 32-bit signed number, as StrToInt reads it
  int Line;
};
struct ResolutionField {  // an integer kept as a 16-bit pixel count (the value modulo 65536)
  int Line;
};
struct ColourField {  // an integer taken as a colour number (0x00BBGGRR, negative: a system colour)
  int Line;
};
struct TextField {  // the line as it stands
  int Line;
};

// saver.dat: eleven lines; lines after the eleventh are ignored.
namespace saver_dat {
inline constexpr FlagField ChangeResolution{1};
inline constexpr ResolutionField ResolutionWidth{2};
inline constexpr ResolutionField ResolutionHeight{3};
inline constexpr FlagField StretchPictures{4};
inline constexpr FlagField FineStretch{5};
inline constexpr ColourField BackgroundColor{6};
inline constexpr TextField Title{7};
inline constexpr TextField LinkCaption{8};
inline constexpr TextField LinkTarget{9};
inline constexpr ColourField LinkTextColor{10};
inline constexpr ColourField LinkPanelColor{11};
}  // namespace saver_dat

// saver.pic: a PictureRecord of five lines for each picture, record k for picture k, with no
// header and nothing between the records.
namespace picture_record {
inline constexpr int kLineCount = 5;
inline constexpr IntegerField StepSize{1};
inline constexpr IntegerField HoldSeconds{2};
inline constexpr TextField TransitionStyle{3};
inline constexpr TextField Reserved1{4};  // not read
inline constexpr TextField Reserved2{5};  // not read
}  // namespace picture_record

// The field of record number record (counted from 0) within the transition list.
template <class Field>
constexpr Field InRecord(Field field, int record) {
  return Field{record * picture_record::kLineCount + field.Line};
}

// Reading a field: its line, converted by its kind.
bool Read(const platform::TStringList& lines, FlagField field);
std::int32_t Read(const platform::TStringList& lines, IntegerField field);
std::uint16_t Read(const platform::TStringList& lines, ResolutionField field);
platform::TColor Read(const platform::TStringList& lines, ColourField field);
const std::string& Read(const platform::TStringList& lines, TextField field);

// The hold timer's interval for HoldSeconds: the seconds in milliseconds, computed without
// overflow and capped at the longest interval the timer takes. 0 holds the picture for good,
// and so does a negative number of seconds.
std::uint32_t HoldInterval(std::int32_t holdSeconds);

// The style a TransitionStyle selects. Exactly "Random" (case counts) draws a style from 0 to
// 127 afresh each time. Any other text is a name of the style table, matched without regard
// to case, the lower number where two styles share it; a text that names no style gives none,
// which leaves the previous style in force.
std::optional<transition::TShowStyle> SelectedStyle(const std::string& transitionStyle);

// Where a listed file belongs. The extension is the text from the last "." that comes after
// the last "\" (or "/") or ":", the file name the text after them; both are compared case and
// all.
enum class ListedFile {
  Settings,        // ".dat": loaded as saver.dat
  TransitionList,  // ".pic": loaded as saver.pic
  NotAPicture,     // ".wav" (the show plays no sound), "$about.bmp", "$preview.bmp"
  Picture,         // everything else
};
ListedFile KindOfListedFile(const std::string& path);

// The lists the show and the preview keep, filled from the file list when they are shown.
struct ShowLists {
  platform::TStringList FileList;  // every unpacked file, in container order
  platform::TStringList DatList;   // the lines of the settings file
  platform::TStringList PicList;   // the lines of the transition list
  platform::TStringList PicFiles;  // the pictures, in file-list order
  std::int32_t PicCount = 0;
};

// Walks FileList in order: the settings file and the transition list are loaded (the last of
// each kind wins), the pictures are listed in PicFiles and counted.
void SortListedFiles(ShowLists& lists);

}  // namespace screensaver
