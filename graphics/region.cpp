#include "graphics/region.h"

#include <algorithm>

#include "graphics/region_bands.h"

namespace graphics {

using bands::Operation;

Region Region::Rectangle(const Rect& rect) {
  Region region;
  const int left = std::min(rect.Left, rect.Right), right = std::max(rect.Left, rect.Right);
  const int top = std::min(rect.Top, rect.Bottom), bottom = std::max(rect.Top, rect.Bottom);
  if (left < right && top < bottom) {
    region.spans_.push_back({left, right});
    region.bands_.push_back({top, bottom, 0, 1});
  }
  return region;
}

namespace {

Region Combined(const Region& a, const Region& b, Operation operation) {
  Region result;
  bands::Builder out(result);
  const Region::BandList aBands = a.Bands(), bBands = b.Bands();
  if (operation != Operation::Intersection) out.Reserve(aBands.size() + bBands.size(), 0);
  bands::Combine(aBands, bBands, operation, out);
  return result;
}

}  // namespace

Region Region::United(const Region& other) const {
  Region result = *this;
  result.Unite(other);
  return result;
}

Region Region::Intersected(const Region& other) const { return Combined(*this, other, Operation::Intersection); }

Region Region::Xored(const Region& other) const { return Combined(*this, other, Operation::ExclusiveOr); }

// Only the bands of this region that share rows with other take part in the merge; the rest
// stay where they are. A region built top to bottom, piece by piece, therefore grows at its end
// at the cost of the new piece alone.
void Region::Unite(const Region& other) {
  if (other.bands_.empty()) return;
  if (bands_.empty()) {
    *this = other;
    return;
  }
  const int top = other.bands_.front().Top;
  const int bottom = other.bands_.back().Bottom;
  // First band that reaches below top, and first band that starts at or below bottom; the
  // neighbours on either side join in so that equal touching bands are merged.
  auto first = std::upper_bound(bands_.begin(), bands_.end(), top,
                                [](int y, const StoredBand& band) { return y < band.Bottom; });
  auto last = std::lower_bound(first, bands_.end(), bottom, [](const StoredBand& band, int y) { return band.Top < y; });
  if (first != bands_.begin() && std::prev(first)->Bottom == top) --first;
  if (last != bands_.end() && last->Top == bottom) ++last;
  const BandList all = Bands();
  const BandList touched(all.begin() + (first - bands_.begin()), all.begin() + (last - bands_.begin()));

  // The merged rows are built apart, then take the place of the touched ones.
  Region merged;
  bands::Builder out(merged);
  bands::Combine(touched, other.Bands(), Operation::Union, out);
  const auto spanFrom = static_cast<std::ptrdiff_t>(first != bands_.end() ? first->First : spans_.size());
  const auto spanTo = static_cast<std::ptrdiff_t>(first != last ? std::prev(last)->Last : spanFrom);
  const auto spanGrowth = static_cast<std::ptrdiff_t>(merged.spans_.size()) - (spanTo - spanFrom);
  const auto bandFrom = first - bands_.begin();
  const auto bandGrowth = static_cast<std::ptrdiff_t>(merged.bands_.size()) - (last - first);

  if (spanGrowth > 0) {
    spans_.insert(spans_.begin() + spanTo, static_cast<std::size_t>(spanGrowth), Span{});
  } else if (spanGrowth < 0) {
    spans_.erase(spans_.begin() + spanTo + spanGrowth, spans_.begin() + spanTo);
  }
  std::copy(merged.spans_.begin(), merged.spans_.end(), spans_.begin() + spanFrom);

  const auto bandTo = last - bands_.begin();
  if (bandGrowth > 0) {
    bands_.insert(bands_.begin() + bandTo, static_cast<std::size_t>(bandGrowth), StoredBand{});
  } else if (bandGrowth < 0) {
    bands_.erase(bands_.begin() + bandTo + bandGrowth, bands_.begin() + bandTo);
  }
  const auto offset = static_cast<std::uint32_t>(spanFrom);
  auto band = bands_.begin() + bandFrom;
  for (const StoredBand& made : merged.bands_) *band++ = {made.Top, made.Bottom, made.First + offset, made.Last + offset};
  // The bands below the merged ones keep their spans, which moved by the growth.
  for (; band != bands_.end(); ++band) {
    band->First = static_cast<std::uint32_t>(band->First + spanGrowth);
    band->Last = static_cast<std::uint32_t>(band->Last + spanGrowth);
  }
}

void Region::Intersect(const Region& other) { *this = Intersected(other); }

bool Region::Contains(int x, int y) const {
  auto band = std::upper_bound(bands_.begin(), bands_.end(), y,
                               [](int value, const StoredBand& b) { return value < b.Bottom; });
  if (band == bands_.end() || band->Top > y) return false;
  const auto last = spans_.begin() + band->Last;
  auto span = std::upper_bound(spans_.begin() + band->First, last, x, [](int value, const Span& s) { return value < s.Right; });
  return span != last && span->Left <= x;
}

Rect Region::Bounds() const {
  if (bands_.empty()) return {};
  Rect box{spans_[bands_.front().First].Left, bands_.front().Top, spans_[bands_.front().Last - 1].Right,
           bands_.back().Bottom};
  for (const StoredBand& band : bands_) {
    box.Left = std::min(box.Left, spans_[band.First].Left);
    box.Right = std::max(box.Right, spans_[band.Last - 1].Right);
  }
  return box;
}

}  // namespace graphics
