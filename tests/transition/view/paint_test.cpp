// What the view shows: colour, background by mode, the frame placed, centred or scaled, and
// which part of the window a changed piece of the frame marks for repainting.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "transition/view/fit_rect.h"
#include "tests/transition/view/view_fixture.h"

namespace view_test {
namespace {

using platform::TColor;
using transition::FitRect;
using transition::TBackgroundMode;

struct FitCase {
  Rect Source;
  Rect Target;
  Rect Fitted;
};

TEST(FitRect, KeepsTheShapeAndCentres) {
  const FitCase cases[] = {
      {{0, 0, 200, 100}, {0, 0, 300, 300}, {0, 75, 300, 225}},
      {{0, 0, 100, 200}, {0, 0, 300, 300}, {75, 0, 225, 300}},
      {{0, 0, 50, 50}, {0, 0, 200, 100}, {50, 0, 150, 100}},     // scaled up
      {{-40, -10, 160, 90}, {10, 20, 310, 320}, {10, 95, 310, 245}},  // only the source's size counts
      {{0, 0, 640, 480}, {0, 0, 320, 240}, {0, 0, 320, 240}},
      {{0, 0, 3, 2}, {0, 0, 100, 100}, {0, 16, 100, 83}},        // MulDiv rounds 66.7 to 67
  };
  for (const FitCase& c : cases) {
    EXPECT_EQ(FitRect(c.Source, c.Target), c.Fitted)
        << c.Source.Width() << "x" << c.Source.Height() << " in " << c.Target.Width() << "x" << c.Target.Height();
  }
}

// A tile whose top-left pixel is red and all else green: red pixels mark where tiles start.
Bitmap MarkedTile(int size) {
  Bitmap tile = Filled(size, size, kGreen);
  tile.SetPixel(0, 0, kRed);
  return tile;
}

TEST(TileDraw, CoversTheAreaFromItsCorner) {
  Bitmap target = Filled(100, 100, kBlack);
  graphics::Canvas canvas(target);
  const Bitmap tile = MarkedTile(30);
  transition::TileDraw(canvas, {0, 0, 100, 100}, &tile);
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) {
      const bool tileStart = x % 30 == 0 && y % 30 == 0;
      ASSERT_EQ(target.Pixel(x, y), tileStart ? kRed : kGreen) << x << "," << y;
    }
  }
  const Bitmap empty(0, 0);
  transition::TileDraw(canvas, {0, 0, 100, 100}, &empty);
  transition::TileDraw(canvas, {0, 0, 100, 100}, nullptr);
}

class ViewPaint : public ViewFixture {
 protected:
  ViewPaint() {
    View->SetAutoSize(false);
    View->SetBounds(0, 0, 100, 80);
    View->SetColor(TColor::Fixed(kGrey));
    Controls().TestClock().Script();
  }

  const Bitmap& Shown() {
    PaintPending();
    return Window().Screen;
  }

  // Brings the picture in with the fastest style, so that Screen holds it.
  void Show(Bitmap picture) {
    Load(std::move(picture));
    View->SetStyle(0);
    View->SetThreaded(false);
    View->Execute();
    ASSERT_FALSE(View->Busy());
  }

  // Counts the pixels of each colour in a rectangle of what the window shows.
  int CountIn(const Rect& area, Color color) {
    const Bitmap& shown = Shown();
    int count = 0;
    for (int y = area.Top; y < area.Bottom; ++y)
      for (int x = area.Left; x < area.Right; ++x) count += shown.Pixel(x, y) == color;
    return count;
  }
};

TEST_F(ViewPaint, ShowsOnlyColourAndBackgroundBeforeTheFirstTransition) {
  int changes = 0;
  View->OnChange = [&](platform::TObject&) { ++changes; };
  Load(Filled(60, 40, kRed));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(CountIn({0, 0, 100, 80}, kGrey), 100 * 80);

  View->BgPicture().SetGraphic(MarkedTile(30));
  EXPECT_EQ(CountIn({0, 0, 100, 80}, kRed), 4 * 3);
  EXPECT_EQ(CountIn({0, 0, 100, 80}, kRed) + CountIn({0, 0, 100, 80}, kGreen), 100 * 80);
}

struct BackgroundCase {
  const char* Name;
  TBackgroundMode Mode;
  Color TopLeft;
  Color Middle;
};

class Background : public ViewPaint, public ::testing::WithParamInterface<BackgroundCase> {};

TEST_P(Background, IsPaintedByMode) {
  // A 40 x 40 background: left half red, right half blue.
  Bitmap background = Filled(40, 40, kRed);
  graphics::Canvas(background).Fill({20, 0, 40, 40}, kBlue);
  View->BgPicture().SetGraphic(std::move(background));
  View->SetBgMode(GetParam().Mode);
  const Bitmap& shown = Shown();
  EXPECT_EQ(shown.Pixel(0, 0), GetParam().TopLeft);
  EXPECT_EQ(shown.Pixel(45, 40), GetParam().Middle);
}

const BackgroundCase kBackgrounds[] = {
    {"None", TBackgroundMode::bmNone, kGrey, kGrey},
    {"Tiled", TBackgroundMode::bmTiled, kRed, kRed},            // x 45 is in the second tile's red half
    {"Stretched", TBackgroundMode::bmStretched, kRed, kRed},    // the red half reaches x 49
    {"Centered", TBackgroundMode::bmCentered, kGrey, kRed},     // drawn at (30, 20)
};

INSTANTIATE_TEST_SUITE_P(Modes, Background, ::testing::ValuesIn(kBackgrounds),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ViewPaint, ACentredBackgroundLargerThanTheWindowShowsItsMiddle) {
  Bitmap background = Filled(200, 200, kBlue);
  graphics::Canvas(background).Fill({50, 60, 150, 140}, kRed);  // the middle 100 x 80
  View->BgPicture().SetGraphic(std::move(background));
  View->SetBgMode(TBackgroundMode::bmCentered);
  EXPECT_EQ(CountIn({0, 0, 100, 80}, kRed), 100 * 80);
}

TEST_F(ViewPaint, PlacesTheFrameUnscaledCentredOrScaled) {
  Show(Filled(50, 20, kRed));
  EXPECT_EQ(View->PicRect(), (Rect{0, 0, 50, 20}));
  EXPECT_EQ(CountIn({0, 0, 50, 20}, kRed), 50 * 20);
  EXPECT_EQ(CountIn({0, 0, 100, 80}, kRed), 50 * 20);

  View->SetCenter(true);
  EXPECT_EQ(View->PicRect(), (Rect{25, 30, 75, 50}));
  EXPECT_EQ(CountIn({25, 30, 75, 50}, kRed), 50 * 20);

  // Stretch alone fills the client area, whatever the shape.
  View->SetStretch(true);
  EXPECT_EQ(CountIn({0, 0, 100, 80}, kRed), 100 * 80);

  // With StretchFine the picture keeps its shape: 100 x 40 in the middle.
  View->SetStretchFine(true);
  EXPECT_EQ(CountIn({0, 20, 100, 60}, kRed), 100 * 40);
  EXPECT_EQ(CountIn({0, 0, 100, 80}, kGrey), 100 * 40);
}

TEST_F(ViewPaint, ACentredPictureLargerThanTheWindowShowsItsMiddle) {
  Bitmap picture = Filled(200, 100, kBlue);
  graphics::Canvas(picture).Fill({50, 10, 150, 90}, kRed);
  View->SetCenter(true);
  Show(std::move(picture));
  EXPECT_EQ(View->PicRect(), (Rect{-50, -10, 150, 90}));
  EXPECT_EQ(CountIn({0, 0, 100, 80}, kRed), 100 * 80);
}

TEST_F(ViewPaint, ResizingReplacesTheFrame) {
  View->SetCenter(true);
  Show(Filled(50, 20, kRed));
  PaintPending();
  View->SetBounds(0, 0, 150, 120);
  EXPECT_EQ(View->PicRect(), (Rect{50, 50, 100, 70}));
  EXPECT_EQ(Window().Marked.Bounds(), (Rect{0, 0, 150, 120}));
  EXPECT_EQ(CountIn({50, 50, 100, 70}, kRed), 50 * 20);
}

// Which property writes mark the whole control for repainting.
TEST_F(ViewPaint, PropertyWritesRepaintOnlyWhenTheyChangeWhatIsShown) {
  auto marksAfter = [this](const std::function<void()>& write) {
    PaintPending();
    write();
    return MarkedForPaint();
  };
  Load(Filled(50, 20, kRed));
  // Screen is still empty: placement changes show nothing new.
  EXPECT_FALSE(marksAfter([&] { View->SetCenter(true); }));
  EXPECT_FALSE(marksAfter([&] { View->SetStretch(true); }));
  EXPECT_FALSE(marksAfter([&] { View->SetStretchFine(true); }));
  // No background picture: its mode shows nothing new.
  EXPECT_FALSE(marksAfter([&] { View->SetBgMode(TBackgroundMode::bmCentered); }));
  EXPECT_TRUE(marksAfter([&] { View->BgPicture().SetGraphic(Filled(10, 10, kBlue)); }));
  EXPECT_TRUE(marksAfter([&] { View->SetBgMode(TBackgroundMode::bmStretched); }));
  EXPECT_FALSE(marksAfter([&] { View->SetBgMode(TBackgroundMode::bmStretched); }));

  Show(Filled(50, 20, kRed));
  EXPECT_TRUE(marksAfter([&] { View->SetCenter(false); }));
  EXPECT_TRUE(marksAfter([&] { View->SetStretch(false); }));
  EXPECT_TRUE(marksAfter([&] { View->SetStretchFine(false); }));
  EXPECT_FALSE(marksAfter([&] { View->SetStretchFine(false); }));
  // Loading a picture changes nothing on the screen until the next transition.
  EXPECT_FALSE(marksAfter([&] { Load(Filled(50, 20, kBlue)); }));
}

struct InvalidateCase {
  const char* Name;
  bool Stretch;
  bool StretchFine;
  bool Center;
  Rect Changed;  // in the picture
  Rect Marked;   // in the window
  int WindowWidth = 100;
  int WindowHeight = 80;
};

class InvalidatePicRect : public ViewPaint, public ::testing::WithParamInterface<InvalidateCase> {};

// A 200 x 100 picture, in the 100 x 80 window unless the case says otherwise.
TEST_P(InvalidatePicRect, MarksWhereThePieceIsShown) {
  const InvalidateCase& c = GetParam();
  View->SetBounds(0, 0, c.WindowWidth, c.WindowHeight);
  View->SetCenter(c.Center);
  Show(Filled(200, 100, kRed));
  View->SetStretch(c.Stretch);
  View->SetStretchFine(c.StretchFine);
  PaintPending();
  View->InvalidatePicRect(c.Changed);
  EXPECT_EQ(Window().Marked.Bounds(), c.Marked);
}

const InvalidateCase kInvalidations[] = {
    // Clipped to PicRect, which reaches beyond the window: the window clips the rest.
    {"Unscaled", false, false, false, {-10, -10, 60, 40}, {0, 0, 60, 40}},
    {"UnscaledOutsideTheWindow", false, false, false, {120, 90, 300, 200}, {}},
    {"UnscaledInALargerWindow", false, false, false, {150, 50, 260, 130}, {150, 50, 200, 100}, 300, 150},
    {"Centred", false, false, true, {40, 0, 60, 30}, {0, 0, 10, 20}},
    {"Stretched", true, false, false, {100, 50, 200, 100}, {50, 40, 100, 80}},
    {"StretchedFine", true, true, false, {0, 0, 100, 100}, {0, 15, 50, 65}},
};

INSTANTIATE_TEST_SUITE_P(Placements, InvalidatePicRect, ::testing::ValuesIn(kInvalidations),
                         [](const auto& info) { return std::string(info.param.Name); });

// Every frame marks all it changed: after each frame the window shows exactly the frame, in
// every style, forwards and backwards (the mirrored rolls of the unroll styles included, which
// reach past their roll rectangle).
TEST_F(ViewPaint, EveryFrameReachesTheWindowWhole) {
  // A picture of the window's size with a pattern, so that mirrored and moved pieces differ.
  Bitmap start(100, 80);
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 100; ++x)
      start.SetPixel(x, y, {static_cast<std::uint8_t>(x * 2), static_cast<std::uint8_t>(y * 3), 40});
  Show(std::move(start));
  View->SetManual(true);
  for (int style = 0; style < transition::StyleCount; ++style) {
    SCOPED_TRACE("style " + std::to_string(style));
    View->SetStyle(static_cast<transition::TShowStyle>(style));
    Bitmap incoming(100, 80);
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 100; ++x)
        incoming.SetPixel(x, y, {static_cast<std::uint8_t>(y * 3), static_cast<std::uint8_t>(x * 2 + style), 200});
    View->Picture().SetGraphic(std::move(incoming));
    View->Execute();
    for (const int progress : {13, 50, 87, 100, 62, 25, 0}) {
      View->SetProgress(progress);
      const Bitmap& shown = Window().Screen;
      const Bitmap& frame = View->Screen();
      int differing = 0;
      for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x) differing += shown.Pixel(x, y) != frame.Pixel(x, y);
      EXPECT_EQ(differing, 0) << "at progress " << progress;
    }
    View->Stop();
  }
}

struct ShapeChangeCase {
  const char* Name;
  bool Center;
  bool Stretch;
  bool StretchFine;
  bool Threaded;
};

class ShapeChange : public ViewPaint, public ::testing::WithParamInterface<ShapeChangeCase> {};

// A wide picture, a tall one, a wide one: once each transition has ended, the window outside
// the new picture shows the colour and the background, not what the previous picture left
// there. What a whole-window paint composes is the reference for every pixel.
TEST_P(ShapeChange, TheWindowAroundTheNewPictureIsRepaintedAtTheEnd) {
  const ShapeChangeCase& c = GetParam();
  View->BgPicture().SetGraphic(MarkedTile(30));
  View->SetCenter(c.Center);
  View->SetStretch(c.Stretch);
  View->SetStretchFine(c.StretchFine);
  View->SetThreaded(c.Threaded);
  View->SetStyle(1);  // "Expand from right": its frames mark no more than the picture
  View->SetStep(25);
  const struct {
    int Width, Height;
    Color color;
  } pictures[] = {{90, 30, kRed}, {30, 70, kBlue}, {90, 30, kWhite}};
  for (const auto& picture : pictures) {
    SCOPED_TRACE(std::to_string(picture.Width) + "x" + std::to_string(picture.Height));
    Load(Filled(picture.Width, picture.Height, picture.color));
    View->Execute();
    RunUntilIdle();
    const Bitmap& shown = Shown();
    Bitmap afterTransition(shown.Width(), shown.Height());
    graphics::Canvas(afterTransition).Draw(0, 0, shown);
    View->Invalidate();
    const Bitmap& composed = Shown();
    int differing = 0;
    for (int y = 0; y < composed.Height(); ++y)
      for (int x = 0; x < composed.Width(); ++x) differing += afterTransition.Pixel(x, y) != composed.Pixel(x, y);
    EXPECT_EQ(differing, 0);
  }
}

const ShapeChangeCase kShapeChanges[] = {
    {"FittedAsInTheShow", true, true, true, true},
    {"FittedByTheLoop", true, true, true, false},
    {"CentredUnscaled", true, false, false, true},
    {"AtTheCorner", false, false, false, true},
};

INSTANTIATE_TEST_SUITE_P(Placements, ShapeChange, ::testing::ValuesIn(kShapeChanges),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ViewPaint, PaintsOnlyOnTheGuiThread) {
  Show(Filled(50, 20, kRed));
  PaintPending();
  View->Invalidate();
  const int paints = Window().Paints;
  std::thread([this] { View->WMPaint(); }).join();
  EXPECT_EQ(Window().Paints, paints);
  EXPECT_TRUE(MarkedForPaint());
  EXPECT_FALSE(View->Painting());
}

TEST_F(ViewPaint, MouseEnterAndLeaveFollowTheLibrarysHandling) {
  std::vector<std::string> events;
  View->OnMouseEnter = [&](platform::TObject&) { events.push_back("enter"); };
  View->OnMouseLeave = [&](platform::TObject&) { events.push_back("leave"); };
  View->OnMouseMove = [&](platform::TObject&, int x, int y) {
    events.push_back("move " + std::to_string(x) + "," + std::to_string(y));
  };
  Desktop.MoveMouse(*View, 3, 4);
  Desktop.MoveMouse(*View, 5, 6);
  Desktop.LeaveMouse(*View);
  EXPECT_THAT(events, ::testing::ElementsAre("enter", "move 3,4", "move 5,6", "leave"));
}

}  // namespace
}  // namespace view_test
