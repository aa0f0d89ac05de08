#pragma once
// The slow pan and zoom of a show's pictures while they hold, on every view of the show at
// once (the screensaver's monitors and its preview; a maker's preview pane the same way). One
// clock and one plan for each picture drive all views, so the monitors move in step; each view
// samples its own working copy of the picture for its size.
//
// The picture's start framing is what its transition brings in (a zoomed start comes in
// already cropped), and the motion starts from there when the transition ends; when the hold
// ends the motion stops where it stands, so the next transition starts from the frame last
// shown. A show without motion has no HeldMotion at all and shows its pictures as before.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "graphics/bitmap.h"
#include "platform/application.h"
#include "platform/timer.h"
#include "platform/timer_resolution.h"
#include "transition/view/motion_framing.h"
#include "transition/view/motion_pace.h"
#include "transition/view/transition_view.h"

namespace transition {

class HeldMotion {
 public:
  HeldMotion(platform::TApplication& application, const MotionStyle& style, MotionDraw draw);
  HeldMotion(const HeldMotion&) = delete;
  HeldMotion& operator=(const HeldMotion&) = delete;
  ~HeldMotion();

  // The views the motion draws; a view is detached before it goes.
  void Attach(TTransitionView& view);
  void Detach(TTransitionView& view);

  // The next picture is about to come in, to hold for holdMilliseconds (0: for good): the
  // motion shown now stops where it stands, the next one is planned for the largest view, and
  // what its transition should bring in is returned: the picture at its start framing.
  // others: pictures made for views of other sizes (a framed show's other monitors); the view of
  // a picture's size moves that picture instead, in step. Each is turned in place into what its
  // view's transition should bring in, as the picture is.
  graphics::Bitmap Prepare(graphics::Bitmap picture, std::uint32_t holdMilliseconds,
                           std::vector<graphics::Bitmap>* others = nullptr);
  // Its transition has ended: the prepared picture's motion starts, on the clock's time now.
  void Hold();
  // The show closes: the motion stops where it stands, and no frame is drawn any more.
  void Stop();
  // The show pauses: the motion stops where it stands, and a picture whose hold starts
  // meanwhile waits at its start framing. Resume goes on from there.
  void Pause();
  void Resume();

  const MotionStyle& Style() const { return FStyle; }
  // Where the motion stands.
  const MotionPlan& Plan() const { return FPlan; }
  PixelSize PictureSize() const { return FPictureSize; }
  // Seconds since the hold started, or where it stopped.
  double Seconds() const;
  // Frames a second the timer asks for during this hold.
  std::uint32_t FrameRate() const { return FFrameRate; }
  // False once the view could not keep up and shows its picture still.
  bool Moving(const TTransitionView& view) const;

  // After each frame drawn for a view: the framing, and the clock's time it was drawn for.
  std::function<void(const TTransitionView& view, const Framing& framing,
                     std::uint32_t tick)>
      OnFrameDrawn;

 private:
  struct ViewState {
    TTransitionView* View;
    graphics::Bitmap Source;  // the picture's working copy for the size below
    const graphics::Bitmap* SourcePicture = nullptr;  // what it was made from
    int SourceGeneration = -1;
    int SourceWidth = 0;
    int SourceHeight = 0;
    FrameRateWatch Watch;
    bool FellBack = false;       // shows its pictures still from then on
    double StillSeconds = 0;     // where it stands still within the hold
  };

  bool DrawHeld(ViewState& state, graphics::Bitmap& buffer, const graphics::Rect& shown);
  // Starts the clock on the picture that holds.
  void Begin();
  void Tick();
  // Starts or stops the frame timer, with the system's timers kept fine while it runs.
  void RunTimer(bool run);
  // The clock's time now.
  std::uint32_t Now() const;
  // The size of the largest view, and the area the picture is shown in there.
  PixelSize LargestView() const;
  PixelSize ShownSize(PixelSize picture, PixelSize view) const;
  ViewState* StateOf(const TTransitionView& view) const;
  // The picture view moves: the one made for its size, else the picture.
  const graphics::Bitmap& PictureFor(const TTransitionView& view) const;

  platform::TApplication& FApplication;
  MotionStyle FStyle;
  MotionDraw FDraw;
  std::vector<std::unique_ptr<ViewState>> FViews;
  platform::TTimer FTimer;
  std::optional<platform::FineTimerResolution> FFineTimers;

  // The picture that holds now and its motion.
  std::shared_ptr<const graphics::Bitmap> FPicture;
  PixelSize FPictureSize;
  MotionPlan FPlan;
  int FGeneration = 0;
  bool FRunning = false;
  std::uint32_t FStartTick = 0;
  double FStoppedSeconds = 0;
  std::uint32_t FFrameRate = kFastestMotionRate;
  double FHoldSeconds = 0;
  // Planned before any view had a size: planned again once one has.
  bool FAwaitingSize = false;
  bool FPaused = false;
  bool FRunningBeforePause = false;

  std::vector<std::shared_ptr<const graphics::Bitmap>> FOthers;

  // The picture that comes in next, until its hold starts.
  std::shared_ptr<const graphics::Bitmap> FNextPicture;
  std::vector<std::shared_ptr<const graphics::Bitmap>> FNextOthers;
  MotionPlan FNextPlan;
  bool FNextAwaitingSize = false;
};

}  // namespace transition
