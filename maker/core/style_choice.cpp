/*
 * Settles a typed style by trying it as a number, then as the random word, then as a name of the
 * table, and returns the text a list stores. A text that fits none is refused with an error that
 * offers the names closest by edit distance. The way back describes a stored text for display.
 * Lists store names and not numbers, so a name the table repeats can stand for only one of its
 * styles.
 */
#include "maker/core/style_choice.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

#include "common/text_case.h"
#include "maker/core/maker_error.h"
#include "maker/core/saver_settings.h"
#include "transition/show_style.h"

namespace maker {
namespace {

using saver::Lowercase;

// Edits (insert, delete, replace) between two texts, ignoring case.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  const std::string x = Lowercase(a), y = Lowercase(b);
  // One row of the edit table is enough: before round i, row[j] is the distance from the first i -
  // 1 characters of x to the first j of y.
  std::vector<std::size_t> row(y.size() + 1);
  for (std::size_t j = 0; j <= y.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= x.size(); ++i) {
    // Keeps the old value up and to the left, which row[j - 1] has lost by the time row[j] needs
    // it.
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= y.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (x[i - 1] == y[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[y.size()];
}

std::string Suggestion(std::string_view text) {
  std::vector<std::string_view> nearest;
  // The largest distance that still earns a hint, since the equal case below also adds names: 6
  // characters give max(3, 2) + 1 = 4, 15 give max(3, 5) + 1 = 6.
  std::size_t best = std::max<std::size_t>(3, text.size() / 3) + 1;
  for (int style = 0; style < transition::StyleCount; ++style) {
    const std::string_view name = transition::StyleName(style);
    if (transition::StyleByName(name) != style) continue;  // a repeated name
    const std::size_t distance = EditDistance(text, name);
    if (distance < best) {
      best = distance;
      // A closer name drops all the farther ones gathered so far.
      nearest.assign(1, name);
    } else if (distance == best) {
      nearest.push_back(name);
    }
  }
  // The random word has to be strictly closer; on a tie the table's names stay.
  if (EditDistance(text, kRandomStyle) < best) nearest.assign(1, kRandomStyle);
  if (nearest.empty()) return "; \"saver-maker styles\" lists the styles";
  std::string hint = "; did you mean ";
  for (std::size_t i = 0; i < nearest.size() && i < 3; ++i) {
    if (i > 0) hint += " or ";
    hint += "\"" + std::string(nearest[i]) + "\"";
  }
  return hint + "?";
}

}  // namespace

std::string ChooseStyle(std::string_view text) {
  int number = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // Only a text that is a number to its last character counts as one: "12a" stops at the "a" and
  // is tried as a name. Digits too large for an int set error and end up as an unknown name, while
  // "-1" parses and is refused by the range check.
  if (!text.empty() && error == std::errc() && end == text.data() + text.size()) {
    if (number < 0 || number >= transition::StyleCount) {
      throw EMakerError("style number " + std::string(text) + " does not exist; the styles are 0 to " +
                        std::to_string(transition::StyleCount - 1));
    }
    const std::string_view name = transition::StyleName(number);
    // Relies on the lookup finding a name that the table itself has just given.
    const int shown = *transition::StyleByName(name);
    if (shown != number) {
      throw EMakerError("style " + std::to_string(number) + " has the name of style " + std::to_string(shown) +
                        " (\"" + std::string(name) + "\"), and a transition list names styles, so the screensaver "
                        "would show style " + std::to_string(shown) + "; choose another style");
    }
    return std::string(name);
  }
  if (Lowercase(text) == Lowercase(kRandomStyle)) return std::string(kRandomStyle);
  if (const auto style = transition::StyleByName(text)) return std::string(transition::StyleName(*style));
  throw EMakerError("unknown style \"" + std::string(text) + "\"" + Suggestion(text));
}

std::string DescribeStoredStyle(std::string_view stored) {
  // Compared exactly, unlike typed text, because ChooseStyle returns the constant's own spelling.
  if (stored == kRandomStyle) return "Random (a style drawn at each showing)";
  if (const auto style = transition::StyleByName(stored)) {
    return std::to_string(*style) + " " + std::string(transition::StyleName(*style));
  }
  // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about "text" + std::string at -O3.
  std::string text = "\"";
  text += stored;
  text += "\" (no style of that name: the previous style stays)";
  return text;
}

}  // namespace maker
