// Which portraits the show pairs on a wide monitor: the rule over a sequence of shapes and
// dates, and the same rule taken turn by turn as the show's order comes, decks included.

#include "screensaver/show/portrait_pairing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "screensaver/show/portrait_turns.h"
#include "screensaver/show/show_order.h"

namespace {

using screensaver::PairingPicture;
using screensaver::PictureShape;
using screensaver::SecondsTaken;
using screensaver::ShownTurn;

constexpr PictureShape P = PictureShape::Portrait;
constexpr PictureShape L = PictureShape::Landscape;

TEST(PortraitPairing, DatesTakenReadAsTheRecordHoldsThemAndAnythingElseAsUnknown) {
  const auto day = [](const char* date) { return *SecondsTaken(date) / 86400; };
  EXPECT_EQ(day("1970:01:02 00:00:00"), 1);
  EXPECT_EQ(day("2024:03:01 10:00:00") - day("2024:02:28 10:00:00"), 2) << "a leap year's February";
  EXPECT_EQ(*SecondsTaken("2023:12:31 23:59:59") + 1, *SecondsTaken("2024:01:01 00:00:00"));
  for (const char* unknown : {" ", "", "0000:00:00 00:00:00", "2024:13:01 10:00:00", "2024:01:01 24:00:00",
                              "2024-01-01 10:00:00", "2024:01:01 10:00", "2024:01:01 10:00:00 ", "2024:0a:01 10:00:00"}) {
    EXPECT_FALSE(SecondsTaken(unknown)) << '"' << unknown << '"';
  }
}

struct Photo {
  PictureShape Shape;
  const char* Taken;  // nullptr: unknown
};

// The pictures in the order they come; picture k has record k unless records says otherwise.
std::vector<PairingPicture> Pictures(const std::vector<Photo>& photos, const std::vector<int>& records = {}) {
  std::vector<PairingPicture> pictures;
  for (std::size_t k = 0; k < photos.size(); ++k) {
    pictures.push_back({records.empty() ? static_cast<std::int32_t>(k) : records[k], photos[k].Shape,
                        photos[k].Taken ? SecondsTaken(photos[k].Taken) : std::nullopt});
  }
  return pictures;
}

TEST(PortraitPairing, PortraitsThatBelongTogetherAreShownAsOnePictureOnAWideMonitor) {
  using Turns = std::vector<ShownTurn>;
  const char* day1 = "2024:06:01 10:00:00";
  const struct {
    const char* Name;
    std::vector<Photo> Photos;
    std::vector<int> Records;
    bool Wide;
    Turns Expected;
  } cases[] = {
      {"two portraits of a day", {{P, day1}, {P, "2024:06:01 18:30:00"}}, {}, true, {{0, 1}}},
      {"just under two days apart", {{P, day1}, {P, "2024:06:03 09:59:59"}}, {}, true, {{0, 1}}},
      {"two days apart", {{P, day1}, {P, "2024:06:03 10:00:00"}}, {}, true, {{0, {}}, {1, {}}}},
      {"on a portrait monitor", {{P, day1}, {P, day1}}, {}, false, {{0, {}}, {1, {}}}},
      {"a lone portrait between landscapes", {{L, day1}, {P, day1}, {L, day1}}, {}, true,
       {{0, {}}, {1, {}}, {2, {}}}},
      {"a landscape and a portrait", {{L, day1}, {P, day1}}, {}, true, {{0, {}}, {1, {}}}},
      {"the partner drawn past a landscape, which follows the pair", {{P, day1}, {L, day1}, {P, day1}}, {}, true,
       {{0, 2}, {1, {}}}},
      {"no further than the look-ahead", {{P, day1}, {L, day1}, {L, day1}, {L, day1}, {L, day1}, {P, day1}}, {}, true,
       {{0, {}}, {1, {}}, {2, {}}, {3, {}}, {4, {}}, {5, {}}}},
      {"a portrait that does not belong is passed over for one that does",
       {{P, day1}, {P, "2024:07:01 10:00:00"}, {P, day1}, {P, "2024:07:01 11:00:00"}}, {}, true, {{0, 2}, {1, 3}}},
      {"three portraits: a pair and one alone", {{P, day1}, {P, day1}, {P, day1}}, {}, true, {{0, 1}, {2, {}}}},
      {"undated neighbours in the maker's order", {{P, nullptr}, {P, nullptr}}, {}, true, {{0, 1}}},
      {"undated, far apart in the maker's order", {{P, nullptr}, {P, nullptr}}, {3, 9}, true, {{0, {}}, {1, {}}}},
      {"one dated, one not: by the maker's order", {{P, day1}, {P, nullptr}}, {5, 6}, true, {{0, 1}}},
      {"the same picture twice is no pair", {{P, day1}, {P, day1}}, {4, 4}, true, {{0, {}}, {1, {}}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(screensaver::PairUp(Pictures(c.Photos, c.Records), c.Wide), c.Expected) << c.Name;
  }
}

// A phone's folder as the maker orders it: half portraits in runs and alone, taken over four
// days in bursts, named (and so ordered) by the time they were taken.
std::vector<PairingPicture> PhoneFolder(int count, std::uint32_t seed) {
  std::vector<PairingPicture> pictures;
  std::int64_t taken = *SecondsTaken("2024:06:01 08:00:00");
  for (int k = 0; k < count; ++k) {
    seed = seed * 1664525u + 1013904223u;
    const PictureShape shape = (seed >> 16) % 2 ? P : L;
    // Mostly minutes apart, now and then a few hours: four days for 200 photos.
    taken += ((seed >> 8) % 8 == 0) ? 3 * 3600 + (seed >> 20) % 7200 : 60 + (seed >> 12) % 600;
    pictures.push_back({k, shape, taken});
  }
  return pictures;
}

TEST(PortraitPairing, OnAPhonesFolderFourPortraitsInFiveArePairedAndNoneAcrossMoreThanTwoDays) {
  for (const std::uint32_t seed : {1u, 7u, 2024u}) {
    const std::vector<PairingPicture> folder = PhoneFolder(200, seed);
    int portraits = 0, paired = 0;
    for (const PairingPicture& picture : folder) portraits += picture.Shape == P;
    for (const ShownTurn& turn : screensaver::PairUp(folder, true)) {
      if (!turn.Partner) continue;
      paired += 2;
      const std::int64_t apart = *folder[*turn.Partner].Taken - *folder[turn.First].Taken;
      EXPECT_LT(apart < 0 ? -apart : apart, screensaver::kPairedSecondsApart);
    }
    EXPECT_GE(paired * 5, portraits * 4) << paired << " of " << portraits << " portraits paired, seed " << seed;
  }
}

// The show takes the rule turn by turn, learning each picture's shape as it is decoded, over the
// order's decks: a portrait at the end of a deck pairs with one at the start of the next, the
// partner is passed at its turn, and every picture still comes once in each deck.
TEST(PortraitPairing, TheShowsTurnsFollowTheRuleAcrossTheEndOfAShuffledDeck) {
  constexpr int kCount = 7;
  const auto draws = [](std::int32_t bound) { return bound / 2; };
  // The decks this draw makes: every picture once in each, landscapes but for the two at the seam.
  std::vector<std::int32_t> walked;
  {
    screensaver::ShowOrder order(screensaver::OrderChoice::Shuffle, kCount, 0, std::nullopt, draws);
    for (int k = 0; k < 2 * kCount; ++k, order.Advance()) walked.push_back(order.Current());
  }
  std::vector<PictureShape> shapes(kCount, L);
  shapes[static_cast<std::size_t>(walked[kCount - 1])] = P;
  shapes[static_cast<std::size_t>(walked[kCount + 1])] = P;  // drawn past the next deck's first card
  ASSERT_NE(walked[kCount - 1], walked[kCount + 1]);

  screensaver::PortraitTurns turns(std::vector<std::optional<std::int64_t>>(kCount, SecondsTaken("2024:06:01 10:00:00")));
  screensaver::ShowOrder order(screensaver::OrderChoice::Shuffle, kCount, 0, std::nullopt, draws);
  std::vector<ShownTurn> shown;  // by the records shown
  std::vector<std::int32_t> seen;
  for (int turn = 0; turn < 2 * kCount - 1; ++turn) {
    if (turn > 0) turns.AdvanceToNextTurn(order);
    const std::int32_t first = order.Current();
    const std::vector<std::int32_t> candidates = turns.Candidates(order, 0);
    // What the worker finds: the first candidate that is a portrait, for a portrait.
    std::vector<PictureShape> learnt(candidates.size(), PictureShape::Unknown);
    std::optional<std::size_t> partner;
    for (std::size_t i = 0; shapes[static_cast<std::size_t>(first)] == P && i < candidates.size(); ++i) {
      learnt[i] = shapes[static_cast<std::size_t>(candidates[i])];
      if (learnt[i] == P) {
        partner = i;
        break;
      }
    }
    turns.TurnShown(order, shapes[static_cast<std::size_t>(first)], candidates, learnt, partner);
    shown.push_back({static_cast<std::size_t>(first), partner ? std::optional<std::size_t>(candidates[*partner]) : std::nullopt});
    seen.push_back(first);
    if (partner) seen.push_back(candidates[*partner]);
  }
  const auto at = [&](int place) { return static_cast<std::size_t>(walked[static_cast<std::size_t>(place)]); };
  EXPECT_EQ(shown[kCount - 1], (ShownTurn{at(kCount - 1), at(kCount + 1)})) << "the pair across the decks";
  EXPECT_EQ(shown[kCount].First, at(kCount)) << "the card drawn past follows the pair";
  EXPECT_EQ(shown[kCount + 1].First, at(kCount + 2)) << "the partner is not shown again";
  std::vector<std::int32_t> firstDeck(seen.begin(), seen.begin() + kCount);
  std::vector<std::int32_t> secondDeck(seen.begin() + kCount, seen.begin() + 2 * kCount);
  std::sort(firstDeck.begin(), firstDeck.end());
  std::sort(secondDeck.begin(), secondDeck.end());
  EXPECT_EQ(firstDeck, secondDeck);
  EXPECT_EQ(std::adjacent_find(secondDeck.begin(), secondDeck.end()), secondDeck.end()) << "each picture once";
}

}  // namespace
