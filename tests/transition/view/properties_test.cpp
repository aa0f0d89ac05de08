// The view's properties: initial values, the writes that clamp, look up or ignore, sizing to
// the picture, and the pixel format the style asks for.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/transition/view/view_fixture.h"

namespace view_test {
namespace {

using graphics::PixelFormat;
using platform::TAlign;
using transition::TBackgroundMode;

using ViewProperties = ViewFixture;

TEST_F(ViewProperties, StartWithTheirDefaults) {
  EXPECT_EQ(view->Step(), 4);
  EXPECT_EQ(view->Delay(), 40);
  EXPECT_EQ(view->Style(), 51);
  EXPECT_EQ(view->StyleName(), "Appear and Contract to middle");
  EXPECT_FALSE(view->Reverse());
  EXPECT_FALSE(view->Center());
  EXPECT_FALSE(view->Stretch());
  EXPECT_FALSE(view->StretchFine());
  EXPECT_TRUE(view->AutoSize());
  EXPECT_TRUE(view->Threaded());
  EXPECT_EQ(view->ThreadPriority(), platform::TThreadPriority::tpNormal);
  EXPECT_FALSE(view->Manual());
  EXPECT_EQ(view->Progress(), 0);
  EXPECT_FALSE(view->Busy());
  EXPECT_EQ(view->BgMode(), TBackgroundMode::bmTiled);
  EXPECT_EQ(view->Width(), 100);
  EXPECT_EQ(view->Height(), 100);
  EXPECT_EQ(view->Align(), TAlign::alNone);
  EXPECT_TRUE(view->Screen().Empty());
  EXPECT_FALSE(view->Picture().HasGraphic());
  // The colour follows the form's until one is set.
  EXPECT_EQ(view->Color(), form->Color());
  view->SetColor(platform::clWindow);
  EXPECT_FALSE(view->ParentColor());
  EXPECT_EQ(view->ColorValue(), kWhite);
}

TEST_F(ViewProperties, StepIsHeldToOneToAHundred) {
  const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {37, 37}, {100, 100}, {101, 100}, {500, 100}};
  for (const auto& [written, read] : cases) {
    view->SetStep(written);
    EXPECT_EQ(view->Step(), read) << written;
  }
}

TEST_F(ViewProperties, StyleNameSelectsTheFirstMatchingStyle) {
  view->SetStyleName("expand FROM bottom");  // 33 has the same name
  EXPECT_EQ(view->Style(), 18);
  view->SetStyleName("No such transition");
  EXPECT_EQ(view->Style(), 18);
  view->SetStyleName("Random squares appear");
  EXPECT_EQ(view->Style(), 127);
  view->SetStyle(128);  // names no style
  EXPECT_EQ(view->Style(), 127);
}

TEST_F(ViewProperties, AStyleChangeDuringARunSwitchesThePixelFormat) {
  Load(Filled(20, 10, kRed));
  view->SetManual(true);
  view->Execute();
  EXPECT_EQ(view->Screen().Format(), PixelFormat::Device32);
  view->SetStyle(118);
  EXPECT_EQ(view->Screen().Format(), PixelFormat::Rgb24);
  EXPECT_EQ(view->NewImage()->Format(), PixelFormat::Rgb24);
  view->SetProgress(50);
  view->SetStyle(5);
  EXPECT_EQ(view->Screen().Format(), PixelFormat::Device32);
  view->SetProgress(100);
  EXPECT_EQ(view->Screen().Pixel(10, 5), kRed);
}

TEST_F(ViewProperties, PictureChangesAreAnnouncedAndSizeTheControl) {
  int changes = 0;
  view->OnChange = [&](platform::TObject&) { ++changes; };
  Load(Filled(60, 30, kRed));
  EXPECT_EQ(view->ClientRect(), (Rect{0, 0, 60, 30}));

  codecs::Picture other;
  other.SetGraphic(Filled(50, 70, kBlue));
  view->SetPicture(&other);
  EXPECT_EQ(view->ClientRect(), (Rect{0, 0, 50, 70}));
  view->SetPicture(nullptr);
  EXPECT_FALSE(view->Picture().HasGraphic());
  EXPECT_EQ(changes, 3);

  view->SetAutoSize(false);
  Load(Filled(20, 20, kRed));
  EXPECT_EQ(view->ClientRect(), (Rect{0, 0, 50, 70}));
  view->SetAutoSize(true);
  EXPECT_EQ(view->ClientRect(), (Rect{0, 0, 20, 20}));
}

TEST_F(ViewProperties, AnAlignedControlFillsItsParentAndIgnoresAutoSize) {
  view->SetAlign(TAlign::alClient);
  EXPECT_EQ(view->BoundsRect(), (Rect{0, 0, 300, 200}));
  Load(Filled(60, 30, kRed));
  EXPECT_EQ(view->BoundsRect(), (Rect{0, 0, 300, 200}));
  form->SetBounds(10, 10, 400, 250);
  EXPECT_EQ(view->BoundsRect(), (Rect{0, 0, 400, 250}));
}

}  // namespace
}  // namespace view_test
