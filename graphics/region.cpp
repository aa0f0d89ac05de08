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
  if (other.bands_.size() == 1 && other.bands_.front().spans.size() == 1) {
    const Band& band = other.bands_.front();
    uniteRectangle(band.spans.front().left, band.top, band.spans.front().right, band.bottom);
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

namespace {

// Adds [left, right) to a row's sorted spans, joining every span it touches.
void addSpan(std::vector<Region::Span>& spans, int left, int right) {
  auto first = std::lower_bound(spans.begin(), spans.end(), left,
                                [](const Region::Span& span, int x) { return span.right < x; });
  auto last = std::upper_bound(first, spans.end(), right, [](int x, const Region::Span& span) { return x < span.left; });
  if (first == last) {
    spans.insert(first, {left, right});
    return;
  }
  first->left = std::min(first->left, left);
  first->right = std::max(std::prev(last)->right, right);
  spans.erase(first + 1, last);
}

}  // namespace

// Uniting one rectangle edits the bands it crosses in place: a band is split where the rectangle
// begins or ends inside it, rows without a band get one, and each crossed band takes the span.
// Nothing outside those rows is touched or copied.
void Region::uniteRectangle(int left, int top, int right, int bottom) {
  auto index = static_cast<std::size_t>(
      std::upper_bound(bands_.begin(), bands_.end(), top, [](int y, const Band& band) { return y < band.bottom; }) -
      bands_.begin());
  const std::size_t firstTouched = index;
  if (index < bands_.size() && bands_[index].top < top) {
    Band upper{bands_[index].top, top, bands_[index].spans};
    bands_[index].top = top;
    bands_.insert(bands_.begin() + static_cast<std::ptrdiff_t>(index), std::move(upper));
    ++index;
  }
  int y = top;
  while (y < bottom) {
    if (index == bands_.size() || bands_[index].top >= bottom) {
      bands_.insert(bands_.begin() + static_cast<std::ptrdiff_t>(index), Band{y, bottom, {{left, right}}});
      ++index;
      break;
    }
    if (bands_[index].top > y) {
      const int gapBottom = bands_[index].top;
      bands_.insert(bands_.begin() + static_cast<std::ptrdiff_t>(index), Band{y, gapBottom, {{left, right}}});
      ++index;
      y = gapBottom;
      continue;
    }
    if (bands_[index].bottom > bottom) {
      Band lower{bottom, bands_[index].bottom, bands_[index].spans};
      bands_[index].bottom = bottom;
      bands_.insert(bands_.begin() + static_cast<std::ptrdiff_t>(index) + 1, std::move(lower));
    }
    addSpan(bands_[index].spans, left, right);
    y = bands_[index].bottom;
    ++index;
  }
  // Join touching bands with equal spans, from the band above the change to the one below it.
  const std::size_t from = firstTouched > 0 ? firstTouched - 1 : 0;
  const std::size_t to = std::min(index + 1, bands_.size());
  std::size_t kept = from;
  for (std::size_t i = from + 1; i < to; ++i) {
    Band& last = bands_[kept];
    if (last.bottom == bands_[i].top && last.spans == bands_[i].spans) {
      last.bottom = bands_[i].bottom;
    } else if (++kept != i) {
      bands_[kept] = std::move(bands_[i]);
    }
  }
  bands_.erase(bands_.begin() + static_cast<std::ptrdiff_t>(kept) + 1, bands_.begin() + static_cast<std::ptrdiff_t>(to));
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
