/*
 * Turns settings into the text of the two files and splits such text back into lines. Fields are
 * known by position alone, so the writers fix the order and refuse text that holds a line break,
 * while SplitSettingsLines keeps empty lines so that later positions stay right.
 */
#include "saver_settings.h"

#include "maker_error.h"

namespace maker {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
// The record's last two lines are reserved; the show never reads them.
constexpr std::string_view kReservedLine = " ";

// The text with its line breaks written out, so that the message itself stays on one line.
std::string Shown(const std::string& text) {
  std::string shown;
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

}  // namespace

// The order must match the lines built in FormatSettingsFile, because the listing pairs name i
// with line i.
const std::vector<std::string_view> kSettingsFieldNames = {
    "ChangeResolution", "ResolutionWidth", "ResolutionHeight", "StretchPictures", "FineStretch",  "BackgroundColor",
    "Title",            "LinkCaption",     "LinkTarget",       "LinkTextColor",   "LinkPanelColor"};
const std::vector<std::string_view> kPictureRecordFieldNames = {"StepSize", "HoldSeconds", "TransitionStyle",
                                                                "Reserved1", "Reserved2"};

std::string FormatSettingsFile(const ShowSettings& settings) {
  CheckOneLine("title", settings.Title);
  CheckOneLine("link caption", settings.LinkCaption);
  CheckOneLine("link target", settings.LinkTarget);
  const std::vector<std::string> lines = {Flag(settings.ChangeResolution),
                                          std::to_string(settings.ResolutionWidth),
                                          std::to_string(settings.ResolutionHeight),
                                          Flag(settings.StretchPictures),
                                          Flag(settings.FineStretch),
                                          std::to_string(settings.BackgroundColor),
                                          settings.Title,
                                          settings.LinkCaption,
                                          settings.LinkTarget,
                                          std::to_string(settings.LinkTextColor),
                                          std::to_string(settings.LinkPanelColor)};
  std::string text;
  for (const std::string& line : lines) text.append(line).append(kLineEnd);
  return text;
}

std::string FormatTransitionList(const std::vector<PictureRecord>& records) {
  std::string text;
  for (const PictureRecord& record : records) {
    CheckOneLine("transition style", record.TransitionStyle);
    for (const std::string& line : {std::to_string(record.StepSize), std::to_string(record.HoldSeconds),
                                    record.TransitionStyle, std::string(kReservedLine), std::string(kReservedLine)}) {
      text.append(line).append(kLineEnd);
    }
  }
  return text;
}

std::vector<std::string> SplitSettingsLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // The loop ends once start reaches the size, so a final CR LF adds no empty line, and empty text
  // gives no lines.
  while (start < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    // CR LF is passed as one line end: "a\r\n\nb" gives "a", "" and "b". The bound on end + 1
    // covers text that stops at a CR.
    start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
  return lines;
}

}  // namespace maker
