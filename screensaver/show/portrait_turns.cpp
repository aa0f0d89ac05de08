/*
 * Steps a running show from turn to turn while its order is still unfolding. PlacesToNextTurn and
 * Candidates look ahead without moving the order, so a turn can be prepared early;
 * AdvanceToNextTurn then moves to it, and TurnShown records the outcome. FShownAhead links these
 * calls: TurnShown adds partners that stand further on, and AdvanceToNextTurn removes them as it
 * passes.
 */
#include "screensaver/show/portrait_turns.h"

#include <algorithm>

namespace screensaver {

PortraitTurns::PortraitTurns(std::vector<std::optional<std::int64_t>> taken)
    : FTaken(std::move(taken)), FShapes(FTaken.size(), PictureShape::Unknown) {}

void PortraitTurns::AdvanceToNextTurn(ShowOrder& order) {
  order.Advance();
  for (std::size_t passed = 0; passed < FTaken.size() && ShownAhead(order.Current()); ++passed) {
    // Forgotten once passed, so that the picture is shown again when the order next brings it.
    std::erase(FShownAhead, order.Current());
    order.Advance();
  }
}

std::size_t PortraitTurns::PlacesToNextTurn(ShowOrder& order) {
  std::size_t places = 1;
  while (places + 1 < FTaken.size() && ShownAhead(order.Ahead(places))) ++places;
  return places;
}

std::vector<std::int32_t> PortraitTurns::Candidates(ShowOrder& order, std::size_t places) {
  std::vector<std::int32_t> candidates;
  const PairingPicture first = Known(order.Ahead(places));
  if (first.Shape == PictureShape::Landscape) return candidates;
  // With three pictures and places 1, LookAhead is 2 and both others are tried; with places 2,
  // only one is.
  for (std::size_t ahead = 1; ahead <= LookAhead() && places + ahead <= FTaken.size(); ++ahead) {
    const PairingPicture candidate = Known(order.Ahead(places + ahead));
    // An unknown shape stays a candidate, as only loading the picture can settle it.
    if (candidate.Shape == PictureShape::Landscape || ShownAhead(candidate.Record)) continue;
    if (BelongTogether(first, candidate)) candidates.push_back(candidate.Record);
  }
  return candidates;
}

void PortraitTurns::TurnShown(ShowOrder& order, PictureShape shape, const std::vector<std::int32_t>& candidates,
                              const std::vector<PictureShape>& candidateShapes, std::optional<std::size_t> partner) {
  const auto learn = [this](std::int32_t record, PictureShape learnt) {
    if (learnt != PictureShape::Unknown && record >= 0 && static_cast<std::size_t>(record) < FShapes.size()) {
      FShapes[static_cast<std::size_t>(record)] = learnt;
    }
  };
  // Must come before the order may advance below, while Current is still the picture the shape
  // belongs to.
  learn(order.Current(), shape);
  for (std::size_t i = 0; i < candidates.size() && i < candidateShapes.size(); ++i) learn(candidates[i], candidateShapes[i]);
  if (!partner || *partner >= candidates.size()) return;
  const std::int32_t record = candidates[*partner];
  if (FTaken.size() > 1 && order.Ahead(1) == record) {
    order.Advance();
  } else {
    FShownAhead.push_back(record);
  }
}

PairingPicture PortraitTurns::Known(std::int32_t record) const {
  const auto at = static_cast<std::size_t>(record);
  if (record < 0 || at >= FTaken.size()) return PairingPicture{record, PictureShape::Unknown, std::nullopt};
  return PairingPicture{record, FShapes[at], FTaken[at]};
}

bool PortraitTurns::ShownAhead(std::int32_t record) const {
  return std::find(FShownAhead.begin(), FShownAhead.end(), record) != FShownAhead.end();
}

std::size_t PortraitTurns::LookAhead() const {
  return FTaken.empty() ? 0 : std::min(kPartnerLookAhead, FTaken.size() - 1);
}

}  // namespace screensaver
