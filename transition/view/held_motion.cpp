/*
 * Plays a planned zoom or pan on a held picture in the attached views. Prepare plans the motion
 * and returns the picture cut to its starting framing; the next Hold makes that picture current
 * and starts the clock. Timer ticks then invalidate the views, whose OnDrawHeld callback leads
 * back to DrawHeld, which draws the framing for the elapsed time. The views share one plan and one
 * clock, but each has its own scaled copy and can drop out to a still.
 */
#include "transition/view/held_motion.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "graphics/canvas.h"
#include "platform/control_backend.h"
#include "transition/view/fit_rect.h"
#include "transition/view/framed_sampler.h"

namespace transition {

using graphics::Bitmap;

namespace {

PixelSize SizeOf(const Bitmap& bitmap) { return {static_cast<double>(bitmap.Width()), static_cast<double>(bitmap.Height())}; }

// The picture cut to a framing, in whole pixels: what the transition brings in when the motion
// starts zoomed.
Bitmap Cropped(const Bitmap& picture, const Framing& framing) {
  const int left = static_cast<int>(std::lround(framing.Left));
  const int top = static_cast<int>(std::lround(framing.Top));
  // Left and width are rounded separately and can together pass the edge: in a picture 100 wide,
  // 10.5 and 89.5 become 11 and 90, so the width is cut to 89.
  const int width = std::clamp(static_cast<int>(std::lround(framing.Width)), 1, picture.Width() - left);
  const int height = std::clamp(static_cast<int>(std::lround(framing.Height)), 1, picture.Height() - top);
  Bitmap crop(width, height, picture.Format());
  graphics::Canvas(crop).Draw(-left, -top, picture);
  return crop;
}

// Compares rounded values, so a framing less than half a pixel off still counts as whole.
bool WholePicture(const Framing& framing, PixelSize picture) {
  return std::lround(framing.Left) == 0 && std::lround(framing.Top) == 0 &&
         std::lround(framing.Width) == std::lround(picture.Width) &&
         std::lround(framing.Height) == std::lround(picture.Height);
}

}  // namespace

HeldMotion::HeldMotion(platform::TApplication& application, const MotionStyle& style, MotionDraw draw)
    : FApplication(application), FStyle(style), FDraw(std::move(draw)), FTimer(application) {
  FTimer.SetEnabled(false);
  FTimer.OnTimer = [this](platform::TObject&) { Tick(); };
}

// The callbacks hold this object's address, so they are cleared here; a view destroyed earlier
// must have been detached first.
HeldMotion::~HeldMotion() {
  for (const auto& state : FViews) state->View->OnDrawHeld = nullptr;
}

void HeldMotion::Attach(TTransitionView& view) {
  if (StateOf(view)) return;
  auto state = std::make_unique<ViewState>();
  state->View = &view;
  state->Watch.Start(Now());
  // The callback keeps a raw pointer: the state lives on the heap, so it stays put when FViews
  // grows.
  ViewState* kept = state.get();
  view.OnDrawHeld = [this, kept](Bitmap& buffer, const graphics::Rect& shown) { return DrawHeld(*kept, buffer, shown); };
  FViews.push_back(std::move(state));
}

void HeldMotion::Detach(TTransitionView& view) {
  // Cleared before the state is erased, because the callback points into it.
  view.OnDrawHeld = nullptr;
  std::erase_if(FViews, [&view](const auto& state) { return state->View == &view; });
}

// Freezes the current motion and fills only the FNext fields for picture and plan, so DrawHeld
// goes on showing the old picture until Hold. Each entry of others is replaced by its own starting
// cut, while the whole picture is kept for the motion.
Bitmap HeldMotion::Prepare(Bitmap picture, std::uint32_t holdMilliseconds, std::vector<Bitmap>* others) {
  Stop();
  const PixelSize size = SizeOf(picture);
  const PixelSize view = LargestView();
  FHoldSeconds = holdMilliseconds / 1000.0;
  FNextPlan = PlanMotion(FStyle, size, ShownSize(size, view), view, FHoldSeconds, FDraw);
  FNextAwaitingSize = view.Width <= 0 || view.Height <= 0;
  const Framing start = FramingAt(FNextPlan, size, 0);
  Bitmap shown = WholePicture(start, size) ? picture.Clone() : Cropped(picture, start);
  FNextPicture = std::make_shared<const Bitmap>(std::move(picture));
  FNextOthers.clear();
  if (others) {
    for (Bitmap& other : *others) {
      const PixelSize otherSize = SizeOf(other);
      const Framing otherStart = FramingAt(FNextPlan, otherSize, 0);
      Bitmap whole = std::move(other);
      other = WholePicture(otherStart, otherSize) ? whole.Clone() : Cropped(whole, otherStart);
      FNextOthers.push_back(std::make_shared<const Bitmap>(std::move(whole)));
    }
  }
  return shown;
}

void HeldMotion::Hold() {
  // Without a newly prepared picture, Hold restarts the motion of the current one.
  if (FNextPicture) {
    FPicture = std::move(FNextPicture);
    FOthers = std::move(FNextOthers);
    FNextOthers.clear();
    FPictureSize = SizeOf(*FPicture);
    FPlan = FNextPlan;
    FAwaitingSize = FNextAwaitingSize;
    ++FGeneration;
  }
  FFrameRate = MotionFrameRate(FApplication.System());
  FTimer.SetInterval(FrameInterval(FFrameRate));
  Begin();
  if (FPaused) {
    // A picture arriving during a pause is stopped at its start, and Resume sets it going if its
    // plan moves.
    FRunningBeforePause = FRunning;
    Stop();
  }
}

void HeldMotion::Begin() {
  // A picture that came in before the window had its size was planned for no size: planned
  // now, it starts from the whole picture, which is what its transition brought in.
  const PixelSize view = LargestView();
  if (FAwaitingSize && view.Width > 0 && view.Height > 0) {
    FPlan = PlanMotion(FStyle, FPictureSize, ShownSize(FPictureSize, view), view, FHoldSeconds, FDraw);
    // The larger zoom becomes the end, so a plan from 1.2 to 1 turns into 1 to 1.2.
    FPlan.ZoomTo = std::max(FPlan.ZoomFrom, FPlan.ZoomTo);
    FPlan.ZoomFrom = 1;
    FAwaitingSize = false;
  }
  FStartTick = Now();
  FStoppedSeconds = 0;
  FRunning = FPicture && FPlan.Moves();
  for (const auto& state : FViews) {
    state->Watch.Start(FStartTick);
    // FellBack is not reset, so a view that fell back shows later pictures at their starting
    // framing.
    state->StillSeconds = 0;
  }
  // Waiting for the size, the timer looks again at each frame.
  RunTimer(FRunning || FAwaitingSize);
}

void HeldMotion::Stop() {
  // Must come before FRunning is cleared, since Seconds then returns the stored value; this also
  // makes a second Stop harmless to the time.
  FStoppedSeconds = Seconds();
  FRunning = false;
  RunTimer(false);
}

void HeldMotion::Pause() {
  if (FPaused) return;
  FPaused = true;
  FRunningBeforePause = FRunning;
  Stop();
}

void HeldMotion::Resume() {
  if (!FPaused) return;
  FPaused = false;
  if (!FRunningBeforePause) return;
  const std::uint32_t now = Now();
  // Moves the start back by the time already played: stopped at 2.5 seconds and resumed at tick
  // 10000, it becomes 7500.
  FStartTick = now - static_cast<std::uint32_t>(FStoppedSeconds * 1000);
  FRunning = true;
  // The time paused is no slowness of the view's.
  for (const auto& state : FViews) state->Watch.Start(now);
  FTimer.SetEnabled(true);
}

double HeldMotion::Seconds() const {
  if (!FRunning) return FStoppedSeconds;
  // Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFF00 to 0x100 is 512 ticks,
  // 0.512 seconds.
  return static_cast<std::uint32_t>(Now() - FStartTick) / 1000.0;
}

bool HeldMotion::Moving(const TTransitionView& view) const {
  const ViewState* state = StateOf(view);
  return state && !state->FellBack;
}

bool HeldMotion::DrawHeld(ViewState& state, Bitmap& buffer, const graphics::Rect& shown) {
  if (!FPicture || shown.IsEmpty()) return false;
  const Bitmap& picture = PictureFor(*state.View);
  const PixelSize pictureSize = SizeOf(picture);
  // The scaled copy is remade only when picture or shown size changes. The generation is compared
  // too, as a new picture may lie at a freed one's address.
  if (state.SourceGeneration != FGeneration || state.SourcePicture != &picture || state.SourceWidth != shown.Width() ||
      state.SourceHeight != shown.Height()) {
    state.Source = MotionSource(picture, shown.Width(), shown.Height(), FStyle.MaxZoom);
    state.SourcePicture = &picture;
    state.SourceGeneration = FGeneration;
    state.SourceWidth = shown.Width();
    state.SourceHeight = shown.Height();
  }
  const std::uint32_t tick = Now();
  const double seconds = state.FellBack ? state.StillSeconds : Seconds();
  const Framing framing = FramingAt(FPlan, pictureSize, seconds);
  DrawFramed(buffer, shown, state.Source, framing, pictureSize);
  if (FRunning && !state.FellBack) {
    state.Watch.Drawn();
    if (state.Watch.TooSlow(tick)) {
      state.FellBack = true;
      // Keeps the time just drawn, so the view stands still where it is instead of jumping.
      state.StillSeconds = seconds;
    }
  }
  if (OnFrameDrawn) OnFrameDrawn(*state.View, framing, tick);
  return true;
}

void HeldMotion::Tick() {
  if (FAwaitingSize) {
    Begin();
    return;
  }
  if (!FRunning) return;
  bool anyMoving = false;
  for (const auto& state : FViews) {
    if (state->FellBack || state->View->Busy()) continue;
    state->View->Invalidate();
    state->View->Update();
    // FellBack is read again because drawing the frame may have set it.
    anyMoving = anyMoving || !state->FellBack;
  }
  // Once the motion has reached its end nothing changes any more: no frames are drawn for it.
  if (!anyMoving || Seconds() >= FPlan.Seconds) {
    // Capped at the plan's end, so later repaints draw the final framing.
    FStoppedSeconds = std::min(Seconds(), FPlan.Seconds);
    FRunning = false;
    RunTimer(false);
  }
}

void HeldMotion::RunTimer(bool run) {
  if (run && !FFineTimers) FFineTimers.emplace(FApplication.System());
  FTimer.SetEnabled(run);
  if (!run) FFineTimers.reset();
}

std::uint32_t HeldMotion::Now() const { return FApplication.GetBackend().Controls().SystemClock().GetTickCount(); }

PixelSize HeldMotion::LargestView() const {
  // Width and height are taken separately: views of 1920 by 1080 and 1080 by 1920 give 1920 by
  // 1920.
  PixelSize largest;
  for (const auto& state : FViews) {
    largest.Width = std::max(largest.Width, static_cast<double>(state->View->ClientWidth()));
    largest.Height = std::max(largest.Height, static_cast<double>(state->View->ClientHeight()));
  }
  return largest;
}

PixelSize HeldMotion::ShownSize(PixelSize picture, PixelSize view) const {
  // Also keeps a zero side out of FitRect's divisions.
  if (FViews.empty() || picture.Width <= 0 || picture.Height <= 0) return picture;
  // The first attached view's stretch settings decide for all.
  const TTransitionView& leader = *FViews.front()->View;
  if (!leader.Stretch()) return picture;
  if (!leader.StretchFine()) return view;
  const graphics::Rect fitted = FitRect(
      {0, 0, static_cast<int>(picture.Width), static_cast<int>(picture.Height)},
      {0, 0, static_cast<int>(view.Width), static_cast<int>(view.Height)});
  return {static_cast<double>(fitted.Width()), static_cast<double>(fitted.Height())};
}

const Bitmap& HeldMotion::PictureFor(const TTransitionView& view) const {
  // Only an exact match with the view's client size counts, and the first one wins; otherwise the
  // main picture serves.
  for (const auto& other : FOthers) {
    if (other->Width() == view.ClientWidth() && other->Height() == view.ClientHeight()) return *other;
  }
  return *FPicture;
}

HeldMotion::ViewState* HeldMotion::StateOf(const TTransitionView& view) const {
  for (const auto& state : FViews) {
    if (state->View == &view) return state.get();
  }
  return nullptr;
}

}  // namespace transition
