// The picture control: its size from the picture, and its picture drawn at the top left or
// scaled to the whole control.

#include <gtest/gtest.h>

#include "graphics/bitmap.h"
#include "platform/application.h"
#include "platform/headless/desktop.h"
#include "platform/image.h"

namespace {

using namespace platform;
using graphics::Color;
using platform::headless::HeadlessDesktop;

// Checks the picture control by reading single pixels back from a headless desktop. The fixture
// puts one image on a 100 by 100 form, and the tests give it two-coloured bitmaps, so a pixel's
// colour tells which half of the picture landed there. Shown paints the marked windows before it
// reads, so each check sees the control's latest state.
constexpr Color kRed{255, 0, 0};
constexpr Color kBlue{0, 0, 255};
constexpr Color kButtonFace{192, 192, 192};

// Red on the left, blue on the right.
graphics::Bitmap TwoColours(int width, int height) {
  graphics::Bitmap bitmap(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) bitmap.SetPixel(x, y, x < width / 2 ? kRed : kBlue);
  }
  return bitmap;
}

class ImageTest : public ::testing::Test {
 protected:
  ImageTest() {
    Application.CreateForm(Form);
    Form->SetBounds(0, 0, 100, 100);
    Image = Form->AddControl<TImage>();
    Application.Run();
  }
  Color Shown(int x, int y) {
    Desktop.PaintMarkedWindows();
    return Desktop.ControlWindowOf(*Image).Screen.Pixel(x, y);
  }
  HeadlessDesktop Desktop;
  TApplication Application{Desktop};
  TForm* Form = nullptr;
  TImage* Image = nullptr;
};

TEST_F(ImageTest, AutoSizeTakesThePicturesSizeUnlessTheControlIsAligned) {
  Image->SetAutoSize(true);
  Image->Picture().SetGraphic(TwoColours(20, 10));
  EXPECT_EQ(Image->BoundsRect(), (graphics::Rect{0, 0, 20, 10}));

  Image->SetAlign(TAlign::alClient);
  Image->Picture().SetGraphic(TwoColours(30, 30));
  EXPECT_EQ(Image->BoundsRect(), (graphics::Rect{0, 0, 100, 100}));
}

TEST_F(ImageTest, DrawsThePictureAtTheTopLeftOrScaledToTheControl) {
  Image->SetBounds(0, 0, 40, 20);
  Image->Picture().SetGraphic(TwoColours(4, 2));
  EXPECT_EQ(Shown(0, 0), kRed);
  EXPECT_EQ(Shown(3, 1), kBlue);
  EXPECT_EQ(Shown(4, 0), kButtonFace) << "the rest shows the form's colour";
  EXPECT_EQ(Shown(39, 19), kButtonFace);

  Image->SetStretch(true);
  EXPECT_EQ(Shown(0, 0), kRed);
  EXPECT_EQ(Shown(5, 10), kRed);
  EXPECT_EQ(Shown(35, 10), kBlue);
  EXPECT_EQ(Shown(39, 19), kBlue);
}

}  // namespace
