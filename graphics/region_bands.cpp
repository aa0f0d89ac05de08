#include "graphics/region_bands.h"

#include <algorithm>
#include <climits>

namespace graphics::bands {
namespace {

using Span = Region::Span;

bool inside(Operation operation, bool inA, bool inB) {
  switch (operation) {
    case Operation::Union:
      return inA || inB;
    case Operation::Intersection:
      return inA && inB;
    case Operation::ExclusiveOr:
      return inA != inB;
  }
  return false;
}

// One pass over the span edges of both rows, in x order.
std::vector<Span> combineSpans(const std::vector<Span>& a, const std::vector<Span>& b, Operation operation) {
  std::vector<Span> result;
  std::size_t ia = 0, ib = 0;
  bool inA = false, inB = false, open = false;
  int start = 0;
  while (ia < a.size() || ib < b.size()) {
    const int xa = ia < a.size() ? (inA ? a[ia].right : a[ia].left) : INT_MAX;
    const int xb = ib < b.size() ? (inB ? b[ib].right : b[ib].left) : INT_MAX;
    const int x = std::min(xa, xb);
    if (ia < a.size() && xa == x) {
      if (inA) ++ia;
      inA = !inA;
    }
    if (ib < b.size() && xb == x) {
      if (inB) ++ib;
      inB = !inB;
    }
    const bool now = inside(operation, inA, inB);
    if (now && !open) {
      start = x;
      open = true;
    } else if (!now && open) {
      result.push_back({start, x});
      open = false;
    }
  }
  return result;
}

}  // namespace

void appendBand(Bands& target, int top, int bottom, std::vector<Span>&& spans) {
  if (spans.empty() || bottom <= top) return;
  if (!target.empty()) {
    Region::Band& last = target.back();
    if (last.bottom == top && last.spans == spans) {
      last.bottom = bottom;
      return;
    }
  }
  target.push_back({top, bottom, std::move(spans)});
}

Bands combine(const Region::Band* a, std::size_t aCount, const Region::Band* b, std::size_t bCount,
              Operation operation) {
  Bands result;
  result.reserve(aCount + bCount);
  const bool keepOnlyA = inside(operation, true, false);
  const bool keepOnlyB = inside(operation, false, true);
  const std::vector<Span> none;
  std::size_t ia = 0, ib = 0;
  int y = INT_MIN;
  while (ia < aCount || ib < bCount) {
    // A band is active when the sweep line y has reached its top.
    const bool aActive = ia < aCount && a[ia].top <= y;
    const bool bActive = ib < bCount && b[ib].top <= y;
    int next = INT_MAX;
    if (ia < aCount) next = std::min(next, aActive ? a[ia].bottom : a[ia].top);
    if (ib < bCount) next = std::min(next, bActive ? b[ib].bottom : b[ib].top);
    if (aActive && bActive) {
      appendBand(result, y, next, combineSpans(a[ia].spans, b[ib].spans, operation));
    } else if (aActive && keepOnlyA) {
      appendBand(result, y, next, std::vector<Span>(a[ia].spans));
    } else if (bActive && keepOnlyB) {
      appendBand(result, y, next, std::vector<Span>(b[ib].spans));
    }
    y = next;
    if (aActive && a[ia].bottom == y) ++ia;
    if (bActive && b[ib].bottom == y) ++ib;
    // Skip what cannot contribute: for an intersection, bands of one side while the other has none.
    if (operation == Operation::Intersection && (ia == aCount || ib == bCount)) break;
  }
  return result;
}

}  // namespace graphics::bands
