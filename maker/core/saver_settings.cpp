/*
 * Turns a ShowSettings and a list of PictureRecord values into the text of the two settings files,
 * one field per line. Lines carry no names, so a value is known only by its position, and both
 * formatters take that position from a table of fields. The settings go through kSettingsLines,
 * which ties table rows to struct members, while a record's fields are matched by line number
 * inside the loop. The caller gets the whole text back, or an EMakerError and no text.
 */
#include "maker/core/saver_settings.h"

#include <utility>
#include <variant>

#include "maker/core/maker_error.h"

namespace maker {
namespace {

using show_files::Field;

// Where each line of saver.dat comes from, in the table's order.
using SettingsMember = std::variant<bool ShowSettings::*, int ShowSettings::*, std::string ShowSettings::*>;
// Row serves the compile-time check alone; writing reads only Member, so the order of the entries
// decides which line a value lands on.
struct SettingsLine {
  const Field* Row;
  SettingsMember Member;
};
constexpr SettingsLine kSettingsLines[] = {
    {&dat::ChangeResolution, &ShowSettings::ChangeResolution},
    {&dat::ResolutionWidth, &ShowSettings::ResolutionWidth},
    {&dat::ResolutionHeight, &ShowSettings::ResolutionHeight},
    {&dat::StretchPictures, &ShowSettings::StretchPictures},
    {&dat::FineStretch, &ShowSettings::FineStretch},
    {&dat::BackgroundColor, &ShowSettings::BackgroundColor},
    {&dat::Title, &ShowSettings::Title},
    {&dat::LinkCaption, &ShowSettings::LinkCaption},
    {&dat::LinkTarget, &ShowSettings::LinkTarget},
    {&dat::LinkTextColor, &ShowSettings::LinkTextColor},
    {&dat::LinkPanelColor, &ShowSettings::LinkPanelColor},
    {&dat::Monitors, &ShowSettings::Monitors},
    {&dat::Order, &ShowSettings::Order},
    {&dat::Motion, &ShowSettings::Motion},
    {&dat::Portraits, &ShowSettings::Portraits},
    {&dat::Fill, &ShowSettings::Fill},
    {&dat::Captions, &ShowSettings::Captions},
    {&dat::Keys, &ShowSettings::Keys},
    {&dat::Music, &ShowSettings::Music},
    {&dat::Volume, &ShowSettings::Volume},
};
// A field added to dat::kFields without an entry above, or two entries swapped, stops the build
// instead of shifting values to wrong lines. Whether Member suits its Row is not checked.
static_assert(
    [] {
      if (std::size(kSettingsLines) != std::size(dat::kFields)) return false;
      for (std::size_t i = 0; i < std::size(kSettingsLines); ++i) {
        if (kSettingsLines[i].Row->Line != dat::kFields[i].Line) return false;
      }
      return true;
    }(),
    "every line of saver.dat has its member, in order");

// The text with its line breaks written out, so that the message itself stays on one line.
std::string Shown(const std::string& text) {
  std::string shown;
  // A CR LF between A and B comes out as A\r\nB, with the backslashes and letters spelled out.
  for (const char c : text) shown += c == '\r' ? "\\r" : c == '\n' ? "\\n" : std::string(1, c);
  return shown;
}

void CheckOneLine(std::string_view field, const std::string& text) {
  if (text.find_first_of("\r\n") != std::string::npos) {
    throw EMakerError("the " + std::string(field) + " \"" + Shown(text) +
                      "\" holds a line break; the settings file keeps one field per line, so it must be one line");
  }
}

std::string Flag(bool on) { return on ? "1" : "0"; }

// The inner star unwraps the pointer from get_if, and .* then reads that member of settings. The
// last return needs no test, as the string is the only alternative left.
std::string LineOf(const ShowSettings& settings, const SettingsMember& member) {
  if (const auto flag = std::get_if<bool ShowSettings::*>(&member)) return Flag(settings.**flag);
  if (const auto number = std::get_if<int ShowSettings::*>(&member)) return std::to_string(settings.**number);
  return settings.*std::get<std::string ShowSettings::*>(member);
}

}  // namespace

std::string FormatSettingsFile(const ShowSettings& settings) {
  // These are the string members; flags and numbers cannot format to a line break. A new string
  // member needs its own check here.
  CheckOneLine("title", settings.Title);
  CheckOneLine("link caption", settings.LinkCaption);
  CheckOneLine("link target", settings.LinkTarget);
  std::string text;
  for (const SettingsLine& line : kSettingsLines)
    text.append(LineOf(settings, line.Member)).append(show_files::kLineEnd);
  return text;
}

std::string FormatTransitionList(const std::vector<PictureRecord>& records) {
  std::string text;
  for (const PictureRecord& record : records) {
    CheckOneLine("transition style", record.TransitionStyle);
    CheckOneLine("caption", record.Caption);
    for (const Field& field : picture_record::kFields) {
      if (field.Line == picture_record::StepSize.Line) {
        text.append(std::to_string(record.StepSize));
      } else if (field.Line == picture_record::HoldSeconds.Line) {
        text.append(std::to_string(record.HoldSeconds));
      } else if (field.Line == picture_record::TransitionStyle.Line) {
        text.append(record.TransitionStyle);
      } else if (field.Line == picture_record::Caption.Line) {
        text.append(record.Caption.empty() ? std::string(field.Default) : record.Caption);
      } else if (field.Line == picture_record::DateTaken.Line) {
        text.append(record.DateTaken.empty() ? std::string(field.Default) : record.DateTaken);
      } else {
        // A field without a member in PictureRecord still gets its line, because readers find
        // record k by counting whole records of equal length.
        text.append(field.Default);
      }
      text.append(show_files::kLineEnd);
    }
  }
  return text;
}

}  // namespace maker
