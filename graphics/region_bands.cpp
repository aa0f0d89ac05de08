/*
 * Merges two band lists by sweeping down their rows and, in rows that both cover, sweeping right
 * over their span edges. Combine cuts the rows at band tops and bottoms, so within each strip the
 * spans of both sides are fixed. It hands the strip's spans to the Builder, either copied from one
 * side or worked out by CombineSpans. EndBand then closes the strip by storing it, folding it into
 * the band above or dropping it, so a row's spans must be added before its EndBand call.
 */
#include "graphics/region_bands.h"

#include <algorithm>
#include <climits>

namespace graphics::bands {
namespace {

using Span = Region::Span;

constexpr bool Inside(Operation operation, bool inA, bool inB) {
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

// One pass over the span edges of both rows, in x order; made for each operation, so that the
// test of which side's edges make a span costs nothing per edge.
template <Operation operation>
void CombineSpans(Region::SpanList a, Region::SpanList b, Builder& out) {
  std::size_t ia = 0, ib = 0;
  bool inA = false, inB = false, open = false;
  int start = 0;
  while (ia < a.size() || ib < b.size()) {
    const int xa = ia < a.size() ? (inA ? a[ia].Right : a[ia].Left) : INT_MAX;
    const int xb = ib < b.size() ? (inB ? b[ib].Right : b[ib].Left) : INT_MAX;
    const int x = std::min(xa, xb);
    // Edges of both sides at the same x are taken together, before the test below. For a union of
    // [0, 5) and [5, 9), x = 5 closes one and opens the other, so open stays true and a single
    // span [0, 9) comes out.
    if (ia < a.size() && xa == x) {
      if (inA) ++ia;
      inA = !inA;
    }
    if (ib < b.size() && xb == x) {
      if (inB) ++ib;
      inB = !inB;
    }
    const bool now = Inside(operation, inA, inB);
    if (now && !open) {
      start = x;
      open = true;
    } else if (!now && open) {
      out.Add(start, x);
      open = false;
    }
  }
}

}  // namespace

void Builder::AddJoined(std::span<const Region::Span> sortedSpans) {
  if (sortedSpans.empty()) return;
  Region::Span joined = sortedSpans.front();
  for (const Region::Span& span : sortedSpans) {
    // Spans that only touch are joined too, since a row's spans must lie apart: {0, 4}, {4, 6},
    // {9, 12} give [0, 6) and [9, 12). The first span meets itself here, which changes nothing.
    if (span.Left <= joined.Right) {
      joined.Right = std::max(joined.Right, span.Right);
    } else {
      Add(joined.Left, joined.Right);
      joined = span;
    }
  }
  Add(joined.Left, joined.Right);
}

void Builder::EndBand(int top, int bottom) {
  std::vector<Span>& spans = FRegion.FSpans;
  std::vector<Region::StoredBand>& stored = FRegion.FBands;
  const std::size_t rowEnd = spans.size();
  if (rowEnd == FRowStart || bottom <= top) {
    spans.resize(FRowStart);
    return;
  }
  if (!stored.empty()) {
    Region::StoredBand& last = stored.back();
    // The band above grows only if it ends exactly at top; equal spans across a gap stay separate
    // bands.
    if (last.Bottom == top && last.Last - last.First == rowEnd - FRowStart &&
        std::equal(spans.begin() + last.First, spans.begin() + last.Last, spans.begin() + static_cast<std::ptrdiff_t>(FRowStart))) {
      last.Bottom = bottom;
      spans.resize(FRowStart);
      return;
    }
  }
  stored.push_back({top, bottom, static_cast<std::uint32_t>(FRowStart), static_cast<std::uint32_t>(rowEnd)});
  FRowStart = rowEnd;
}

void Combine(Region::BandList a, Region::BandList b, Operation operation, Builder& out) {
  const bool keepOnlyA = Inside(operation, true, false);
  const bool keepOnlyB = Inside(operation, false, true);
  auto ia = a.begin(), ib = b.begin();
  int y = INT_MIN;
  while (ia != a.end() || ib != b.end()) {
    // A band is active when the sweep line y has reached its top.
    const bool aActive = ia != a.end() && ia->Top <= y;
    const bool bActive = ib != b.end() && ib->Top <= y;
    // Rows 0 to 10 of a and 5 to 15 of b give a union strips ending at 0, 5, 10 and 15; the first,
    // from INT_MIN, has no active side and adds nothing.
    int next = INT_MAX;
    if (ia != a.end()) next = std::min(next, aActive ? ia->Bottom : ia->Top);
    if (ib != b.end()) next = std::min(next, bActive ? ib->Bottom : ib->Top);
    if (aActive && bActive) {
      switch (operation) {
        case Operation::Union: CombineSpans<Operation::Union>(ia->Spans, ib->Spans, out); break;
        case Operation::Intersection: CombineSpans<Operation::Intersection>(ia->Spans, ib->Spans, out); break;
        case Operation::ExclusiveOr: CombineSpans<Operation::ExclusiveOr>(ia->Spans, ib->Spans, out); break;
      }
      out.EndBand(y, next);
    } else if (aActive && keepOnlyA) {
      out.Add(ia->Spans);
      out.EndBand(y, next);
    } else if (bActive && keepOnlyB) {
      out.Add(ib->Spans);
      out.EndBand(y, next);
    }
    y = next;
    if (aActive && ia->Bottom == y) ++ia;
    if (bActive && ib->Bottom == y) ++ib;
    // Skip what cannot contribute: for an intersection, bands of one side while the other has none.
    if (operation == Operation::Intersection && (ia == a.end() || ib == b.end())) break;
  }
}

}  // namespace graphics::bands
