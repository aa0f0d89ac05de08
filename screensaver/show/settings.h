#pragma once
// The two settings files the screensaver carries, and how their fields read.
//
// saver.dat holds one setting a line; saver.pic one five-line PictureRecord for each picture.
// A window loads a whole file into a string list and keeps the lines as text: a field is
// converted only when it is used, so a bad value fails then, and a missing line raises the
// list's index error when it is read. Nothing is trimmed: " 1" is not "1".

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "platform/font.h"
#include "platform/string_list.h"
#include "show_files/carried_files.h"
#include "show_files/show_fields.h"
#include "transition/show_style.h"

namespace screensaver {

// The fields as the screensaver reads them: each a typed line number, made from the shared
// table of the show files, so that a field read with the wrong conversion does not compile.
struct FlagField {  // on exactly when the line is "1"
  static constexpr show_files::FieldKind kKind = show_files::FieldKind::Flag;
  int Line;
};
struct IntegerField {  // a 32-bit signed number, as StrToInt reads it
  static constexpr show_files::FieldKind kKind = show_files::FieldKind::Integer;
  int Line;
};
struct ResolutionField {  // an integer kept as a 16-bit pixel count (the value modulo 65536)
  static constexpr show_files::FieldKind kKind = show_files::FieldKind::Resolution;
  int Line;
};
struct ColourField {  // an integer taken as a colour number (0x00BBGGRR, negative: a system colour)
  static constexpr show_files::FieldKind kKind = show_files::FieldKind::Colour;
  int Line;
};
struct TextField {  // the line as it stands
  static constexpr show_files::FieldKind kKind = show_files::FieldKind::Text;
  int Line;
};
// An optional line naming one of a few choices; a missing line, or one that names none of
// them, reads as the field's value when missing.
struct ChoiceField {
  static constexpr show_files::FieldKind kKind = show_files::FieldKind::Choice;
  int Line;
  const show_files::Field* Row;
};

// The typed field of a row of the table; a row of another kind stops the compile.
template <class Typed>
constexpr Typed TypedField(const show_files::Field& field) {
  if (field.Kind != Typed::kKind) throw std::logic_error("the field is read as another kind than the table says");
  if constexpr (std::is_same_v<Typed, ChoiceField>) {
    return Typed{field.Line, &field};
  } else {
    return Typed{field.Line};
  }
}

// saver.dat: lines after the last field are ignored.
namespace saver_dat {
namespace table = show_files::saver_dat;
inline constexpr FlagField ChangeResolution = TypedField<FlagField>(table::ChangeResolution);
inline constexpr ResolutionField ResolutionWidth = TypedField<ResolutionField>(table::ResolutionWidth);
inline constexpr ResolutionField ResolutionHeight = TypedField<ResolutionField>(table::ResolutionHeight);
inline constexpr FlagField StretchPictures = TypedField<FlagField>(table::StretchPictures);
inline constexpr FlagField FineStretch = TypedField<FlagField>(table::FineStretch);
inline constexpr ColourField BackgroundColor = TypedField<ColourField>(table::BackgroundColor);
inline constexpr TextField Title = TypedField<TextField>(table::Title);
inline constexpr TextField LinkCaption = TypedField<TextField>(table::LinkCaption);
inline constexpr TextField LinkTarget = TypedField<TextField>(table::LinkTarget);
inline constexpr ColourField LinkTextColor = TypedField<ColourField>(table::LinkTextColor);
inline constexpr ColourField LinkPanelColor = TypedField<ColourField>(table::LinkPanelColor);
inline constexpr ChoiceField Monitors = TypedField<ChoiceField>(table::Monitors);
inline constexpr ChoiceField Order = TypedField<ChoiceField>(table::Order);
inline constexpr ChoiceField Motion = TypedField<ChoiceField>(table::Motion);
inline constexpr ChoiceField Portraits = TypedField<ChoiceField>(table::Portraits);
inline constexpr ChoiceField Fill = TypedField<ChoiceField>(table::Fill);
inline constexpr ChoiceField Captions = TypedField<ChoiceField>(table::Captions);
inline constexpr ChoiceField Keys = TypedField<ChoiceField>(table::Keys);
inline constexpr ChoiceField Music = TypedField<ChoiceField>(table::Music);
inline constexpr IntegerField Volume = TypedField<IntegerField>(table::Volume);
}  // namespace saver_dat

// The values of the choice fields.
using show_files::CaptionChoice;
using show_files::FillChoice;
using show_files::KeyChoice;
using show_files::MonitorChoice;
using show_files::MotionChoice;
using show_files::OrderChoice;
using show_files::MusicChoice;
using show_files::PortraitsChoice;

// saver.pic: a PictureRecord of five lines for each picture, record k for picture k, with no
// header and nothing between the records.
namespace picture_record {
namespace table = show_files::picture_record;
inline constexpr int kLineCount = table::kLineCount;
inline constexpr IntegerField StepSize = TypedField<IntegerField>(table::StepSize);
inline constexpr IntegerField HoldSeconds = TypedField<IntegerField>(table::HoldSeconds);
inline constexpr TextField TransitionStyle = TypedField<TextField>(table::TransitionStyle);
inline constexpr TextField Caption = TypedField<TextField>(table::Caption);
inline constexpr TextField DateTaken = TypedField<TextField>(table::DateTaken);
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
// The number of the choice; never fails.
int Read(const platform::TStringList& lines, ChoiceField field);

// The hold timer's interval for HoldSeconds: the seconds in milliseconds, computed without
// overflow and capped at the longest interval the timer takes. 0 holds the picture for good,
// and so does a negative number of seconds.
std::uint32_t HoldInterval(std::int32_t holdSeconds);

// The style a TransitionStyle selects. Exactly "Random" (case counts) draws a style from 0 to
// 127 afresh each time. Any other text is a name of the style table, matched without regard
// to case, the lower number where two styles share it; a text that names no style gives none,
// which leaves the previous style in force.
std::optional<transition::TShowStyle> SelectedStyle(const std::string& transitionStyle);

// Where a listed file belongs, by the rule of the carried files: its extension (the text from
// the last "." that comes after the last "\" (or "/") or ":") and its file name ("$" and the
// carried name), compared case and all.
using ListedFile = show_files::CarriedFile;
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
