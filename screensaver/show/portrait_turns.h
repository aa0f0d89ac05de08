#pragma once
// The turns of a show that pairs portraits (portrait_pairing.h), taken one at a time as the
// show's order comes: which pictures may join the picture of a turn, and which pictures the
// order passes over because they were shown already as a partner. What is known of each
// picture's shape is learnt from the turns as they are made: the show reads no picture twice
// to find it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "screensaver/show/portrait_pairing.h"
#include "screensaver/show/show_order.h"

namespace screensaver {

class PortraitTurns {
 public:
  // taken: when each picture was taken, by its record number.
  explicit PortraitTurns(std::vector<std::optional<std::int64_t>> taken);

  // Moves the order on to the picture of the next turn.
  void AdvanceToNextTurn(ShowOrder& order);
  // How many places after the order's current picture the next turn's picture stands.
  std::size_t PlacesToNextTurn(ShowOrder& order);
  // The pictures that may join the picture places after the order's current one, in the order
  // they are to be tried: the pictures shortly after it in the order that belong with it and
  // are not known to be of another shape or shown already.
  std::vector<std::int32_t> Candidates(ShowOrder& order, std::size_t places);
  // The turn of the order's current picture has come in: what it learnt of the shapes, and the
  // partner (one of candidates) it took, if any. A partner right after it is passed at once,
  // so that the order's kept place stands after both; one further on is passed at its turn.
  void TurnShown(ShowOrder& order, PictureShape shape, const std::vector<std::int32_t>& candidates,
                 const std::vector<PictureShape>& candidateShapes, std::optional<std::size_t> partner);

 private:
  PairingPicture Known(std::int32_t record) const;
  bool ShownAhead(std::int32_t record) const;
  // How far ahead a partner is looked for: never so far that the order comes round to the same
  // picture again.
  std::size_t LookAhead() const;

  std::vector<std::optional<std::int64_t>> FTaken;
  std::vector<PictureShape> FShapes;
  std::vector<std::int32_t> FShownAhead;
};

}  // namespace screensaver
