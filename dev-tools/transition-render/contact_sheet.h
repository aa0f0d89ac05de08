#pragma once
// A contact sheet: frames of several styles side by side, scaled down, each tile labelled with
// its style number, so that people can compare the styles at a glance.

#include <vector>

#include "graphics/bitmap.h"
#include "graphics/geometry.h"

namespace render {

// Where the tiles lie: a grid of up to 16 columns filled row by row, tiles separated and
// framed by a gap. Tiles keep the frame's aspect ratio, their longer side 160 pixels.
struct SheetLayout {
  static constexpr int MaxColumns = 16;
  static constexpr int TileLongSide = 160;
  static constexpr int Gap = 6;

  int Columns = 0;
  int Rows = 0;
  int TileWidth = 0;
  int TileHeight = 0;

  SheetLayout(int tileCount, int frameWidth, int frameHeight);
  int SheetWidth() const { return Columns * (TileWidth + Gap) + Gap; }
  int SheetHeight() const { return Rows * (TileHeight + Gap) + Gap; }
  graphics::Rect Tile(int index) const;
};

class ContactSheet {
 public:
  ContactSheet(int tileCount, int frameWidth, int frameHeight);

  const SheetLayout& Layout() const { return FLayout; }
  // Scales frame into tile index and writes label (the style number) into its corner.
  void AddTile(int index, int label, const graphics::Bitmap& frame);
  const graphics::Bitmap& bitmap() const { return FSheet; }

 private:
  SheetLayout FLayout;
  graphics::Bitmap FSheet;
};

}  // namespace render
