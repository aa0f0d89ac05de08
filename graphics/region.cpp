#include "graphics/region.h"

#include <algorithm>

#include "graphics/region_bands.h"

namespace graphics {

using bands::Operation;

Region Region::rectangle(const Rect& rect) {
  Region region;
  const int left = std::min(rect.Left, rect.Right), right = std::max(rect.Left, rect.Right);
  const int top = std::min(rect.Top, rect.Bottom), bottom = std::max(rect.Top, rect.Bottom);
  if (left < right && top < bottom) region.bands_.push_back({top, bottom, {{left, right}}});
  return region;
}

Region Region::united(const Region& other) const {
  Region result = *this;
  result.unite(other);
  return result;
}

Region Region::intersected(const Region& other) const {
  Region result;
  result.bands_ = bands::combine(bands_.data(), bands_.size(), other.bands_.data(), other.bands_.size(),
                                 Operation::Intersection);
  return result;
}

Region Region::xored(const Region& other) const {
  Region result;
  result.bands_ = bands::combine(bands_.data(), bands_.size(), other.bands_.data(), other.bands_.size(),
                                 Operation::ExclusiveOr);
  return result;
}

// Only the bands of this region that share rows with other take part in the merge; the rest
// stay where they are. A region built top to bottom, piece by piece, therefore grows at its end
// at the cost of the new piece alone.
void Region::unite(const Region& other) {
  if (other.bands_.empty()) return;
  if (bands_.empty()) {
    bands_ = other.bands_;
    return;
  }
  const int top = other.bands_.front().top;
  const int bottom = other.bands_.back().bottom;
  // First band that reaches below top, and first band that starts at or below bottom; the
  // neighbours on either side join in so that equal touching bands are merged.
  auto first = std::upper_bound(bands_.begin(), bands_.end(), top,
                                [](int y, const Band& band) { return y < band.bottom; });
  auto last = std::lower_bound(first, bands_.end(), bottom, [](const Band& band, int y) { return band.top < y; });
  if (first != bands_.begin() && std::prev(first)->bottom == top) --first;
  if (last != bands_.end() && last->top == bottom) ++last;
  const auto firstIndex = first - bands_.begin();
  bands::Bands merged = bands::combine(&*first, static_cast<std::size_t>(last - first), other.bands_.data(),
                                       other.bands_.size(), Operation::Union);
  // Replace the merged range; the moves of the bands after it are cheap (no span is copied).
  const auto oldCount = last - first;
  const auto newCount = static_cast<std::ptrdiff_t>(merged.size());
  if (newCount > oldCount) {
    bands_.insert(bands_.begin() + firstIndex + oldCount, static_cast<std::size_t>(newCount - oldCount), Band{});
  } else if (newCount < oldCount) {
    bands_.erase(bands_.begin() + firstIndex + newCount, bands_.begin() + firstIndex + oldCount);
  }
  std::move(merged.begin(), merged.end(), bands_.begin() + firstIndex);
}

void Region::intersect(const Region& other) { *this = intersected(other); }

bool Region::contains(int x, int y) const {
  auto band = std::upper_bound(bands_.begin(), bands_.end(), y, [](int value, const Band& b) { return value < b.bottom; });
  if (band == bands_.end() || band->top > y) return false;
  auto span = std::upper_bound(band->spans.begin(), band->spans.end(), x,
                               [](int value, const Span& s) { return value < s.right; });
  return span != band->spans.end() && span->left <= x;
}

Rect Region::bounds() const {
  if (bands_.empty()) return {};
  Rect box{bands_.front().spans.front().left, bands_.front().top, bands_.front().spans.back().right,
           bands_.back().bottom};
  for (const Band& band : bands_) {
    box.Left = std::min(box.Left, band.spans.front().left);
    box.Right = std::max(box.Right, band.spans.back().right);
  }
  return box;
}

}  // namespace graphics
