/*
 * Turns a picture record's caption and date texts into the lines to show. CaptionLines keeps a
 * caption that holds more than spaces and passes the date text to DayTaken, whose checked day the
 * system then words. A text that fails its check just drops its line, without an error.
 */
#include "screensaver/show/caption_text.h"

#include <cctype>

namespace screensaver {
namespace {

bool HoldsText(const std::string& line) { return line.find_first_not_of(' ') != std::string::npos; }

// Has no bounds check of its own, so the caller must first know that the text reaches at + count.
// A sign or a space among the digits gives none.
std::optional<int> Digits(const std::string& text, std::size_t at, std::size_t count) {
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

std::optional<platform::CalendarDate> DayTaken(const std::string& dateTaken) {
  if (dateTaken.size() < 10 || dateTaken[4] != ':' || dateTaken[7] != ':') return std::nullopt;
  const auto year = Digits(dateTaken, 0, 4), month = Digits(dateTaken, 5, 2), day = Digits(dateTaken, 8, 2);
  if (!year || !month || !day || *year < 1601 || *month < 1 || *month > 12 || *day < 1) return std::nullopt;
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // February's entry allows 29, so common years are turned away separately: 1900:02:29 gives none,
  // 2000:02:29 passes.
  const bool leap = (*year % 4 == 0 && *year % 100 != 0) || *year % 400 == 0;
  if (*day > kDays[*month - 1] || (*month == 2 && *day == 29 && !leap)) return std::nullopt;
  return platform::CalendarDate{static_cast<std::uint16_t>(*year), static_cast<std::uint16_t>(*month),
                                static_cast<std::uint16_t>(*day)};
}

std::vector<std::string> CaptionLines(CaptionChoice choice, const std::string& caption, const std::string& dateTaken,
                                      platform::OperatingSystem& system) {
  std::vector<std::string> lines;
  const bool withCaption = choice == CaptionChoice::Caption || choice == CaptionChoice::Both;
  const bool withDate = choice == CaptionChoice::Date || choice == CaptionChoice::Both;
  if (withCaption && HoldsText(caption)) lines.push_back(caption);
  if (withDate) {
    if (const auto day = DayTaken(dateTaken)) {
      // An empty answer from the system adds no blank line.
      if (std::string date = system.GetDateFormatA(*day); !date.empty()) lines.push_back(std::move(date));
    }
  }
  return lines;
}

}  // namespace screensaver
