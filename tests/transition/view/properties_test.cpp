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
  EXPECT_EQ(View->Step(), 4);
  EXPECT_EQ(View->Delay(), 40);
  EXPECT_EQ(View->Style(), 51);
  EXPECT_EQ(View->StyleName(), "Appear and Contract to middle");
  EXPECT_FALSE(View->Reverse());
  EXPECT_FALSE(View->Center());
  EXPECT_FALSE(View->Stretch());
  EXPECT_FALSE(View->StretchFine());
  EXPECT_TRUE(View->AutoSize());
  EXPECT_TRUE(View->Threaded());
  EXPECT_EQ(View->ThreadPriority(), platform::TThreadPriority::tpNormal);
  EXPECT_FALSE(View->Manual());
  EXPECT_EQ(View->Progress(), 0);
  EXPECT_FALSE(View->Busy());
  EXPECT_EQ(View->BgMode(), TBackgroundMode::bmTiled);
  EXPECT_EQ(View->Width(), 100);
  EXPECT_EQ(View->Height(), 100);
  EXPECT_EQ(View->Align(), TAlign::alNone);
  EXPECT_TRUE(View->Screen().Empty());
  EXPECT_FALSE(View->Picture().HasGraphic());
  // The colour follows the form's until one is set.
  EXPECT_EQ(View->Color(), Form->Color());
  // Writing a colour ends the following of the form's. clWindow names a system colour, and
  // ColorValue gives the pixel colour it stands for, white here.
  View->SetColor(platform::clWindow);
  EXPECT_FALSE(View->ParentColor());
  EXPECT_EQ(View->ColorValue(), kWhite);
}

TEST_F(ViewProperties, StepIsHeldToOneToAHundred) {
  // Each pair is the value written and the value read back: 0 is raised to 1, 101 and 500 are
  // lowered to 100, and the bounds themselves pass unchanged.
  const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {37, 37}, {100, 100}, {101, 100}, {500, 100}};
  for (const auto& [written, read] : cases) {
    View->SetStep(written);
    EXPECT_EQ(View->Step(), read) << written;
  }
}

TEST_F(ViewProperties, StyleNameSelectsTheFirstMatchingStyle) {
  // The lookup ignores case, and of two styles with one name the lower number wins.
  View->SetStyleName("expand FROM bottom");  // 33 has the same name
  EXPECT_EQ(View->Style(), 18);
  // An unknown name leaves the style as it was, without an error.
  View->SetStyleName("No such transition");
  EXPECT_EQ(View->Style(), 18);
  View->SetStyleName("Random squares appear");
  EXPECT_EQ(View->Style(), 127);
  View->SetStyle(128);  // names no style
  EXPECT_EQ(View->Style(), 127);
}

TEST_F(ViewProperties, AStyleChangeDuringARunSwitchesThePixelFormat) {
  Load(Filled(20, 10, kRed));
  // In manual mode the run stays open at its progress, so the style can be switched in the middle
  // of it.
  View->SetManual(true);
  View->Execute();
  EXPECT_EQ(View->Screen().Format(), PixelFormat::Device32);
  // The frame and the incoming picture change format together, in both directions of the switch.
  View->SetStyle(118);
  EXPECT_EQ(View->Screen().Format(), PixelFormat::Rgb24);
  EXPECT_EQ(View->NewImage()->Format(), PixelFormat::Rgb24);
  View->SetProgress(50);
  View->SetStyle(5);
  EXPECT_EQ(View->Screen().Format(), PixelFormat::Device32);
  // Two conversions must not have cost the run its content: at 100 the frame still shows the
  // incoming picture.
  View->SetProgress(100);
  EXPECT_EQ(View->Screen().Pixel(10, 5), kRed);
}

TEST_F(ViewProperties, PictureChangesAreAnnouncedAndSizeTheControl) {
  int changes = 0;
  View->OnChange = [&](platform::TObject&) { ++changes; };
  Load(Filled(60, 30, kRed));
  EXPECT_EQ(View->ClientRect(), (Rect{0, 0, 60, 30}));

  codecs::Picture other;
  other.SetGraphic(Filled(50, 70, kBlue));
  View->SetPicture(&other);
  EXPECT_EQ(View->ClientRect(), (Rect{0, 0, 50, 70}));
  // A null picture clears the graphic and is announced too, the third change after the load and
  // the assignment. The control keeps its 50 x 70, as the check after the next load shows.
  View->SetPicture(nullptr);
  EXPECT_FALSE(View->Picture().HasGraphic());
  EXPECT_EQ(changes, 3);

  View->SetAutoSize(false);
  Load(Filled(20, 20, kRed));
  EXPECT_EQ(View->ClientRect(), (Rect{0, 0, 50, 70}));
  // Switching AutoSize on sizes the control at once to the picture already loaded.
  View->SetAutoSize(true);
  EXPECT_EQ(View->ClientRect(), (Rect{0, 0, 20, 20}));
}

TEST_F(ViewProperties, AnAlignedControlFillsItsParentAndIgnoresAutoSize) {
  // AutoSize is on by default, so the load below would shrink the control to 60 x 30 if the
  // alignment did not take precedence.
  View->SetAlign(TAlign::alClient);
  EXPECT_EQ(View->BoundsRect(), (Rect{0, 0, 300, 200}));
  Load(Filled(60, 30, kRed));
  EXPECT_EQ(View->BoundsRect(), (Rect{0, 0, 300, 200}));
  // The bounds are relative to the parent, so moving the form to (10, 10) leaves the corner at (0,
  // 0) and only the size follows.
  Form->SetBounds(10, 10, 400, 250);
  EXPECT_EQ(View->BoundsRect(), (Rect{0, 0, 400, 250}));
}

}  // namespace
}  // namespace view_test
