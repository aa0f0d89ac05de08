#pragma once
// The fields of the two settings files a screensaver carries, as one table each:
// saver.dat holds one setting a line, saver.pic one five-line record for each picture.
// Lines are counted from 1; every line ends with CR LF.
//
// Lines 1 to 11 of saver.dat are there in every file. Later lines are optional: a file written
// before they existed lacks them, and a missing line reads as its WhenMissing value, which keeps
// what such a file always did.

#include <cstddef>
#include <iterator>
#include <span>
#include <string_view>

#include "show_files/text_lines.h"

namespace show_files {

enum class FieldKind {
  Flag,        // on exactly when the line is "1"
  Integer,     // a 32-bit signed number
  Resolution,  // an integer kept as a 16-bit pixel count (the value modulo 65536)
  Colour,      // an integer taken as a colour number (0x00BBGGRR, negative: a system colour)
  Text,        // the line as it stands
  Choice,      // a number naming one of the field's choices; any other text reads as WhenMissing
};

// One value of a Choice field: the number stored and the word people use for it.
struct FieldChoice {
  std::string_view Value;
  std::string_view Word;
};

struct Field {
  int Line;
  std::string_view Name;
  FieldKind Kind;
  std::string_view Default;  // what a new file holds unless told otherwise
  // For an optional line, what it means when missing; nullptr for a line every file has.
  const char* WhenMissing = nullptr;
  std::span<const FieldChoice> Choices = {};

  constexpr bool Optional() const { return WhenMissing != nullptr; }
};

// The values of the choice fields, as the show and the maker name them in code.
enum class MonitorChoice {
  All = 0,      // every monitor shows the show
  Primary = 1,  // only the primary monitor; the others are black
};
enum class OrderChoice {
  First = 0,     // every start begins at the first picture
  Continue = 1,  // file-list order, going on after the picture the last start showed
  Shuffle = 2,   // every picture once in a random order, going on between starts
};
enum class MotionChoice {
  Still = 0,   // the picture stands still while it holds
  Gentle = 1,  // a slow pan and zoom while it holds
  Lively = 2,  // a stronger zoom at twice the speed
};
enum class PortraitsChoice {
  Single = 0,  // one picture at a time
  Pair = 1,    // two portrait photos that belong together side by side on a wide monitor
};
enum class FillChoice {
  Colour = 0,  // the bands around a photo of another shape than its monitor are the background colour
  Blur = 1,    // they show a blurred, darkened copy of the photo enlarged to cover the monitor
};
enum class CaptionChoice {
  None = 0,     // nothing is written over the pictures
  Date = 1,     // the date each photo was taken
  Caption = 2,  // each photo's caption: the one typed for it, else its own description
  Both = 3,     // the date and the caption
};
enum class KeyChoice {
  End = 0,    // every key ends the show
  Steer = 1,  // Left goes back, Right goes on, Space pauses; every other key ends the show
};
enum class MusicChoice {
  Silent = 0,  // the show plays nothing, whatever it carries
  Play = 1,    // the carried songs play one after another, looping
};

// The stored text of a choice's value: its number, a single digit.
template <class Choice>
constexpr std::string_view StoredChoice(Choice choice) {
  return std::string_view("0123456789").substr(static_cast<std::size_t>(choice), 1);
}

inline constexpr FieldChoice kMonitorChoices[] = {
    {StoredChoice(MonitorChoice::All), "all"},
    {StoredChoice(MonitorChoice::Primary), "primary"},
};
inline constexpr FieldChoice kOrderChoices[] = {
    {StoredChoice(OrderChoice::First), "first"},
    {StoredChoice(OrderChoice::Continue), "continue"},
    {StoredChoice(OrderChoice::Shuffle), "shuffle"},
};
inline constexpr FieldChoice kMotionChoices[] = {
    {StoredChoice(MotionChoice::Still), "still"},
    {StoredChoice(MotionChoice::Gentle), "gentle"},
    {StoredChoice(MotionChoice::Lively), "lively"},
};
inline constexpr FieldChoice kPortraitsChoices[] = {
    {StoredChoice(PortraitsChoice::Single), "single"},
    {StoredChoice(PortraitsChoice::Pair), "pair"},
};
inline constexpr FieldChoice kFillChoices[] = {
    {StoredChoice(FillChoice::Colour), "colour"},
    {StoredChoice(FillChoice::Blur), "blur"},
};
inline constexpr FieldChoice kCaptionChoices[] = {
    {StoredChoice(CaptionChoice::None), "none"},
    {StoredChoice(CaptionChoice::Date), "date"},
    {StoredChoice(CaptionChoice::Caption), "caption"},
    {StoredChoice(CaptionChoice::Both), "both"},
};
inline constexpr FieldChoice kKeyChoices[] = {
    {StoredChoice(KeyChoice::End), "end"},
    {StoredChoice(KeyChoice::Steer), "steer"},
};
inline constexpr FieldChoice kMusicChoices[] = {
    {StoredChoice(MusicChoice::Silent), "silent"},
    {StoredChoice(MusicChoice::Play), "play"},
};

namespace saver_dat {
inline constexpr Field ChangeResolution{1, "ChangeResolution", FieldKind::Flag, "0"};
inline constexpr Field ResolutionWidth{2, "ResolutionWidth", FieldKind::Resolution, "1024"};
inline constexpr Field ResolutionHeight{3, "ResolutionHeight", FieldKind::Resolution, "768"};
inline constexpr Field StretchPictures{4, "StretchPictures", FieldKind::Flag, "1"};
inline constexpr Field FineStretch{5, "FineStretch", FieldKind::Flag, "1"};
inline constexpr Field BackgroundColor{6, "BackgroundColor", FieldKind::Colour, "0"};
inline constexpr Field Title{7, "Title", FieldKind::Text, ""};
inline constexpr Field LinkCaption{8, "LinkCaption", FieldKind::Text, ""};
inline constexpr Field LinkTarget{9, "LinkTarget", FieldKind::Text, ""};
inline constexpr Field LinkTextColor{10, "LinkTextColor", FieldKind::Colour, "16777215"};
inline constexpr Field LinkPanelColor{11, "LinkPanelColor", FieldKind::Colour, "0"};
inline constexpr Field Monitors{12, "Monitors", FieldKind::Choice, StoredChoice(MonitorChoice::All), "0", kMonitorChoices};
inline constexpr Field Order{13, "Order", FieldKind::Choice, StoredChoice(OrderChoice::Continue), "0", kOrderChoices};
// A new screensaver moves gently; a file written before the line stands still.
inline constexpr Field Motion{14, "Motion", FieldKind::Choice, StoredChoice(MotionChoice::Gentle), "0", kMotionChoices};
inline constexpr Field Portraits{15, "Portraits", FieldKind::Choice, StoredChoice(PortraitsChoice::Pair), "0",
                                 kPortraitsChoices};
inline constexpr Field Fill{16, "Fill", FieldKind::Choice, StoredChoice(FillChoice::Blur), "0", kFillChoices};
inline constexpr Field Captions{17, "Captions", FieldKind::Choice, StoredChoice(CaptionChoice::Both), "0",
                                kCaptionChoices};
inline constexpr Field Keys{18, "Keys", FieldKind::Choice, StoredChoice(KeyChoice::Steer), "0", kKeyChoices};
inline constexpr Field Music{19, "Music", FieldKind::Choice, StoredChoice(MusicChoice::Silent), "0", kMusicChoices};
// The music's loudness in percent of the songs' own, 0 to 100.
inline constexpr Field Volume{20, "Volume", FieldKind::Integer, "100", "100"};

// Every line of the file, in order.
inline constexpr Field kFields[] = {ChangeResolution, ResolutionWidth, ResolutionHeight, StretchPictures,
                                    FineStretch,      BackgroundColor, Title,            LinkCaption,
                                    LinkTarget,       LinkTextColor,   LinkPanelColor,   Monitors,
                                    Order,            Motion,          Portraits,        Fill,
                                    Captions,         Keys,            Music,            Volume};
}  // namespace saver_dat

// saver.pic: record k for picture k, with no header and nothing between the records.
namespace picture_record {
inline constexpr Field StepSize{1, "StepSize", FieldKind::Integer, "22"};
inline constexpr Field HoldSeconds{2, "HoldSeconds", FieldKind::Integer, "2"};
inline constexpr Field TransitionStyle{3, "TransitionStyle", FieldKind::Text, "Appear and Contract to middle"};
// Lines 4 and 5 were reserved (a single space) before they carried anything; a show that knows
// nothing of them still ignores them, and a space reads as no text.
// The photo's caption, typed in the maker or taken from the photo's own description; one line.
inline constexpr Field Caption{4, "Caption", FieldKind::Text, " "};
// When the photo was taken, as its metadata says, "YYYY:MM:DD HH:MM:SS"; a space when unknown.
inline constexpr Field DateTaken{5, "DateTaken", FieldKind::Text, " "};

inline constexpr Field kFields[] = {StepSize, HoldSeconds, TransitionStyle, Caption, DateTaken};
inline constexpr int kLineCount = static_cast<int>(std::size(kFields));
}  // namespace picture_record

// The choice a Choice field's line selects: the choice whose value it is, else the field's
// WhenMissing choice (a value a later version may add reads as the old behaviour). nullptr for
// a field that is no Choice.
const FieldChoice* ChoiceOf(const Field& field, std::string_view line);
// The choice whose word is word, nullptr when none is.
const FieldChoice* ChoiceByWord(const Field& field, std::string_view word);

// Numbers of the table at compile time, for the readers' and the writer's defaults.
constexpr int NumberOf(std::string_view text) {
  int value = 0;
  for (const char c : text) value = value * 10 + (c - '0');
  return value;
}

// The table holds together: lines counted from 1 without a gap, every line after the required
// ones optional, every Choice field optional with its default and missing value among its
// choices.
constexpr bool TableIsWhole(std::span<const Field> fields) {
  bool optionalSeen = false;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const Field& field = fields[i];
    if (field.Line != static_cast<int>(i) + 1) return false;
    if (optionalSeen && !field.Optional()) return false;
    optionalSeen = optionalSeen || field.Optional();
    if (field.Kind == FieldKind::Choice) {
      // A choice always reads as one of its values: an unknown one as the value when missing.
      if (!field.Optional()) return false;
      bool defaultFound = false, missingFound = false;
      for (const FieldChoice& choice : field.Choices) {
        defaultFound = defaultFound || choice.Value == field.Default;
        missingFound = missingFound || choice.Value == field.WhenMissing;
      }
      if (!defaultFound || !missingFound) return false;
    }
  }
  return true;
}
static_assert(TableIsWhole(saver_dat::kFields));
static_assert(TableIsWhole(picture_record::kFields));

// How many lines every saver.dat has: the ones before the first optional line.
constexpr int RequiredLineCount(std::span<const Field> fields) {
  int count = 0;
  for (const Field& field : fields) count += field.Optional() ? 0 : 1;
  return count;
}
static_assert(RequiredLineCount(saver_dat::kFields) == 11);

}  // namespace show_files
