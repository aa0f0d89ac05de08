#include "screensaver/show/caption_layer.h"

#include <algorithm>

#include "platform/control_backend.h"
#include "screensaver/show/caption_text.h"
#include "transition/view/caption_drawing.h"

namespace screensaver {
namespace {

constexpr std::uint32_t kFadeMilliseconds = 1000;
// Ten steps a second: smooth enough for a slow fade, and each repaint composes the frame anew.
constexpr std::uint32_t kFadeStepMilliseconds = 100;
// The text is about a thirtieth of the monitor's height, and never too small to read.
constexpr int kLinesPerScreen = 30;
constexpr int kSmallestLine = 12;

std::uint8_t Share(std::uint32_t part, std::uint32_t whole) {
  return static_cast<std::uint8_t>(std::min<std::uint32_t>(part, whole) * 255 / whole);
}

graphics::Rect Joined(const graphics::Rect& a, const graphics::Rect& b) {
  if (a.Width() <= 0 || a.Height() <= 0) return b;
  if (b.Width() <= 0 || b.Height() <= 0) return a;
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

}  // namespace

CaptionLayer::CaptionLayer(platform::TApplication& application, transition::TTransitionView& view,
                           const SlideShow& slides, const MonitorViews& monitors)
    : FApplication(application),
      FView(view),
      FSlides(slides),
      FMonitors(monitors),
      FFadeTimer(std::make_unique<platform::TTimer>(application)) {
  FFadeTimer->SetEnabled(false);
  FFadeTimer->SetInterval(kFadeStepMilliseconds);
  FFadeTimer->OnTimer = [this](platform::TObject&) { Tick(); };
}

void CaptionLayer::TakeSettings(const platform::TStringList& settings) {
  FChoice = static_cast<CaptionChoice>(Read(settings, saver_dat::Captions));
}

void CaptionLayer::TransitionStarted() {
  FFadeTimer->SetEnabled(false);
  FHolding = false;
  FOpacity = 0;
  InvalidateDrawn();
  FDrawnArea = {};
  ++FPictureNumber;
  FLines.clear();
  FDrawnLines.clear();
  if (FChoice == CaptionChoice::None) return;
  const platform::TStringList& records = FSlides.Lists().PicList;
  const int record = FSlides.PicIndex();
  // A record cut short (a damaged list) has no caption to give.
  const auto line = [&](TextField field) {
    const TextField inRecord = InRecord(field, record);
    return inRecord.Line <= records.Count() ? Read(records, inRecord) : std::string();
  };
  FLines = CaptionLines(FChoice, line(picture_record::Caption), line(picture_record::DateTaken), FApplication.System());
  FollowOtherMonitors(false);
}

void CaptionLayer::HoldBegan() {
  if (FLines.empty()) return;
  FHolding = true;
  FHoldStartedAt = FView.Application().GetBackend().Controls().SystemClock().GetTickCount();
  FFadeTimer->SetEnabled(true);
}

void CaptionLayer::PauseChanged() {
  if (FSlides.Paused()) {
    FView.InvalidateRect(graphics::Rect{0, 0, FView.ClientWidth(), FView.ClientHeight() / 4}, false);
  } else {
    if (FPauseArea.Width() > 0) FView.InvalidateRect(FPauseArea, false);
  }
  FollowOtherMonitors(true);
  // A fade that was waiting for the hold goes on.
  if (FHolding) FFadeTimer->SetEnabled(true);
}

void CaptionLayer::Tick() {
  const std::uint8_t opacity = OpacityNow();
  if (opacity == FOpacity) return;
  FOpacity = opacity;
  InvalidateDrawn();
  if (FDrawnArea.Width() <= 0) FView.Invalidate();
  FollowOtherMonitors(true);
}

void CaptionLayer::FollowOtherMonitors(bool repaint) {
  for (const auto& window : FMonitors.Windows()) {
    transition::TTransitionView* view = window->View();
    if (!view) continue;
    if (!view->OnPaintOver) view->OnPaintOver = [this](graphics::Bitmap& buffer) { PaintOver(buffer); };
    // A view in a transition draws its frames itself; the caption is gone meanwhile.
    if (repaint && !view->Busy()) view->Invalidate();
  }
}

const std::vector<platform::TextCoverage>& CaptionLayer::DrawnLines(int lineHeight) {
  for (const auto& [height, lines] : FDrawnLines)
    if (height == lineHeight) return lines;
  std::vector<platform::TextCoverage> lines;
  for (const std::string& line : FLines) lines.push_back(FApplication.System().DrawUiText(line, lineHeight));
  FDrawnLines.emplace_back(lineHeight, std::move(lines));
  return FDrawnLines.back().second;
}

std::uint8_t CaptionLayer::OpacityNow() const {
  if (!FHolding) return 0;
  const std::uint32_t elapsed =
      FView.Application().GetBackend().Controls().SystemClock().GetTickCount() - FHoldStartedAt;
  std::uint8_t opacity = Share(elapsed, kFadeMilliseconds);
  if (const auto left = FSlides.HoldLeft()) opacity = std::min(opacity, Share(*left, kFadeMilliseconds));
  return opacity;
}

void CaptionLayer::InvalidateDrawn() {
  if (FDrawnArea.Width() > 0) FView.InvalidateRect(FDrawnArea, false);
}

void CaptionLayer::PaintOver(graphics::Bitmap& buffer) {
  // Each monitor's caption is a thirtieth of that monitor's height.
  const int height = std::max(kSmallestLine, buffer.Height() / kLinesPerScreen);
  // Nothing is drawn (nor the text made) while the caption is away: the transitions' frames.
  if (FOpacity > 0 && !FLines.empty()) {
    const transition::CaptionOffset drift = transition::CaptionDrift(std::max<std::int64_t>(0, FPictureNumber), height);
    const graphics::Rect drawn = transition::DrawCaption(buffer, DrawnLines(height), drift.X, drift.Y, FOpacity);
    // The area the caption takes on the show's own view, kept so that each fade step repaints it.
    if (drawn.Width() > 0 && buffer.Height() == FView.ClientHeight() && buffer.Width() == FView.ClientWidth())
      FDrawnArea = Joined(FDrawnArea, drawn);
  }
  FPauseArea = FSlides.Paused() ? transition::DrawPauseMark(buffer, height) : graphics::Rect{};
}

}  // namespace screensaver
