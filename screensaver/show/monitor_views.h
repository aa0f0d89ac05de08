#pragma once
// The show on every monitor: the show's own window covers the primary monitor, and each other
// monitor gets a TMonitorWindow whose view follows the show's view. One clock paces them all:
// the show's view runs the transition, and every other view draws the same progress in the
// same step, so the monitors never drift apart. The picture is decoded once, for the largest
// view, and each view takes a copy.

#include <functional>
#include <memory>
#include <vector>

#include "platform/application.h"
#include "platform/operating_system.h"
#include "screensaver/show/monitor_window.h"
#include "transition/view/held_motion.h"
#include "transition/view/transition_view.h"

namespace screensaver {

class MonitorViews {
 public:
  // leader: the show's own view, on the primary monitor.
  MonitorViews(platform::TApplication& application, transition::TTransitionView& leader);
  MonitorViews(const MonitorViews&) = delete;
  MonitorViews& operator=(const MonitorViews&) = delete;
  ~MonitorViews();

  // What input on another monitor's window does.
  std::function<void()> OnInput;
  std::function<void(platform::TObject& Sender, int X, int Y)> OnPointerMove;

  // The motion every view with a picture takes part in; set before LayOut.
  void SetMotion(transition::HeldMotion* motion) { FMotion = motion; }

  // Lays the windows out for the monitors there now: one on each monitor but the primary, with
  // a view (showing what the show's view shows) or black when primaryOnly. Windows of monitors
  // that are gone go; the show's own window is the caller's.
  void LayOut(const std::vector<platform::MonitorArea>& monitors, bool primaryOnly);

  // Pictures made for other monitors' sizes (a framed show's): a view of one of these sizes
  // shows its own instead of the show's view's picture. Set for every picture, none when the
  // show has none, so that no view keeps one of a picture before.
  struct OwnPicture {
    int ViewWidth;  // the size of the views that show it
    int ViewHeight;
    graphics::Bitmap Picture;  // what such a view's transition brings in
  };
  void SetOwnPictures(std::vector<OwnPicture> pictures) { FOwnPictures = std::move(pictures); }

  // The show's view has started a transition: every view starts the same one.
  void LeaderStarted();
  // The show's view has drawn a step: every view draws the same progress.
  void LeaderStepped();
  // The show's view has completed: every view ends its transition.
  void LeaderCompleted();
  // Ends every view's transition and hides the windows.
  void Stop();

  const std::vector<std::unique_ptr<TMonitorWindow>>& Windows() const { return FWindows; }
  // The largest client size among all views, the show's own included.
  int LargestWidth() const;
  int LargestHeight() const;

 private:
  // Brings view to what the leader shows now: the running transition at its progress, or the
  // picture it holds.
  void Join(transition::TTransitionView& view);

  platform::TApplication& FApplication;
  transition::TTransitionView& FLeader;
  std::vector<std::unique_ptr<TMonitorWindow>> FWindows;
  transition::HeldMotion* FMotion = nullptr;
  std::vector<OwnPicture> FOwnPictures;
};

}  // namespace screensaver
