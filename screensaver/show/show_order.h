#pragma once
// The order the show brings its pictures in, and what it keeps of it between starts.
//
//  - First: file-list order, every start at the first picture; nothing is kept.
//  - Continue: file-list order, a start going on with the picture after the one the previous
//    start showed last.
//  - Shuffle: every picture once in a random order (a deck), a new deck when one is used up,
//    never the same picture twice in a row across decks; a start goes on in the deck.
//
// What is kept is a short text naming the order, the screensaver's file list (by a digest) and
// the place; a kept text that is damaged, made for another file list or another order, or that
// does not fit the pictures, is set aside and the show begins afresh.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "screensaver/show/settings.h"

namespace screensaver {

class ShowOrder {
 public:
  // A number drawn uniformly from 0 to bound - 1.
  using Draw = std::function<std::int32_t(std::int32_t bound)>;

  // count pictures (at least 1); listDigest names the file list the kept text must be made for.
  ShowOrder(OrderChoice choice, std::int32_t count, std::uint64_t listDigest, const std::optional<std::string>& kept,
            Draw draw);

  // The picture now shown.
  std::int32_t Current() const { return FDeck[FPlace]; }
  // The picture that comes after it (drawing the next deck when this one ends).
  std::int32_t Next();
  // The picture places after the current one (0: the current one, 1: Next()), drawing the
  // next deck when this one ends; places must not pass the number of pictures.
  std::int32_t Ahead(std::size_t places);
  // The next picture becomes the current one.
  void Advance();
  // The picture shown before the current one becomes the current one again: the one before it
  // in the deck, or the last of the deck before (the file-list order wraps to the last picture).
  // False, and nothing changes, at the first picture of a shuffled show, which has none before.
  bool GoBack();
  // The text to keep so that the next start goes on after the current picture; nullopt for
  // the order that keeps nothing.
  std::optional<std::string> Kept() const;

 private:
  void BeginAfresh();
  bool Resume(const std::string& kept);
  // A new deck of every picture, whose first is not the picture shown last.
  std::vector<std::int32_t> DrawDeck(std::optional<std::int32_t> shownLast);
  void PrepareNextDeck();

  OrderChoice FChoice;
  std::int32_t FCount;
  std::uint64_t FListDigest;
  Draw FDraw;
  std::vector<std::int32_t> FDeck;  // the pictures in the order they come; file-list order but shuffled
  std::size_t FPlace = 0;
  std::vector<std::int32_t> FNextDeck;  // drawn when the next picture is asked for at the deck's end
  std::vector<std::int32_t> FPreviousDeck;  // the deck used up before this one, to go back into
};

// A digest of the screensaver's carried files: the names of the listed files, in order.
std::uint64_t FileListDigest(const platform::TStringList& fileList);

}  // namespace screensaver
