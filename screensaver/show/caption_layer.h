#pragma once
// The caption over the show's view on every monitor: each picture's text (caption_text.h) fades in over a
// second once its transition has ended and out over the last second of its hold, drawn in the
// view's paint (transition/view/caption_drawing.h) a few pixels from where the previous picture's stood; it
// stays put whatever the picture does. While the show is paused a pause mark shows, and the
// caption stays.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/timer.h"
#include "screensaver/show/monitor_views.h"
#include "screensaver/show/slide_show.h"
#include "transition/view/transition_view.h"

namespace screensaver {

class CaptionLayer {
 public:
  // The view and the show belong to the show's window, and outlive the layer.
  CaptionLayer(platform::TApplication& application, transition::TTransitionView& view, const SlideShow& slides,
               const MonitorViews& monitors);
  CaptionLayer(const CaptionLayer&) = delete;
  CaptionLayer& operator=(const CaptionLayer&) = delete;

  // Reads the Captions line of the settings; without it nothing is ever drawn.
  void TakeSettings(const platform::TStringList& settings);
  // A picture's transition has started: the caption is gone, and the next is made for the
  // picture now chosen.
  void TransitionStarted();
  // The transition has ended: the picture's caption fades in.
  void HoldBegan();
  // The pause mark comes or goes.
  void PauseChanged();
  // How much of the caption shows now, 0 to 255.
  std::uint8_t Opacity() const { return FOpacity; }
  const std::vector<std::string>& Lines() const { return FLines; }

  // The view's paint: the caption and the pause mark over the composed frame.
  void PaintOver(graphics::Bitmap& buffer);

 private:
  void Tick();
  std::uint8_t OpacityNow() const;
  void InvalidateDrawn();
  // The other monitors' views draw the caption too; each is repainted whole when it changes.
  void FollowOtherMonitors(bool repaint);
  const std::vector<platform::TextCoverage>& DrawnLines(int lineHeight);

  platform::TApplication& FApplication;
  transition::TTransitionView& FView;
  const SlideShow& FSlides;
  const MonitorViews& FMonitors;
  std::unique_ptr<platform::TTimer> FFadeTimer;
  CaptionChoice FChoice = CaptionChoice::None;
  std::vector<std::string> FLines;
  // The lines drawn for each line height (one a monitor size), made at the first paint.
  std::vector<std::pair<int, std::vector<platform::TextCoverage>>> FDrawnLines;
  std::int64_t FPictureNumber = -1;
  bool FHolding = false;
  std::uint32_t FHoldStartedAt = 0;
  std::uint8_t FOpacity = 0;
  graphics::Rect FDrawnArea;
  graphics::Rect FPauseArea;
};

}  // namespace screensaver
