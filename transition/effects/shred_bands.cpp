#include "transition/effects/shred_bands.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>

#include "graphics/region_bands.h"

namespace transition {
namespace {

using graphics::Rect;
using graphics::Region;
using Span = Region::Span;

constexpr int Pitch = ShredStrips::Pitch;

bool RegularWidth(const ShredStrips& strips) {
  return strips.Count() == 0 || (strips.Width() >= Pitch && strips.Width() < 2 * Pitch);
}

// A vertical strip's count of pieces covering the current row changes by delta at a row; strip
// -1 marks a row where horizontal strips start or end.
struct Change {
  int Strip;
  int Delta;
};

// The builder's working lists, kept between frames like the sweep's.
struct Scratch {
  std::vector<std::size_t> RowEnds;  // per row: the end of its changes in changes
  std::vector<Change> Changes;
  std::vector<int> Cover;             // per vertical strip: pieces covering the current row
  std::vector<std::uint64_t> Covered;  // per vertical strip: one bit, cover > 0
  std::vector<Span> Row;                // the current row's spans
  graphics::bands::LastSize lastSize;
};

Scratch& ScratchLists() {
  thread_local Scratch scratch;
  return scratch;
}

// The pieces of the horizontal strips covering row y, sorted by their left ends; returns how many.
int HorizontalPieces(const ShredStrips& horizontal, int y, Span (&pieces)[2 * ShredStrips::MaxPieces]) {
  if (y < 0) return 0;
  int n = 0;
  const int last = y / Pitch;  // the last strip starting at or above y; the one before may reach y too
  for (int strip = std::max(last - 1, 0); strip <= last && strip < horizontal.Count(); ++strip) {
    if (y >= strip * Pitch + horizontal.Width()) continue;
    for (const Span& piece : horizontal.Pieces(strip)) {
      int at = n++;
      for (; at > 0 && pieces[at - 1].Left > piece.Left; --at) pieces[at] = pieces[at - 1];
      pieces[at] = piece;
    }
  }
  return n;
}

// Appends span, given in order of left ends, to the joined spans [first, end); returns the new end.
Span* Join(const Span* first, Span* end, Span span) {
  if (end != first && span.Left <= end[-1].Right) {
    end[-1].Right = std::max(end[-1].Right, span.Right);
    return end;
  }
  *end = span;
  return end + 1;
}

// One row's spans, joined: the runs of covered vertical strips (one span each, as neighbouring
// strips touch and strips two apart do not) and the horizontal pieces, sorted by their left
// ends. Runs are found where the covered bits change. Returns the end of the spans written to
// row, which has room for a span per two strips and every piece.
Span* JoinedRow(const std::vector<std::uint64_t>& covered, int stripWidth, const Span* pieces, int pieceCount,
                Span* row) {
  const Span* const piecesEnd = pieces + pieceCount;
  Span* end = row;
  int runStart = 0;
  bool inRun = false;
  std::uint64_t carry = 0;  // the previous word's last bit
  for (std::size_t w = 0; w < covered.size(); ++w) {
    const std::uint64_t word = covered[w];
    std::uint64_t changes = word ^ ((word << 1) | carry);
    carry = word >> 63;
    for (; changes != 0; changes &= changes - 1) {
      const int strip = static_cast<int>(64 * w) + std::countr_zero(changes);
      if (inRun) {
        const int left = runStart * Pitch;
        for (; pieces != piecesEnd && pieces->Left < left; ++pieces) end = Join(row, end, *pieces);
        end = Join(row, end, {left, (strip - 1) * Pitch + stripWidth});
      }
      runStart = strip;
      inRun = !inRun;
    }
  }
  if (inRun) {  // covered up to the last bit of the last word
    const int left = runStart * Pitch;
    for (; pieces != piecesEnd && pieces->Left < left; ++pieces) end = Join(row, end, *pieces);
    end = Join(row, end, {left, (static_cast<int>(64 * covered.size()) - 1) * Pitch + stripWidth});
  }
  for (; pieces != piecesEnd; ++pieces) end = Join(row, end, *pieces);
  return end;
}

Region FromRectangles(const ShredStrips& horizontal, const ShredStrips& vertical) {
  std::vector<Rect> rectangles;
  horizontal.AppendRectangles(false, rectangles);
  vertical.AppendRectangles(true, rectangles);
  return Region::FromRectangles(rectangles);
}

}  // namespace

void ShredStrips::Reset(int count, int width) {
  FWidth = width;
  const std::size_t strips = static_cast<std::size_t>(std::max(count, 0));
  FPieces.resize(MaxPieces * strips);
  FPieceCounts.assign(strips, 0);
}

void ShredStrips::Add(int strip, int start, int end) {
  if (start == end) return;
  if (start > end) std::swap(start, end);
  const std::size_t k = static_cast<std::size_t>(strip);
  FPieces[MaxPieces * k + FPieceCounts[k]++] = {start, end};
}

void ShredStrips::AppendRectangles(bool vertical, std::vector<Rect>& rectangles) const {
  for (int k = 0; k < Count(); ++k) {
    for (const Span& piece : Pieces(k)) {
      const int across = k * Pitch;
      rectangles.push_back(vertical ? Rect{across, piece.Left, across + FWidth, piece.Right}
                                    : Rect{piece.Left, across, piece.Right, across + FWidth});
    }
  }
}

Region ShredBands(const ShredStrips& horizontal, const ShredStrips& vertical) {
  // The rows where anything starts or ends.
  bool any = horizontal.Count() > 0;
  int low = 0;
  int high = any ? (horizontal.Count() - 1) * Pitch + horizontal.Width() : 0;
  long long changeCount = 2 * static_cast<long long>(horizontal.Count());
  for (int k = 0; k < vertical.Count(); ++k) {
    for (const Span& piece : vertical.Pieces(k)) {
      changeCount += 2;
      low = any ? std::min(low, piece.Left) : piece.Left;
      high = any ? std::max(high, piece.Right) : piece.Right;
      any = true;
    }
  }
  if (!any) return Region();
  const long long rows = static_cast<long long>(high) - low + 1;
  // Strips of other widths do not have the layout this relies on; rows spread far beyond the
  // strips' count are cheaper to sort than to count.
  if (!RegularWidth(horizontal) || !RegularWidth(vertical) || rows > 16 * changeCount + 65536) {
    return FromRectangles(horizontal, vertical);
  }

  Scratch& scratch = ScratchLists();
  // Changes ordered by row with a counting pass: rowEnds[r] first counts the changes at row
  // low + r - 1, then becomes where the changes at row low + r start, then where they end.
  std::vector<std::size_t>& rowEnds = scratch.RowEnds;
  rowEnds.assign(static_cast<std::size_t>(rows) + 1, 0);
  auto slot = [&](int y) -> std::size_t& { return rowEnds[static_cast<std::size_t>(y - low) + 1]; };
  for (int k = 0; k < horizontal.Count(); ++k) {
    ++slot(k * Pitch);
    ++slot(k * Pitch + horizontal.Width());
  }
  for (int k = 0; k < vertical.Count(); ++k) {
    for (const Span& piece : vertical.Pieces(k)) {
      ++slot(piece.Left);
      ++slot(piece.Right);
    }
  }
  for (std::size_t r = 1; r < rowEnds.size(); ++r) rowEnds[r] += rowEnds[r - 1];
  std::vector<Change>& changes = scratch.Changes;
  changes.resize(rowEnds.back());
  auto place = [&](int y, Change change) { changes[rowEnds[static_cast<std::size_t>(y - low)]++] = change; };
  for (int k = 0; k < horizontal.Count(); ++k) {
    place(k * Pitch, {-1, 0});
    place(k * Pitch + horizontal.Width(), {-1, 0});
  }
  for (int k = 0; k < vertical.Count(); ++k) {
    for (const Span& piece : vertical.Pieces(k)) {
      place(piece.Left, {k, 1});
      place(piece.Right, {k, -1});
    }
  }

  std::vector<int>& cover = scratch.Cover;
  std::vector<std::uint64_t>& covered = scratch.Covered;
  cover.assign(static_cast<std::size_t>(vertical.Count()), 0);
  covered.assign((static_cast<std::size_t>(vertical.Count()) + 63) / 64, 0);
  std::vector<Span>& row = scratch.Row;
  row.resize(static_cast<std::size_t>(vertical.Count()) / 2 + 1 + 2 * ShredStrips::MaxPieces);
  Region region;
  graphics::bands::Builder out(region);
  scratch.lastSize.ReserveIn(out);
  std::size_t first = 0;
  bool open = false;  // spans of the band from top down are written
  int top = 0;
  for (std::size_t r = 0; r + 1 < rowEnds.size(); ++r) {
    const std::size_t last = rowEnds[r];
    if (last == first) continue;
    const int y = low + static_cast<int>(r);
    if (open) out.EndBand(top, y);
    for (std::size_t i = first; i < last; ++i) {
      const Change change = changes[i];
      if (change.Strip < 0) continue;
      const std::size_t k = static_cast<std::size_t>(change.Strip);
      const std::uint64_t bit = std::uint64_t{1} << (k & 63);
      cover[k] += change.Delta;
      covered[k >> 6] = cover[k] > 0 ? covered[k >> 6] | bit : covered[k >> 6] & ~bit;
    }
    first = last;

    Span pieces[2 * ShredStrips::MaxPieces];
    const int pieceCount = HorizontalPieces(horizontal, y, pieces);
    Span* const rowEnd = JoinedRow(covered, vertical.Width(), pieces, pieceCount, row.data());
    out.Add(Region::SpanList(row.data(), rowEnd));
    open = rowEnd != row.data();
    top = y;
  }
  scratch.lastSize.NoteFrom(out);
  return region;
}

}  // namespace transition
