// Captions over the show: what each picture's caption says under the setting, how legible it is
// on any photograph, and how it comes and goes with the picture's hold.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/headless/headless_system.h"
#include "screensaver/forms/show_window.h"
#include "transition/view/caption_drawing.h"
#include "screensaver/show/caption_text.h"
#include "tests/screensaver/windows_fixture.h"

namespace {

using namespace windows_test;
using screensaver::CaptionChoice;

TEST(CaptionText, TheSettingChoosesTheLinesAndARecordWithoutTextGivesNone) {
  platform::headless::HeadlessSystem system;
  // The literal is split after \xDF because a hexadecimal escape takes in every hex digit that
  // follows, and the "e" would become part of it.
  const std::string caption = "Gr\xFC\xDF" "e aus K\xF6ln";  // the code page's own bytes
  // Text made of spaces counts as no text, and a date that can't be read gives no line and no
  // error. 29 February passes for 2024, a leap year, and fails for 2023.
  const struct {
    CaptionChoice Choice;
    std::string Caption, Date;
    std::vector<std::string> Lines;
  } cases[] = {
      {CaptionChoice::None, caption, "2023:07:14 18:30:00", {}},
      {CaptionChoice::Date, caption, "2023:07:14 18:30:00", {"14 July 2023"}},
      {CaptionChoice::Caption, caption, "2023:07:14 18:30:00", {caption}},
      {CaptionChoice::Both, caption, "2023:07:14 18:30:00", {caption, "14 July 2023"}},
      {CaptionChoice::Both, " ", " ", {}},
      {CaptionChoice::Both, "", "", {}},
      {CaptionChoice::Both, "   ", "2024:02:29 00:00:00", {"29 February 2024"}},
      {CaptionChoice::Date, "x", "2023:02:29 00:00:00", {}},  // no such day
      {CaptionChoice::Date, "x", "0000:00:00 00:00:00", {}},
      {CaptionChoice::Date, "x", "2023-07-14", {}},
      {CaptionChoice::Date, "x", "2023:13:01 00:00:00", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Caption + " / " + c.Date);
    EXPECT_EQ(screensaver::CaptionLines(c.Choice, c.Caption, c.Date, system), c.Lines);
  }
  // The date is written as the user's system writes long dates.
  system.SetLongDateFormat([](const platform::CalendarDate& date) {
    return std::to_string(date.Year) + "\xE5r " + std::to_string(date.Month) + "/" + std::to_string(date.Day);
  });
  EXPECT_EQ(screensaver::CaptionLines(CaptionChoice::Date, " ", "1999:12:31 23:59:59", system),
            std::vector<std::string>{"1999\xE5r 12/31"});
}

// Relative luminance of a pixel (sRGB), and the contrast of two.
double Luminance(graphics::Color color) {
  // Scales the byte to 0..1 and undoes the sRGB curve, which is a straight line near black and a
  // power above it. The weights below add up to 1, so white gives 1 and black 0.
  const auto channel = [](std::uint8_t value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(color.Red) + 0.7152 * channel(color.Green) + 0.0722 * channel(color.Blue);
}
// The order of the arguments doesn't matter. The 0.05 keeps black from dividing by zero: white on
// black is 1.05 / 0.05 = 21.
double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// The text's fully covered pixels against every pixel of the band around the glyphs, on photos
// that are white, black, and busy (every pixel drawn at random, bright ones included).
TEST(CaptionDrawing, TheTextStandsOutFromAnyPhotoByAtLeastFourAndAHalfToOne) {
  platform::headless::HeadlessSystem system;
  const int lineHeight = 24;
  // The same coverage maps go to DrawCaption and into the cover table below, so the test knows
  // which pixels are text without guessing from their colour.
  const std::vector<platform::TextCoverage> lines = {system.DrawUiText("Summer at the lake", lineHeight),
                                                     system.DrawUiText("14 July 2023", lineHeight)};
  // A fixed seed gives the same busy photo in every run, so a failure can be repeated.
  std::mt19937 random(7);
  const struct {
    const char* Name;
    std::function<graphics::Color(int, int)> Photo;
  } photos[] = {
      {"white", [](int, int) { return graphics::Color{255, 255, 255}; }},
      {"black", [](int, int) { return graphics::Color{0, 0, 0}; }},
      {"busy", [&](int, int) {
         // Each cast keeps the low eight bits of a draw. Braces evaluate from left to right, so
         // red, green and blue take their draws in a fixed order.
         return graphics::Color{static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()),
                                static_cast<std::uint8_t>(random())};
       }},
      {"grass and sky", [](int x, int y) {
         // Integer division makes cells 3 wide and 2 high that alternate: (0, 0) gives 0 and the
         // bright sky, (3, 0) gives 1 and the green.
         return (x / 3 + y / 2) % 2 ? graphics::Color{90, 200, 60} : graphics::Color{235, 245, 255};
       }},
  };
  for (const auto& photo : photos) {
    SCOPED_TRACE(photo.Name);
    graphics::Bitmap frame(640, 480);
    for (int y = 0; y < frame.Height(); ++y)
      for (int x = 0; x < frame.Width(); ++x) frame.SetPixel(x, y, photo.Photo(x, y));
    const graphics::Rect band = transition::DrawCaption(frame, lines, 0, 0, 255);
    // These two checks must stop the test, not merely be noted: the cover table has the size of
    // the frame, and a band reaching below it would be indexed out of range.
    ASSERT_GT(band.Width(), lines[0].Width);
    ASSERT_LE(band.Bottom, frame.Height());

    // Where each glyph stands in the frame, as DrawCaption lays the lines out.
    const int padding = lineHeight / 2;
    std::vector<std::vector<int>> cover(static_cast<std::size_t>(frame.Height()),
                                        std::vector<int>(static_cast<std::size_t>(frame.Width()), 0));
    // The lines are stacked without a gap: the second starts at band.Top + 12 + the first line's
    // height.
    int top = band.Top + padding;
    for (const platform::TextCoverage& line : lines) {
      for (int y = 0; y < line.Height; ++y)
        for (int x = 0; x < line.Width; ++x)
          cover[static_cast<std::size_t>(top + y)][static_cast<std::size_t>(band.Left + padding + x)] =
              line.Alpha[static_cast<std::size_t>(y * line.Width + x)];
      top += line.Height;
    }
    // Each starts at the opposite end of the scale, so the first pixel that counts replaces it.
    double darkestText = 1, brightestAround = 0;
    // Leaves out the outer 6 pixels on each side, half of the padding, so the band is measured
    // near the glyphs and not at its rim.
    for (int y = band.Top + padding / 2; y < band.Bottom - padding / 2; ++y) {
      for (int x = band.Left + padding / 2; x < band.Right - padding / 2; ++x) {
        const double luminance = Luminance(frame.Pixel(x, y));
        // Pixels covered in part, 1 to 254, are a blend of text and band and count for neither
        // side.
        const int covered = cover[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
        if (covered == 255) darkestText = std::min(darkestText, luminance);
        // The band around the glyphs, the shadow's pixels too (they only darken).
        if (covered == 0) brightestAround = std::max(brightestAround, luminance);
      }
    }
    // Comparing the worst pixel of each side covers every other pair. With the darkest text at
    // 0.8, the surroundings may reach 0.85 / 4.5 - 0.05, about 0.139.
    EXPECT_GE(Contrast(darkestText, brightestAround), 4.5) << darkestText << " against " << brightestAround;
  }
}

TEST(CaptionDrawing, NothingIsDrawnAtNoOpacityAndTheDriftStaysWithinAFewPixels) {
  platform::headless::HeadlessSystem system;
  graphics::Bitmap frame(100, 80);
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 100; ++x) frame.SetPixel(x, y, {200, 200, 200});
  // The last argument is the opacity. At 0 the returned rectangle is empty and the frame must stay
  // untouched, pixel by pixel.
  const graphics::Rect drawn = transition::DrawCaption(frame, {system.DrawUiText("Hi", 12)}, 0, 0, 0);
  EXPECT_EQ(drawn.Width(), 0);
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 100; ++x) ASSERT_EQ(frame.Pixel(x, y), (graphics::Color{200, 200, 200}));
  int largest = 0;
  for (int n = 0; n < 40; ++n) {
    // Each step is compared with the one after it, as two equal neighbours would leave the caption
    // on the same spot for two pictures running.
    const transition::CaptionOffset a = transition::CaptionDrift(n, 36), b = transition::CaptionDrift(n + 1, 36);
    EXPECT_NE(std::make_pair(a.X, a.Y), std::make_pair(b.X, b.Y)) << "moved from one picture to the next";
    largest = std::max({largest, a.X, a.Y});
  }
  EXPECT_LE(largest, 12);
}

class CaptionedShow : public Machine {
 public:
  // Takes the value of the captions setting and one pair of caption and date for each picture.
  // Everything the show reads is carried before the form is created, and the monitors are set
  // first of all.
  CaptionedShow(const std::string& captions, const std::vector<std::pair<std::string, std::string>>& texts,
                const std::vector<platform::MonitorArea>& monitors = {}) {
    if (!monitors.empty()) System().SetMonitors(monitors);
    std::vector<std::string> settings = Settings();
    // Line counts from 1, so resizing to it makes the captions setting the last element, at index
    // Line - 1. Missing lines in between are filled with "0".
    settings.resize(static_cast<std::size_t>(screensaver::saver_dat::Captions.Line), "0");
    settings[screensaver::saver_dat::Captions.Line - 1] = captions;
    CarrySettings(settings);
    std::vector<std::string> lines;
    // A record is five lines with the caption and the date at its end, so a blank text must still
    // be passed as " " to keep its line.
    for (const auto& [caption, date] : texts) lines.insert(lines.end(), {"100", "3", "Slide in from top", caption, date});
    Carry("saver.pic", Lines(lines));
    CarryPictures(static_cast<int>(texts.size()));
    WriteFileList();
    Application.Initialize();
    Application.CreateForm(Saver);
    // Has to come after CreateForm, which sets Saver, and before Run, so that the show runs
    // unthreaded from its start and its paint can be read right after time has elapsed.
    Saver->ShowView->SetThreaded(false);
    Application.Run();
  }
  const screensaver::CaptionLayer& Layer() const { return Saver->Captions(); }
  // The brightest red of the view's paint in its lower-left corner, once what is marked is painted.
  int BrightestLowerLeft() { return BrightestLowerLeft(*Saver->ShowView); }
  // Static, so that it serves the view of another monitor as well. Red tells text from picture:
  // the light text is above 240, the blue-grey picture below 130.
  static int BrightestLowerLeft(transition::TTransitionView& view) {
    view.Update();
    const graphics::Bitmap& painted = view.PaintBuffer();
    int brightest = 0;
    // The lowest third and the left half: on a view of 160 by 120 these are rows 80 to 119 and
    // columns 0 to 79.
    for (int y = painted.Height() * 2 / 3; y < painted.Height(); ++y)
      for (int x = 0; x < painted.Width() / 2; ++x) brightest = std::max<int>(brightest, painted.Pixel(x, y).Red);
    return brightest;
  }

  platform::TApplication Application{Desktop};
  screensaver::TSaver* Saver = nullptr;
};

TEST(Captions, FadeInAfterTheTransitionAndOutOverTheLastSecondOfTheHold) {
  // The second picture has no text at all and the third just a date, so each change of picture
  // must also replace the lines of the one before.
  CaptionedShow show("3", {{"Garden party", "2023:07:14 18:30:00"}, {" ", " "}, {" ", "2001:01:01 00:00:00"}});
  EXPECT_EQ(show.Layer().Lines(), (std::vector<std::string>{"Garden party", "14 July 2023"}));
  EXPECT_EQ(show.Layer().Opacity(), 0) << "not yet: the fade starts once the picture is in";
  EXPECT_LT(show.BrightestLowerLeft(), 130) << "the picture's own blue-grey";
  show.Desktop.ElapseTimers(500);
  // Half way through a fade of one second: 255 / 2 is about 127. The margin of 30 allows for the
  // opacity moving in timer steps.
  EXPECT_NEAR(show.Layer().Opacity(), 127, 30);
  show.Desktop.ElapseTimers(600);
  EXPECT_EQ(show.Layer().Opacity(), 255);
  EXPECT_GT(show.BrightestLowerLeft(), 240) << "the light text is painted";
  // The fade out runs from 2.0 s to 3.0 s, so at 2.5 s the opacity is half again, now on its way
  // down.
  show.Desktop.ElapseTimers(1400);  // 2.5 s of the 3 s hold
  EXPECT_NEAR(show.Layer().Opacity(), 127, 30);

  show.Desktop.ElapseTimers(500);  // the next picture, which has no text
  EXPECT_EQ(show.Saver->Slides().PicIndex(), 1);
  EXPECT_TRUE(show.Layer().Lines().empty());
  // 1.5 s into the second hold, when a caption with text would be fully visible.
  show.Desktop.ElapseTimers(1500);
  EXPECT_EQ(show.Layer().Opacity(), 0);
  EXPECT_LT(show.BrightestLowerLeft(), 130);

  // 6 s in all, two holds of 3 s, so the third picture is up.
  show.Desktop.ElapseTimers(1500);  // a date alone
  EXPECT_EQ(show.Layer().Lines(), std::vector<std::string>{"1 January 2001"});
}

TEST(Captions, EveryMonitorShowsTheCaptionAtItsOwnScale) {
  CaptionedShow show("2", {{"Garden party", " "}},
                     {{0, 0, 160, 120, true}, {160, 0, 640, 360, false}});
  // The main window covers the first monitor, so just the second has a window in this list. The
  // assertion guards the front() below.
  ASSERT_EQ(show.Saver->Monitors().Windows().size(), 1u);
  transition::TTransitionView& other = *show.Saver->Monitors().Windows().front()->View();
  // The reading before the fade; without it a bright picture could pass for a caption further
  // down.
  EXPECT_LT(CaptionedShow::BrightestLowerLeft(other), 130);
  // Just past the one second fade, so both views should show the text at full strength.
  show.Desktop.ElapseTimers(1100);
  EXPECT_GT(CaptionedShow::BrightestLowerLeft(other), 240);
  EXPECT_GT(show.BrightestLowerLeft(), 240);
}

TEST(Captions, WithoutTheSettingNothingIsShown) {
  // "0" turns captions off, and "9", which is no known choice, has the same effect. The record
  // does carry both texts, so the empty list comes from the setting.
  for (const char* captions : {"0", "9"}) {
    CaptionedShow show(captions, {{"Garden party", "2023:07:14 18:30:00"}});
    // Well past the fade in and before the fade out, when a caption would be fully visible.
    show.Desktop.ElapseTimers(1500);
    EXPECT_TRUE(show.Layer().Lines().empty());
    EXPECT_EQ(show.Layer().Opacity(), 0);
  }
}

}  // namespace
