/*
 * Keeps a window on each monitor but the primary in step with the leader view. LayOut rebuilds the
 * windows, and Join copies the leader's settings, picture and progress into a view. After that the
 * caller passes on the leader's events: LeaderStarted joins the views again, LeaderStepped copies
 * the progress, and LeaderCompleted finishes them. Black windows have no view, so the loops test
 * View() before using it.
 */
#include "screensaver/show/monitor_views.h"

#include <algorithm>

namespace screensaver {

using namespace platform;

MonitorViews::MonitorViews(TApplication& application, transition::TTransitionView& leader)
    : FApplication(application), FLeader(leader) {}

MonitorViews::~MonitorViews() { Stop(); }

void MonitorViews::LayOut(const std::vector<MonitorArea>& monitors, bool primaryOnly) {
  Stop();
  for (auto& window : FWindows) {
    // Clearing FWindows destroys the windows, so the motion lets go of their views first.
    if (FMotion && window->View()) FMotion->Detach(*window->View());
  }
  FWindows.clear();
  for (const MonitorArea& monitor : monitors) {
    if (monitor.Primary) continue;
    auto window = std::make_unique<TMonitorWindow>(FApplication, monitor, !primaryOnly);
    // The handler is looked up at the time of the input, so one set after LayOut still takes
    // effect.
    window->OnInput = [this] {
      if (OnInput) OnInput();
    };
    window->OnPointerMove = [this](TObject& sender, int x, int y) {
      if (OnPointerMove) OnPointerMove(sender, x, y);
    };
    window->Show();
    if (window->View()) {
      if (FMotion) FMotion->Attach(*window->View());
      Join(*window->View());
    }
    FWindows.push_back(std::move(window));
  }
}

void MonitorViews::LeaderStarted() {
  for (auto& window : FWindows) {
    if (transition::TTransitionView* view = window->View()) Join(*view);
  }
}

void MonitorViews::LeaderStepped() {
  for (auto& window : FWindows) {
    if (transition::TTransitionView* view = window->View()) view->SetProgress(FLeader.Progress());
  }
}

void MonitorViews::LeaderCompleted() {
  for (auto& window : FWindows) {
    transition::TTransitionView* view = window->View();
    if (!view) continue;
    view->SetProgress(100);
    view->Stop();
  }
}

void MonitorViews::Stop() {
  for (auto& window : FWindows) {
    if (window->View()) window->View()->Stop();
    // Hidden windows stay in FWindows; within this class LayOut alone shows windows, and it makes
    // new ones.
    window->Hide();
  }
}

// Width and height are taken separately: views of 2560 by 1080 and 1920 by 1200 give 2560 here and
// 1200 from LargestHeight.
int MonitorViews::LargestWidth() const {
  int width = FLeader.ClientWidth();
  for (const auto& window : FWindows) {
    if (window->View()) width = std::max(width, window->View()->ClientWidth());
  }
  return width;
}

int MonitorViews::LargestHeight() const {
  int height = FLeader.ClientHeight();
  for (const auto& window : FWindows) {
    if (window->View()) height = std::max(height, window->View()->ClientHeight());
  }
  return height;
}

void MonitorViews::Join(transition::TTransitionView& view) {
  view.Stop();
  view.SetStretch(FLeader.Stretch());
  view.SetStretchFine(FLeader.StretchFine());
  view.SetColor(FLeader.Color());
  view.SetStep(FLeader.Step());
  // A view that comes in between transitions shows the picture at once.
  view.SetStyle(FLeader.Busy() ? FLeader.Style() : 0);
  const auto own = std::find_if(FOwnPictures.begin(), FOwnPictures.end(), [&view](const OwnPicture& picture) {
    return picture.ViewWidth == view.ClientWidth() && picture.ViewHeight == view.ClientHeight();
  });
  if (own != FOwnPictures.end()) {
    // A clone leaves the entry whole for other views of this size and for the next Join.
    view.Picture().SetGraphic(own->Picture.Clone());
  } else {
    view.Picture().Assign(FLeader.Picture());
  }
  view.Execute();
  view.SetProgress(FLeader.Busy() ? FLeader.Progress() : 100);
  if (!FLeader.Busy()) view.Stop();
}

}  // namespace screensaver
