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
    region.FSpans.push_back({left, right});
    region.FBands.push_back({top, bottom, 0, 1});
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
  if (other.FBands.empty()) return;
  if (FBands.empty()) {
    *this = other;
    return;
  }
  const int top = other.FBands.front().Top;
  const int bottom = other.FBands.back().Bottom;
  // First band that reaches below top, and first band that starts at or below bottom; the
  // neighbours on either side join in so that equal touching bands are merged.
  auto first = std::upper_bound(FBands.begin(), FBands.end(), top,
                                [](int y, const StoredBand& band) { return y < band.Bottom; });
  auto last = std::lower_bound(first, FBands.end(), bottom, [](const StoredBand& band, int y) { return band.Top < y; });
  if (first != FBands.begin() && std::prev(first)->Bottom == top) --first;
  if (last != FBands.end() && last->Top == bottom) ++last;
  const BandList all = Bands();
  const BandList touched(all.begin() + (first - FBands.begin()), all.begin() + (last - FBands.begin()));

  // The merged rows are built apart, then take the place of the touched ones.
  Region merged;
  bands::Builder out(merged);
  bands::Combine(touched, other.Bands(), Operation::Union, out);
  const auto spanFrom = static_cast<std::ptrdiff_t>(first != FBands.end() ? first->First : FSpans.size());
  const auto spanTo = static_cast<std::ptrdiff_t>(first != last ? std::prev(last)->Last : spanFrom);
  const auto spanGrowth = static_cast<std::ptrdiff_t>(merged.FSpans.size()) - (spanTo - spanFrom);
  const auto bandFrom = first - FBands.begin();
  const auto bandGrowth = static_cast<std::ptrdiff_t>(merged.FBands.size()) - (last - first);

  if (spanGrowth > 0) {
    FSpans.insert(FSpans.begin() + spanTo, static_cast<std::size_t>(spanGrowth), Span{});
  } else if (spanGrowth < 0) {
    FSpans.erase(FSpans.begin() + spanTo + spanGrowth, FSpans.begin() + spanTo);
  }
  std::copy(merged.FSpans.begin(), merged.FSpans.end(), FSpans.begin() + spanFrom);

  const auto bandTo = last - FBands.begin();
  if (bandGrowth > 0) {
    FBands.insert(FBands.begin() + bandTo, static_cast<std::size_t>(bandGrowth), StoredBand{});
  } else if (bandGrowth < 0) {
    FBands.erase(FBands.begin() + bandTo + bandGrowth, FBands.begin() + bandTo);
  }
  const auto offset = static_cast<std::uint32_t>(spanFrom);
  auto band = FBands.begin() + bandFrom;
  for (const StoredBand& made : merged.FBands) *band++ = {made.Top, made.Bottom, made.First + offset, made.Last + offset};
  // The bands below the merged ones keep their spans, which moved by the growth.
  for (; band != FBands.end(); ++band) {
    band->First = static_cast<std::uint32_t>(band->First + spanGrowth);
    band->Last = static_cast<std::uint32_t>(band->Last + spanGrowth);
  }
}

void Region::Intersect(const Region& other) { *this = Intersected(other); }

bool Region::Contains(int x, int y) const {
  auto band = std::upper_bound(FBands.begin(), FBands.end(), y,
                               [](int value, const StoredBand& b) { return value < b.Bottom; });
  if (band == FBands.end() || band->Top > y) return false;
  const auto last = FSpans.begin() + band->Last;
  auto span = std::upper_bound(FSpans.begin() + band->First, last, x, [](int value, const Span& s) { return value < s.Right; });
  return span != last && span->Left <= x;
}

Rect Region::Bounds() const {
  if (FBands.empty()) return {};
  Rect box{FSpans[FBands.front().First].Left, FBands.front().Top, FSpans[FBands.front().Last - 1].Right,
           FBands.back().Bottom};
  for (const StoredBand& band : FBands) {
    box.Left = std::min(box.Left, FSpans[band.First].Left);
    box.Right = std::max(box.Right, FSpans[band.Last - 1].Right);
  }
  return box;
}

}  // namespace graphics
