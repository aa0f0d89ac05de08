// Starting, stepping and ending transitions: Execute, the Progress setter, the automatic
// step in its two drivers (the animation thread and the message-pumping loop), Stop and the
// manual mode.

#include <algorithm>
#include <cstdint>

#include "graphics/canvas.h"
#include "platform/application.h"
#include "platform/control_backend.h"
#include "transition/frame.h"
#include "transition/view/animate_thread.h"
#include "transition/view/fit_rect.h"
#include "transition/view/transition_view.h"

namespace transition {

using graphics::Bitmap;
using graphics::Rect;

namespace {

// A bitmap given a new size keeps its content at the top-left; the rest takes the colour.
void ResizeKeepingContent(Bitmap& bitmap, int width, int height, graphics::Color fill) {
  if (bitmap.Width() == width && bitmap.Height() == height) return;
  Bitmap resized(width, height, bitmap.Format());
  graphics::Canvas canvas(resized);
  canvas.Fill({0, 0, width, height}, fill);
  canvas.Draw(0, 0, bitmap);
  bitmap = std::move(resized);
}

}  // namespace

void TCustomTransitionView::Execute() {
  // A Stop waiting for the animation thread serves the other threads' hand-offs; a handler
  // there that starts a transition would free the thread the wait is on. It is refused, as a
  // start while one runs is.
  if (FBusy || FPicture.Empty() || FStopping.load(std::memory_order_relaxed)) return;
  FBusy = true;
  try {
    PrepareTransition();
    if (OnStart) OnStart(*this);
    if (!Manual()) Animate();
  } catch (...) {
    FNewImage.reset();
    FOldImage.reset();
    FBusy = false;
    throw;
  }
}

void TCustomTransitionView::PrepareTransition() {
  const Bitmap& graphic = *FPicture.Graphic();
  const int width = graphic.Width();
  const int height = graphic.Height();
  const graphics::Color color = ColorValue();
  ResizeKeepingContent(FScreen, width, height, color);
  UpdatePicRect();

  // What the window shows within the new picture's area, at picture size. A control that was
  // never painted shows its colour.
  FOldImage = std::make_unique<Bitmap>(width, height);
  graphics::Canvas old(*FOldImage);
  old.Fill({0, 0, width, height}, color);
  if (!FPaintBuffer.Empty()) {
    old.StretchCopy({0, 0, width, height}, FPaintBuffer, ShownPictureRect());
  }

  FNewImage = std::make_unique<Bitmap>(width, height);
  graphics::Canvas(*FNewImage).Draw(0, 0, graphic);
  ApplyPixelFormatRule();
  FJumpedToEnd.store(false, std::memory_order_relaxed);
  SetProgress(StartValue());
}

void TCustomTransitionView::SetProgress(int value) {
  const int progress = std::clamp(value, 0, 100);
  if (!FBusy || progress == Progress()) return;
  if (progress < Progress() && !FPainting) InvalidatePicRect({0, 0, FScreen.Width(), FScreen.Height()});
  FProgress.store(static_cast<std::uint8_t>(progress), std::memory_order_relaxed);
  DrawFrame();
  if (!FDestroying && OnProgress) OnProgress(*this);
}

void TCustomTransitionView::DrawFrame() {
  FrameInputs frame;
  frame.OldImage = FOldImage.get();
  frame.NewImage = FNewImage.get();
  frame.Screen = &FScreen;
  frame.Progress = Progress();
  frame.Style = FStyle;
  frame.Step = FStep;
  auto bound = [this](const TCustomDrawEvent& event) -> CustomDrawEvent {
    if (!event) return {};
    return [this, &event](Bitmap& picture, Bitmap& screen) { event(*this, picture, screen); };
  };
  frame.OnBeforeNewFrame = bound(OnBeforeNewFrame);
  frame.OnCustomDraw = bound(OnCustomDraw);
  frame.OnAfterNewFrame = bound(OnAfterNewFrame);
  frame.InvalidatePicRect = [this](const Rect& rect) { InvalidatePicRect(rect); };
  transition::DrawFrame(frame);
  // "Swap" without a custom handler shows the whole new picture and jumps to the end.
  if (FStyle == 0 && !OnCustomDraw) FJumpedToEnd.store(true, std::memory_order_relaxed);
  FProgress.store(frame.Progress, std::memory_order_relaxed);
  if (!FPainting) Update();
}

bool TCustomTransitionView::EndReached() const {
  if (Reverse()) return Progress() == 0 || FJumpedToEnd.load(std::memory_order_relaxed);
  return Progress() == 100;
}

// The sums are formed in full integers before they are held to the range.
void TCustomTransitionView::AutomaticStep() {
  const int progress = Progress();
  const int step = FStep;
  if (!Reverse())
    SetProgress(progress + step <= 100 ? progress + step : 100);
  else
    SetProgress(progress - step >= 0 ? progress - step : 0);
}

void TCustomTransitionView::Animate() {
  if (FThreaded) {
    ReleaseAnimThread();
    FAnimThread = std::make_unique<TAnimateThread>(*this);
    return;
  }
  AnimateInLoop();
}

// Steps on the GUI thread, pumping messages between steps until Delay has passed, so that
// handlers, timers and input run meanwhile. A handler may stop the transition, switch to
// manual stepping or destroy the control; the loop then leaves without touching it again.
void TCustomTransitionView::AnimateInLoop() {
  platform::TApplication& application = Application();
  platform::ControlBackend& controls = Controls();
  platform::Clock& clock = controls.SystemClock();
  const std::weak_ptr<int> alive = FLifetime;
  auto interrupted = [&] { return alive.expired() || !FBusy || Manual() || FStopping.load(std::memory_order_relaxed); };
  for (;;) {
    const std::uint32_t started = clock.GetTickCount();
    AutomaticStep();
    if (interrupted()) return;
    if (EndReached()) break;
    for (;;) {
      application.ProcessMessages();
      if (interrupted()) return;
      const std::uint32_t elapsed = clock.GetTickCount() - started;
      if (elapsed > Delay()) break;
      controls.WaitMessage(Delay() - elapsed + 1);
    }
  }
  AnimationFinished(nullptr);
}

void TCustomTransitionView::StopThread() {
  if (!FThreadRunning) return;
  FAnimThread->Terminate();
  if (Controls().HandOffs().IsServing(FAnimThread.get())) {
    // Called from inside a step the thread handed over (a handler of the frame): the thread
    // waits for this very call and cannot be waited for. It is cut loose, and its end is
    // taken now instead of from its termination notice.
    FAnimThread->OnTerminate = nullptr;
    AnimationFinished(FAnimThread.get());
  } else {
    FAnimThread->WaitFor();
  }
  ReleaseAnimThread();
}

// The backend frees the object once its thread has ended; a thread still inside its
// termination notice (OnComplete may start the next transition there) is not freed under it.
void TCustomTransitionView::ReleaseAnimThread() {
  if (FAnimThread) Controls().ReleaseThread(std::move(FAnimThread));
}

// Ends whatever drives the running transition: a running thread, else the loop or manual
// stepping, whatever Threaded says now.
void TCustomTransitionView::Stop() {
  if (!FBusy || FStopping.load(std::memory_order_relaxed)) return;
  FStopping.store(true, std::memory_order_relaxed);
  struct ClearStopping {
    std::atomic<bool>& Stopping;
    ~ClearStopping() { Stopping.store(false, std::memory_order_relaxed); }
  } clear{FStopping};
  if (FThreadRunning)
    StopThread();
  else
    AnimationFinished(nullptr);
}

void TCustomTransitionView::AnimationFinished(platform::TObject* Sender) {
  FThreadRunning = false;
  const auto* thread = dynamic_cast<const TAnimateThread*>(Sender);
  const bool stepFailed = thread && thread->StepFailed();
  const bool stopping = FStopping.load(std::memory_order_relaxed);
  if (!stopping && Manual() && !stepFailed) return;
  FBusy = false;
  FNewImage.reset();
  FOldImage.reset();
  if (!FDestroying && !FPainting) InvalidateAroundPicture();
  if (!stopping && !stepFailed && !FDestroying && OnComplete) OnComplete(*this);
}

void TCustomTransitionView::SetManual(bool value) {
  if (value == Manual()) return;
  FManual.store(value, std::memory_order_relaxed);
  StopThread();
  if (!FBusy)
    FProgress.store(StartValue(), std::memory_order_relaxed);
  else if (!value)
    Animate();
}

}  // namespace transition
