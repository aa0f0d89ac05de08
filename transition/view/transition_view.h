#pragma once
// The transition view: a window control that shows one picture over its colour and an
// optional background picture, and changes it through an animated transition in one of the
// 128 styles, stepped by an animation thread, by a message-pumping loop or by the host.
//
// TCustomTransitionView carries all state and behaviour; TTransitionView publishes it.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "graphics/bitmap.h"
#include "graphics/geometry.h"
#include "codecs/picture.h"
#include "platform/custom_control.h"
#include "platform/thread.h"
#include "transition/show_style.h"

namespace transition {

class TAnimateThread;

enum class TBackgroundMode : std::uint8_t { bmNone, bmTiled, bmStretched, bmCentered };

// Picture is the incoming picture (NewImage), Screen the frame being drawn.
using TCustomDrawEvent =
    std::function<void(platform::TObject& Sender, graphics::Bitmap& Picture, graphics::Bitmap& Screen)>;

// Draws the held picture into the paint buffer, within the area it is shown in, in place of
// Screen; false leaves the drawing to the view.
using THeldDrawEvent = std::function<bool(graphics::Bitmap& Buffer, const graphics::Rect& Shown)>;

class TCustomTransitionView : public platform::TCustomControl {
 public:
  explicit TCustomTransitionView(platform::TWinControl& AOwner);
  ~TCustomTransitionView() override;

  // Starts a transition from what the control shows to Picture. Does nothing while one runs
  // or Stop is ending one (from a handler served while Stop waits for the thread), or when
  // Picture holds no graphic or one without width or height. Threaded, it returns at
  // once; in the loop, when the transition has ended, been stopped or handed to manual
  // stepping; in manual mode after the start frame.
  void Execute();
  // Ends a running transition at once, without OnComplete; Screen and Progress are kept.
  void Stop();
  // 0 shows the old image, 100 the new picture. A write while a transition runs draws the frame
  // for the value (above 100 taken as 100); while idle it is ignored.
  std::uint8_t Progress() const { return FProgress.load(std::memory_order_relaxed); }
  void SetProgress(int value);

  bool Busy() const { return FBusy; }
  // The frame the control shows, and where it stands in client coordinates when unscaled.
  const graphics::Bitmap& Screen() const { return FScreen; }
  const graphics::Rect& PicRect() const { return FPicRect; }
  // What the last paint composed, client-sized.
  const graphics::Bitmap& PaintBuffer() const { return FPaintBuffer; }
  // The working images of a running transition; null while idle.
  const graphics::Bitmap* OldImage() const { return FOldImage.get(); }
  const graphics::Bitmap* NewImage() const { return FNewImage.get(); }
  bool ThreadRunning() const { return FThreadRunning; }
  bool Painting() const { return FPainting; }

  // Marks for repainting the part of the window that shows R, given in Screen coordinates.
  void InvalidatePicRect(graphics::Rect R);
  // Where Screen stands: at the origin, or centred with Center.
  void UpdatePicRect();

  bool WMEraseBkgnd() override { return true; }
  void WMPaint() override;
  void WMSize() override;
  void CMMouseEnter() override;
  void CMMouseLeave() override;

 protected:
  const codecs::Picture& Picture() const { return FPicture; }
  codecs::Picture& Picture() { return FPicture; }
  // Copies the given picture's content; null empties the holder.
  void SetPicture(const codecs::Picture* value);
  const codecs::Picture& BgPicture() const { return FBgPicture; }
  codecs::Picture& BgPicture() { return FBgPicture; }
  void SetBgPicture(const codecs::Picture* value);
  TBackgroundMode BgMode() const { return FBgMode; }
  void SetBgMode(TBackgroundMode value);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool value);
  bool Center() const { return FCenter; }
  void SetCenter(bool value);
  bool Stretch() const { return FStretch; }
  void SetStretch(bool value);
  bool StretchFine() const { return FStretchFine; }
  void SetStretchFine(bool value);
  bool Threaded() const { return FThreaded; }
  void SetThreaded(bool value) { FThreaded = value; }
  platform::TThreadPriority ThreadPriority() const { return FThreadPriority; }
  void SetThreadPriority(platform::TThreadPriority value) { FThreadPriority = value; }
  bool Manual() const { return FManual.load(std::memory_order_relaxed); }
  void SetManual(bool value);
  TShowStyle Style() const { return FStyle; }
  // A number above 127 names no style and is ignored.
  void SetStyle(TShowStyle value);
  std::string StyleName() const;
  // The first style whose name matches, ignoring case; no match changes nothing.
  void SetStyleName(const std::string& value);
  std::uint16_t Step() const { return FStep; }
  // Below 1 becomes 1, above 100 becomes 100.
  void SetStep(int value);
  std::uint16_t Delay() const { return FDelay.load(std::memory_order_relaxed); }
  void SetDelay(std::uint16_t value) { FDelay.store(value, std::memory_order_relaxed); }
  bool Reverse() const { return FReverse.load(std::memory_order_relaxed); }
  void SetReverse(bool value) { FReverse.store(value, std::memory_order_relaxed); }

  platform::TNotifyEvent OnChange;
  platform::TNotifyEvent OnProgress;
  platform::TNotifyEvent OnComplete;
  TCustomDrawEvent OnCustomDraw;
  platform::TNotifyEvent OnMouseEnter;
  platform::TNotifyEvent OnMouseLeave;
  TCustomDrawEvent OnBeforeNewFrame;
  TCustomDrawEvent OnAfterNewFrame;
  platform::TNotifyEvent OnStart;
  // Asked at every paint while no transition runs (a picture that moves while it holds).
  THeldDrawEvent OnDrawHeld;
  // Runs in each paint with the composed client-sized buffer, before it reaches the window:
  // what the host lays over the picture (a caption) is drawn there.
  std::function<void(graphics::Bitmap& Buffer)> OnPaintOver;

  void Paint() override;
  // The change notice of Picture.
  virtual void PictureChanged();
  void BgPictureChanged();
  // The client area takes the picture's size, unless the control is aligned.
  void ApplyAutoSize();
  // Draws the frame for Progress and puts it on the screen.
  void DrawFrame();

 private:
  friend class TAnimateThread;

  void PrepareTransition();
  // Where Screen stands in the window, scaled or not.
  graphics::Rect ShownPictureRect() const;
  // Marks the window outside the shown picture for repainting: the frames of a transition
  // mark only the new picture's area, so the part of the window that the previous picture
  // covered and the new one does not would otherwise keep showing the old picture.
  void InvalidateAroundPicture();
  void ApplyPixelFormatRule();
  void Animate();
  void AnimateInLoop();
  // Moves Progress by Step towards the end.
  void AutomaticStep();
  void StopThread();
  void ReleaseAnimThread();
  // The end of a transition's automatic stepping, from the thread, the loop or Stop.
  void AnimationFinished(platform::TObject* Sender);
  std::uint8_t StartValue() const { return Reverse() ? 100 : 0; }
  // Read by the animation thread between steps.
  bool EndReached() const;

  codecs::Picture FPicture;
  codecs::Picture FBgPicture;
  TBackgroundMode FBgMode = TBackgroundMode::bmTiled;
  bool FAutoSize = true;
  bool FCenter = false;
  bool FStretch = false;
  bool FStretchFine = false;
  bool FThreaded = true;
  platform::TThreadPriority FThreadPriority = platform::TThreadPriority::tpNormal;
  std::atomic<bool> FManual{false};
  TShowStyle FStyle = 51;
  std::uint16_t FStep = 4;
  std::atomic<std::uint16_t> FDelay{40};
  std::atomic<std::uint8_t> FProgress{0};
  std::atomic<bool> FReverse{false};
  bool FBusy = false;
  graphics::Bitmap FScreen;
  graphics::Rect FPicRect;
  std::unique_ptr<TAnimateThread> FAnimThread;
  bool FThreadRunning = false;
  bool FPainting = false;
  graphics::Bitmap FPaintBuffer;
  std::atomic<bool> FStopping{false};
  std::unique_ptr<graphics::Bitmap> FOldImage;
  std::unique_ptr<graphics::Bitmap> FNewImage;

  // Set when a "Swap" frame without a custom handler jumped to the new picture: that frame
  // ends the transition, also a reversed one, which could never step down to 0.
  std::atomic<bool> FJumpedToEnd{false};
  bool FDestroying = false;
  // Expires when the control is destroyed; the loop checks it after pumping messages, in which
  // a handler may have destroyed the control.
  std::shared_ptr<int> FLifetime = std::make_shared<int>(0);
};

class TTransitionView : public TCustomTransitionView {
 public:
  using TCustomTransitionView::TCustomTransitionView;

  using TCustomTransitionView::AutoSize;
  using TCustomTransitionView::SetAutoSize;
  using TCustomTransitionView::BgMode;
  using TCustomTransitionView::SetBgMode;
  using TCustomTransitionView::BgPicture;
  using TCustomTransitionView::SetBgPicture;
  using TCustomTransitionView::Center;
  using TCustomTransitionView::SetCenter;
  using TCustomTransitionView::Delay;
  using TCustomTransitionView::SetDelay;
  using TCustomTransitionView::Manual;
  using TCustomTransitionView::SetManual;
  using TCustomTransitionView::Picture;
  using TCustomTransitionView::SetPicture;
  using TCustomTransitionView::Reverse;
  using TCustomTransitionView::SetReverse;
  using TCustomTransitionView::Step;
  using TCustomTransitionView::SetStep;
  using TCustomTransitionView::Stretch;
  using TCustomTransitionView::SetStretch;
  using TCustomTransitionView::StretchFine;
  using TCustomTransitionView::SetStretchFine;
  using TCustomTransitionView::Style;
  using TCustomTransitionView::SetStyle;
  using TCustomTransitionView::StyleName;
  using TCustomTransitionView::SetStyleName;
  using TCustomTransitionView::Threaded;
  using TCustomTransitionView::SetThreaded;
  using TCustomTransitionView::ThreadPriority;
  using TCustomTransitionView::SetThreadPriority;

  using TCustomTransitionView::OnChange;
  using TCustomTransitionView::OnProgress;
  using TCustomTransitionView::OnComplete;
  using TCustomTransitionView::OnCustomDraw;
  using TCustomTransitionView::OnMouseEnter;
  using TCustomTransitionView::OnMouseLeave;
  using TCustomTransitionView::OnBeforeNewFrame;
  using TCustomTransitionView::OnAfterNewFrame;
  using TCustomTransitionView::OnStart;
  using TCustomTransitionView::OnDrawHeld;
  using TCustomTransitionView::OnPaintOver;
};

}  // namespace transition
