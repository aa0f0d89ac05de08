#pragma once
// Which portrait photos the show puts side by side on a wide monitor, as one rule over the
// pictures in the order they come.
//
// A portrait photo takes as its partner the first portrait among the next few pictures of the
// show's order (kPartnerLookAhead) that belongs with it: both taken less than two days apart
// where both carry a date taken, else neighbours in the maker's order (a folder's photos stay
// together there). The partner is shown with it at once and skipped when its own turn comes,
// so that every picture still comes once; the pictures it was drawn past follow the pair. A
// landscape or square photo, and any picture on a monitor that is not wider than tall, is
// shown alone.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace screensaver {

enum class PictureShape { Unknown, Landscape, Portrait };

// Taller than wide; a square photo is no portrait.
PictureShape ShapeOf(int width, int height);

struct PairingPicture {
  std::int32_t Record = 0;  // the picture's number in the maker's order
  PictureShape Shape = PictureShape::Unknown;
  std::optional<std::int64_t> Taken;  // seconds, comparable between pictures; none when unknown
  bool operator==(const PairingPicture&) const = default;
};

// How far ahead in the show's order a partner is looked for, and how far apart in the maker's
// order two undated photos may stand and still be neighbours.
inline constexpr std::size_t kPartnerLookAhead = 4;
// Photos taken this long apart or more are not shown together.
inline constexpr std::int64_t kPairedSecondsApart = 2 * 24 * 60 * 60;

// The seconds of a date taken as the picture record holds it, "YYYY:MM:DD HH:MM:SS"; none for
// a space (unknown) or any text that is not such a date.
std::optional<std::int64_t> SecondsTaken(std::string_view dateTaken);

// Whether two different pictures belong together by their dates, or else by their places in
// the maker's order; shapes are not looked at.
bool BelongTogether(const PairingPicture& first, const PairingPicture& second);

// Whether a monitor of this size pairs portraits at all.
inline bool PairsPortraits(int width, int height) { return width > height; }

// One turn of the show: the place in the order of the picture shown, and of its partner.
struct ShownTurn {
  std::size_t First = 0;
  std::optional<std::size_t> Partner;
  bool operator==(const ShownTurn&) const = default;
};

// The turns of the show over pictures in the order they come, on a monitor that pairs
// portraits or not.
std::vector<ShownTurn> PairUp(std::span<const PairingPicture> shown, bool pairsPortraits);

}  // namespace screensaver
