/*
 * Finds the words the window shows for an option and for its choices. Each of the three functions
 * looks in a fixed table first and, where it has no row, makes a text from the option's own
 * spelling or usage. A missing row is therefore never an error, and the tables need not keep step
 * with the option table.
 */
#include "maker/window/choice_texts.h"

#include <cctype>

namespace maker_window {
namespace {

struct OptionText {
  std::string_view Option;
  std::string_view Label;
  std::string_view Explanation;
};

// A word is looked up together with its option, so two options may use the same word with
// different texts.
struct WordText {
  std::string_view Option;
  std::string_view Word;
  std::string_view Text;
};

// Options the table may not hold yet are named too: their texts are used once it does.
constexpr OptionText kOptionTexts[] = {
    {"--monitors", "Monitors:", "Which screens the show fills."},
    {"--order", "Order:", "Which photo a new start begins with."},
    {"--motion", "Motion:", "A slow pan and zoom over each photo."},
    {"--portraits", "Portraits:", "How upright photos share a wide screen."},
    {"--fill", "Fill:", "What fills the bands beside a photo."},
    {"--captions", "Captions:", "The text shown with each photo."},
    {"--keys", "Keys:", "What a key pressed during the show does."},
};

constexpr WordText kWordTexts[] = {
    {"--monitors", "all", "Every monitor"},
    {"--monitors", "primary", "The main monitor only"},
    {"--order", "first", "Always the first photo"},
    {"--order", "continue", "Where the last show stopped"},
    {"--order", "shuffle", "Shuffled, each photo once"},
    {"--motion", "still", "Still"},
    {"--motion", "gentle", "Gentle movement"},
    {"--motion", "lively", "Lively movement"},
    {"--portraits", "single", "One at a time"},
    {"--portraits", "pair", "Two side by side"},
    {"--fill", "colour", "The background colour"},
    {"--fill", "blur", "A blurred copy of the photo"},
    {"--captions", "none", "None"},
    {"--captions", "date", "The date taken"},
    {"--captions", "caption", "The photo's caption"},
    {"--captions", "both", "Caption and date"},
    {"--keys", "end", "Any key ends the show"},
    {"--keys", "steer", "Arrows step, Space pauses"},
};

// Changes the first byte only. The cast matters: std::toupper is undefined for the negative values
// a plain char can have.
std::string Capitalized(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

// Null when the table has no row. The row lies in a constant table, so the pointer stays good.
const OptionText* FindOptionText(const maker::MakerOption& option) {
  for (const OptionText& row : kOptionTexts) {
    if (row.Option == option.Name) return &row;
  }
  return nullptr;
}

}  // namespace

// Without a row, the leading hyphens go and the inner ones become spaces: an option spelled
// --photo-size would give "Photo size:".
std::string ChoiceLabel(const maker::MakerOption& option) {
  if (const OptionText* row = FindOptionText(option)) return std::string(row->Label);
  std::string name(option.Name);
  while (!name.empty() && name.front() == '-') name.erase(name.begin());
  for (char& c : name) c = c == '-' ? ' ' : c;
  return Capitalized(name) + ":";
}

// The usage's first line where the window has no words of its own.
std::string ChoiceExplanation(const maker::MakerOption& option) {
  if (const OptionText* row = FindOptionText(option)) return std::string(row->Explanation);
  const std::string_view usage = option.Usage;
  // With no line break in the usage, find gives npos and substr takes the whole text.
  return Capitalized(std::string(usage.substr(0, usage.find('\n'))));
}

// For --captions the word "date" gives "The date taken"; a word without a row, say "soft", gives
// "Soft".
std::string ChoiceText(const maker::MakerOption& option, std::string_view word) {
  for (const WordText& row : kWordTexts) {
    if (row.Option == option.Name && row.Word == word) return std::string(row.Text);
  }
  return Capitalized(std::string(word));
}

}  // namespace maker_window
