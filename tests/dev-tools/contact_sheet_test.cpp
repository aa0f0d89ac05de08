#include "dev-tools/transition-render/contact_sheet.h"

#include <gtest/gtest.h>

#include "graphics/canvas.h"

namespace render {
namespace {

TEST(SheetLayout, SixteenColumnsOfTilesWithTheFramesShape) {
  const SheetLayout all(128, 1024, 768);
  EXPECT_EQ(all.Columns, 16);
  EXPECT_EQ(all.Rows, 8);
  EXPECT_EQ(all.TileWidth, 160);
  EXPECT_EQ(all.TileHeight, 120);
  EXPECT_EQ(all.Tile(17), (graphics::Rect{6 + 166, 6 + 126, 6 + 166 + 160, 6 + 126 + 120}));
  EXPECT_EQ(all.SheetWidth(), 16 * 166 + 6);

  const SheetLayout few(3, 300, 600);  // a portrait frame and a short row
  EXPECT_EQ(few.Columns, 3);
  EXPECT_EQ(few.Rows, 1);
  EXPECT_EQ(few.TileWidth, 80);
  EXPECT_EQ(few.TileHeight, 160);

  const SheetLayout thin(17, 10000, 1);  // tiles never vanish
  EXPECT_EQ(thin.Rows, 2);
  EXPECT_EQ(thin.TileHeight, 1);
}

TEST(ContactSheet, TileShowsTheFrameWithItsNumberInTheCorner) {
  graphics::Bitmap frame(320, 240);
  const graphics::Color green{0, 180, 0};
  graphics::Canvas(frame).Fill({0, 0, 320, 240}, green);

  ContactSheet sheet(20, 320, 240);
  sheet.AddTile(17, 84, frame);
  const graphics::Rect tile = sheet.Layout().Tile(17);
  const graphics::Bitmap& image = sheet.bitmap();

  EXPECT_EQ(image.Pixel(tile.Left + 80, tile.Top + 60), green);
  // Label box: black padding at the corner, the first column of the "8" white.
  EXPECT_EQ(image.Pixel(tile.Left, tile.Top), (graphics::Color{0, 0, 0}));
  EXPECT_EQ(image.Pixel(tile.Left + 2, tile.Top + 2), (graphics::Color{255, 255, 255}));
  // Nothing spills into the gap or the neighbouring empty tile.
  const graphics::Color background = image.Pixel(0, 0);
  EXPECT_NE(background, green);
  EXPECT_EQ(image.Pixel(tile.Left - 1, tile.Top + 60), background);
  EXPECT_EQ(image.Pixel(tile.Right, tile.Top + 60), background);
  EXPECT_EQ(image.Pixel(sheet.Layout().Tile(16).Left + 80, tile.Top + 60), background);
}

}  // namespace
}  // namespace render
