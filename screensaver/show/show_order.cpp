#include "screensaver/show/show_order.h"

#include <charconv>
#include <numeric>
#include <sstream>
#include <utility>

#include "show_files/carried_files.h"

namespace screensaver {
namespace {

// The kept text starts with this word, so that a value of another kind is never taken for one.
constexpr char kKeptMark[] = "order";

std::string Hex(std::uint64_t value) {
  char text[17] = {};
  const auto end = std::to_chars(text, text + 16, value, 16).ptr;
  return std::string(text, end);
}

// The words of text; false when a word does not read as a whole number of the given base.
template <class Number>
bool ReadNumber(const std::string& word, Number& value, int base = 10) {
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, base);
  return !word.empty() && error == std::errc() && end == word.data() + word.size();
}

}  // namespace

ShowOrder::ShowOrder(OrderChoice choice, std::int32_t count, std::uint64_t listDigest,
                     const std::optional<std::string>& kept, Draw draw)
    : FChoice(choice), FCount(count < 1 ? 1 : count), FListDigest(listDigest), FDraw(std::move(draw)) {
  if (FChoice == OrderChoice::First || !kept || !Resume(*kept)) BeginAfresh();
}

std::int32_t ShowOrder::Next() {
  if (FPlace + 1 < FDeck.size()) return FDeck[FPlace + 1];
  PrepareNextDeck();
  return FNextDeck.front();
}

std::int32_t ShowOrder::Ahead(std::size_t places) {
  if (FPlace + places < FDeck.size()) return FDeck[FPlace + places];
  PrepareNextDeck();
  return FNextDeck[FPlace + places - FDeck.size()];
}

void ShowOrder::Advance() {
  if (FPlace + 1 < FDeck.size()) {
    ++FPlace;
    return;
  }
  PrepareNextDeck();
  FPreviousDeck = std::move(FDeck);
  FDeck = std::move(FNextDeck);
  FNextDeck.clear();
  FPlace = 0;
}

bool ShowOrder::GoBack() {
  if (FPlace > 0) {
    --FPlace;
    return true;
  }
  if (FChoice != OrderChoice::Shuffle) {
    FPlace = FDeck.size() - 1;
    return true;
  }
  if (FPreviousDeck.empty()) return false;
  // The deck left is the one that comes next again, so that going on retraces the same pictures.
  FNextDeck = std::move(FDeck);
  FDeck = std::move(FPreviousDeck);
  FPreviousDeck.clear();
  FPlace = FDeck.size() - 1;
  return true;
}

std::optional<std::string> ShowOrder::Kept() const {
  if (FChoice == OrderChoice::First) return std::nullopt;
  std::ostringstream text;
  text << kKeptMark << ' ' << static_cast<int>(FChoice) << ' ' << Hex(FListDigest) << ' ' << FCount << ' ' << FPlace;
  // The file-list order needs no deck: the place is the picture.
  if (FChoice == OrderChoice::Shuffle) {
    for (const std::int32_t picture : FDeck) text << ' ' << picture;
  }
  return text.str();
}

void ShowOrder::BeginAfresh() {
  FPlace = 0;
  FNextDeck.clear();
  FPreviousDeck.clear();
  if (FChoice == OrderChoice::Shuffle) {
    FDeck = DrawDeck(std::nullopt);
  } else {
    FDeck.resize(static_cast<std::size_t>(FCount));
    std::iota(FDeck.begin(), FDeck.end(), 0);
  }
}

// A start goes on with the picture after the kept place: resuming puts the place there.
bool ShowOrder::Resume(const std::string& kept) {
  std::istringstream words(kept);
  std::string mark, choice, digest, count, place;
  if (!(words >> mark >> choice >> digest >> count >> place) || mark != kKeptMark) return false;
  int keptChoice = -1;
  std::uint64_t keptDigest = 0;
  std::int32_t keptCount = 0;
  std::size_t keptPlace = 0;
  if (!ReadNumber(choice, keptChoice) || keptChoice != static_cast<int>(FChoice) ||
      !ReadNumber(digest, keptDigest, 16) || keptDigest != FListDigest || !ReadNumber(count, keptCount) ||
      keptCount != FCount || !ReadNumber(place, keptPlace) || keptPlace >= static_cast<std::size_t>(FCount)) {
    return false;
  }
  std::vector<std::int32_t> deck;
  if (FChoice == OrderChoice::Shuffle) {
    // The deck must hold every picture exactly once.
    std::vector<bool> seen(static_cast<std::size_t>(FCount), false);
    std::string word;
    while (words >> word) {
      std::int32_t picture = -1;
      if (!ReadNumber(word, picture) || picture < 0 || picture >= FCount || seen[static_cast<std::size_t>(picture)]) {
        return false;
      }
      seen[static_cast<std::size_t>(picture)] = true;
      deck.push_back(picture);
    }
    if (deck.size() != static_cast<std::size_t>(FCount)) return false;
  } else {
    std::string extra;
    if (words >> extra) return false;
    deck.resize(static_cast<std::size_t>(FCount));
    std::iota(deck.begin(), deck.end(), 0);
  }
  FDeck = std::move(deck);
  FPlace = keptPlace;
  Advance();
  return true;
}

std::vector<std::int32_t> ShowOrder::DrawDeck(std::optional<std::int32_t> shownLast) {
  std::vector<std::int32_t> deck(static_cast<std::size_t>(FCount));
  std::iota(deck.begin(), deck.end(), 0);
  // Fisher-Yates, from the back.
  for (std::size_t i = deck.size(); i > 1; --i) {
    const auto j = static_cast<std::size_t>(FDraw(static_cast<std::int32_t>(i)));
    std::swap(deck[i - 1], deck[j < i ? j : i - 1]);
  }
  if (shownLast && deck.size() > 1 && deck.front() == *shownLast) {
    const auto other = 1 + static_cast<std::size_t>(FDraw(static_cast<std::int32_t>(deck.size() - 1)));
    std::swap(deck.front(), deck[other < deck.size() ? other : deck.size() - 1]);
  }
  return deck;
}

void ShowOrder::PrepareNextDeck() {
  if (!FNextDeck.empty()) return;
  if (FChoice == OrderChoice::Shuffle) {
    FNextDeck = DrawDeck(Current());
  } else {
    FNextDeck.resize(static_cast<std::size_t>(FCount));
    std::iota(FNextDeck.begin(), FNextDeck.end(), 0);
  }
}

std::uint64_t FileListDigest(const platform::TStringList& fileList) {
  // FNV-1a over each file's name and a separator: the folder the files were unpacked to differs
  // between users and machines, the names are what the screensaver carries.
  std::uint64_t digest = 0xcbf29ce484222325ull;
  const auto add = [&digest](unsigned char byte) {
    digest ^= byte;
    digest *= 0x100000001b3ull;
  };
  for (const std::string& path : fileList.Lines()) {
    for (const char c : show_files::FileNameOf(path)) add(static_cast<unsigned char>(c));
    add('\n');
  }
  return digest;
}

}  // namespace screensaver
