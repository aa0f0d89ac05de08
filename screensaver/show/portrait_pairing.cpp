/*
 * Works out a picture's shape from its size and its seconds from its date text, then groups a
 * whole show into turns of one or two pictures. PairUp walks the places in order and lets
 * BelongTogether judge each portrait shortly ahead, relying on shapes and seconds filled in
 * beforehand. No state is kept between calls, so equal input gives equal turns.
 */
#include "screensaver/show/portrait_pairing.h"

#include <charconv>

namespace screensaver {
namespace {

// The number of digits digits of text from at, or none when they are not all digits.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t digits) {
  int value = 0;
  const char* first = text.data() + at;
  const auto [end, error] = std::from_chars(first, first + digits, value);
  // Parsing stops without an error at the first character that doesn't fit, so "1x" yields 1;
  // comparing the end is what rejects it.
  if (error != std::errc() || end != first + digits) return std::nullopt;
  return value;
}

// Days from 1970-01-01 of a date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day) {
  // Years run from March here, which puts the leap day last. 1970-01-01 becomes year 1969: era 4,
  // year of era 369, day of year 306, day of era 135080, and 4 * 146097 + 135080 - 719468 = 0.
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const auto yearOfEra = static_cast<unsigned>(year - era * 400);
  const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

std::int64_t Distance(std::int64_t a, std::int64_t b) { return a < b ? b - a : a - b; }

}  // namespace

PictureShape ShapeOf(int width, int height) {
  if (width <= 0 || height <= 0) return PictureShape::Unknown;
  return height > width ? PictureShape::Portrait : PictureShape::Landscape;
}

std::optional<std::int64_t> SecondsTaken(std::string_view dateTaken) {
  // "YYYY:MM:DD HH:MM:SS"
  constexpr std::string_view kShape = "dddd:dd:dd dd:dd:dd";
  // The fixed positions read below lie inside the text only because its length is settled first.
  if (dateTaken.size() != kShape.size()) return std::nullopt;
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    if (kShape[i] != 'd' && dateTaken[i] != kShape[i]) return std::nullopt;
  }
  const auto year = Digits(dateTaken, 0, 4), month = Digits(dateTaken, 5, 2), day = Digits(dateTaken, 8, 2);
  const auto hour = Digits(dateTaken, 11, 2), minute = Digits(dateTaken, 14, 2), second = Digits(dateTaken, 17, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  // Cameras without a clock write zeros; a date that no calendar has is no date.
  if (*year == 0 || *month < 1 || *month > 12 || *day < 1 || *day > 31 || *hour > 23 || *minute > 59 ||
      *second > 60) {
    return std::nullopt;
  }
  const std::int64_t days =
      DaysFromCivil(*year, static_cast<unsigned>(*month), static_cast<unsigned>(*day));
  return ((days * 24 + *hour) * 60 + *minute) * 60 + *second;
}

bool BelongTogether(const PairingPicture& first, const PairingPicture& second) {
  if (first.Record == second.Record) return false;
  // Exactly 172800 seconds apart is already too far. When either date is missing, the other date
  // is ignored and the record numbers decide.
  if (first.Taken && second.Taken) return Distance(*first.Taken, *second.Taken) < kPairedSecondsApart;
  return Distance(first.Record, second.Record) <= static_cast<std::int64_t>(kPartnerLookAhead);
}

std::vector<ShownTurn> PairUp(std::span<const PairingPicture> shown, bool pairsPortraits) {
  std::vector<ShownTurn> turns;
  std::vector<bool> shownAhead(shown.size(), false);
  for (std::size_t place = 0; place < shown.size(); ++place) {
    if (shownAhead[place]) continue;
    ShownTurn turn{place, std::nullopt};
    if (pairsPortraits && shown[place].Shape == PictureShape::Portrait) {
      for (std::size_t ahead = place + 1; ahead < shown.size() && ahead <= place + kPartnerLookAhead; ++ahead) {
        // The first match in show order wins, not the nearest in time. With undated records 0 to 3
        // shaped portrait, landscape, portrait, portrait, place 0 takes place 2, and the turns are
        // 0 with 2, then 1, then 3.
        if (shownAhead[ahead] || shown[ahead].Shape != PictureShape::Portrait) continue;
        if (!BelongTogether(shown[place], shown[ahead])) continue;
        turn.Partner = ahead;
        shownAhead[ahead] = true;
        break;
      }
    }
    turns.push_back(turn);
  }
  return turns;
}

}  // namespace screensaver
