/*
 * Works out a grid from the tile count and frame size, then paints scaled frames and their number
 * labels into one bitmap. The layout is fixed at construction and sets the size of the sheet, so
 * the tile count must be known before the first frame arrives. Tiles can be added in any order,
 * since each position follows from its index alone.
 */
#include "dev-tools/transition-render/contact_sheet.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "dev-tools/transition-render/digit_font.h"
#include "graphics/canvas.h"

namespace render {
namespace {

constexpr graphics::Color Background{48, 48, 48};
constexpr graphics::Color LabelBackground{0, 0, 0};
constexpr graphics::Color LabelText{255, 255, 255};
constexpr int LabelScale = 2;
constexpr int LabelPadding = 2;

}  // namespace

SheetLayout::SheetLayout(int tileCount, int frameWidth, int frameHeight) {
  if (tileCount <= 0 || frameWidth <= 0 || frameHeight <= 0) {
    throw std::invalid_argument("a contact sheet needs at least one tile of a non-empty frame");
  }
  Columns = std::min(tileCount, MaxColumns);
  // Rounds up, so a partly filled last row still counts: 17 tiles give 16 columns and (17 + 15) /
  // 16 = 2 rows.
  Rows = (tileCount + Columns - 1) / Columns;
  if (frameWidth >= frameHeight) {
    TileWidth = TileLongSide;
    // A 1920 x 1080 frame gives tiles of 160 x 90. The lower limit of 1 keeps a very flat frame
    // from getting a tile without height.
    TileHeight = std::max(1, graphics::MulDiv(TileLongSide, frameHeight, frameWidth));
  } else {
    TileHeight = TileLongSide;
    TileWidth = std::max(1, graphics::MulDiv(TileLongSide, frameWidth, frameHeight));
  }
}

graphics::Rect SheetLayout::Tile(int index) const {
  // With 160 x 90 tiles, index 17 is column 1 of row 1, so left is 6 + 166 = 172 and top is 6 + 96
  // = 102.
  const int left = Gap + (index % Columns) * (TileWidth + Gap);
  const int top = Gap + (index / Columns) * (TileHeight + Gap);
  return {left, top, left + TileWidth, top + TileHeight};
}

ContactSheet::ContactSheet(int tileCount, int frameWidth, int frameHeight)
    : FLayout(tileCount, frameWidth, frameHeight), FSheet(FLayout.SheetWidth(), FLayout.SheetHeight()) {
  // Gaps and unfilled cells of the last row keep this colour.
  graphics::Canvas(FSheet).Fill({0, 0, FSheet.Width(), FSheet.Height()}, Background);
}

void ContactSheet::AddTile(int index, int label, const graphics::Bitmap& frame) {
  const graphics::Rect tile = FLayout.Tile(index);
  graphics::Canvas canvas(FSheet);
  // Smooth scaling: a sampled copy would drop whole lines of thin patterns (bars, speckle).
  canvas.SmoothStretchDraw(tile, frame);
  // The label stays inside the tile, so that no tile's number can be mistaken for its neighbour's.
  canvas.ClipTo(graphics::Region::Rectangle(tile));
  const std::string text = std::to_string(label);
  const graphics::Rect box{tile.Left, tile.Top, tile.Left + DigitTextWidth(text, LabelScale) + 2 * LabelPadding,
                           tile.Top + DigitTextHeight(LabelScale) + 2 * LabelPadding};
  canvas.Fill(box, LabelBackground);
  DrawDigits(canvas, box.Left + LabelPadding, box.Top + LabelPadding, text, LabelScale, LabelText);
  canvas.RemoveClip();
}

}  // namespace render
