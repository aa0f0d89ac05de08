#include "graphics/region.h"

#include <algorithm>

#include "graphics/region_bands.h"

namespace graphics {

using bands::Operation;

Region Region::rectangle(const Rect& rect) {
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

Region combined(const Region& a, const Region& b, Operation operation) {
  Region result;
  bands::Builder out(result);
  const Region::BandList aBands = a.bands(), bBands = b.bands();
  if (operation != Operation::Intersection) out.reserve(aBands.size() + bBands.size(), 0);
  bands::combine(aBands, bBands, operation, out);
  return result;
}

}  // namespace

Region Region::united(const Region& other) const {
  Region result = *this;
  result.unite(other);
  return result;
}

Region Region::intersected(const Region& other) const { return combined(*this, other, Operation::Intersection); }

Region Region::xored(const Region& other) const { return combined(*this, other, Operation::ExclusiveOr); }

// Only the bands of this region that share rows with other take part in the merge; the rest
// stay where they are. A region built top to bottom, piece by piece, therefore grows at its end
// at the cost of the new piece alone.
void Region::unite(const Region& other) {
  if (other.bands_.empty()) return;
  if (bands_.empty()) {
    *this = other;
    return;
  }
  const int top = other.bands_.front().top;
  const int bottom = other.bands_.back().bottom;
  // First band that reaches below top, and first band that starts at or below bottom; the
  // neighbours on either side join in so that equal touching bands are merged.
  auto first = std::upper_bound(bands_.begin(), bands_.end(), top,
                                [](int y, const StoredBand& band) { return y < band.bottom; });
  auto last = std::lower_bound(first, bands_.end(), bottom, [](const StoredBand& band, int y) { return band.top < y; });
  if (first != bands_.begin() && std::prev(first)->bottom == top) --first;
  if (last != bands_.end() && last->top == bottom) ++last;
  const BandList all = bands();
  const BandList touched(all.begin() + (first - bands_.begin()), all.begin() + (last - bands_.begin()));

  // The merged rows are built apart, then take the place of the touched ones.
  Region merged;
  bands::Builder out(merged);
  bands::combine(touched, other.bands(), Operation::Union, out);
  const auto spanFrom = static_cast<std::ptrdiff_t>(first != bands_.end() ? first->first : spans_.size());
  const auto spanTo = static_cast<std::ptrdiff_t>(first != last ? std::prev(last)->last : spanFrom);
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
  for (const StoredBand& made : merged.bands_) *band++ = {made.top, made.bottom, made.first + offset, made.last + offset};
  // The bands below the merged ones keep their spans, which moved by the growth.
  for (; band != bands_.end(); ++band) {
    band->first = static_cast<std::uint32_t>(band->first + spanGrowth);
    band->last = static_cast<std::uint32_t>(band->last + spanGrowth);
  }
}

void Region::intersect(const Region& other) { *this = intersected(other); }

bool Region::contains(int x, int y) const {
  auto band = std::upper_bound(bands_.begin(), bands_.end(), y,
                               [](int value, const StoredBand& b) { return value < b.bottom; });
  if (band == bands_.end() || band->top > y) return false;
  const auto last = spans_.begin() + band->last;
  auto span = std::upper_bound(spans_.begin() + band->first, last, x, [](int value, const Span& s) { return value < s.right; });
  return span != last && span->left <= x;
}

Rect Region::bounds() const {
  if (bands_.empty()) return {};
  Rect box{spans_[bands_.front().first].left, bands_.front().top, spans_[bands_.front().last - 1].right,
           bands_.back().bottom};
  for (const StoredBand& band : bands_) {
    box.Left = std::min(box.Left, spans_[band.first].left);
    box.Right = std::max(box.Right, spans_[band.last - 1].right);
  }
  return box;
}

}  // namespace graphics
