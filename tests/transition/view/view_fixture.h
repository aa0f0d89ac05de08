#pragma once
// A shown form holding one transition view on the headless backend, pictures whose pixels
// name their colour, and a log of the view's events.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics/bitmap.h"
#include "graphics/canvas.h"
#include "codecs/picture.h"
#include "platform/application.h"
#include "platform/form.h"
#include "platform/headless/control_windows.h"
#include "platform/headless/desktop.h"
#include "tests/support/filled_bitmap.h"
#include "transition/view/transition_view.h"

namespace view_test {

using graphics::Bitmap;
using graphics::Color;
using graphics::Rect;
using transition::TTransitionView;

inline constexpr Color kRed{255, 0, 0};
inline constexpr Color kGreen{0, 255, 0};
inline constexpr Color kBlue{0, 0, 255};
inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kGrey{128, 128, 128};

using test_support::Filled;

// Records the view's events in order: B/C/A for the frame handlers, P<progress>, S(tart),
// E(nd: OnComplete).
class EventLog {
 public:
  void Attach(TTransitionView& view) {
    view.OnBeforeNewFrame = [this](platform::TObject&, Bitmap&, Bitmap&) { Events.push_back("B"); };
    view.OnAfterNewFrame = [this](platform::TObject&, Bitmap&, Bitmap&) { Events.push_back("A"); };
    view.OnProgress = [this, &view](platform::TObject&) {
      Events.push_back("P" + std::to_string(view.Progress()));
      if (OnProgress) OnProgress();
    };
    view.OnStart = [this](platform::TObject&) { Events.push_back("S"); };
    view.OnComplete = [this](platform::TObject&) {
      Events.push_back("E");
      if (OnComplete) OnComplete();
    };
  }
  // The progress values of the frames, in order.
  std::vector<int> Progresses() const {
    std::vector<int> values;
    for (const std::string& event : Events) {
      if (event[0] == 'P') values.push_back(std::stoi(event.substr(1)));
    }
    return values;
  }
  int Count(const std::string& event) const {
    int count = 0;
    for (const std::string& recorded : Events) count += recorded == event;
    return count;
  }

  std::vector<std::string> Events;
  std::function<void()> OnProgress;
  std::function<void()> OnComplete;
};

class ViewFixture : public ::testing::Test {
 protected:
  ViewFixture() {
    Application.CreateForm(Form);
    Form->SetBounds(0, 0, 300, 200);
    View = Form->AddControl<TTransitionView>();
    Form->Show();
    Log.Attach(*View);
  }

  platform::headless::HeadlessControlBackend& Controls() { return Desktop; }
  const platform::headless::ControlWindow& Window() const { return Desktop.ControlWindowOf(*View); }

  void Load(Bitmap bitmap) { View->Picture().SetGraphic(std::move(bitmap)); }
  // Paints what waits to be painted, as the message loop would.
  void PaintPending() { Desktop.ProcessMessages(); }
  bool MarkedForPaint() const { return !Window().Marked.IsEmpty(); }

  // Serves the GUI thread's messages until the view is idle; fails after five seconds.
  void RunUntilIdle() { RunUntil([this] { return !View->Busy(); }); }
  void RunUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the transition did not end";
      Desktop.ProcessMessages();
      // Waits in real time: a scripted clock is left to the code under test.
      if (!done()) Desktop.HandOffs().WaitForCall(std::chrono::milliseconds(2));
    }
  }

  platform::headless::HeadlessDesktop Desktop;
  EventLog Log;  // outlives the view, whose handlers write to it
  platform::TApplication Application{Desktop};
  platform::TForm* Form = nullptr;
  TTransitionView* View = nullptr;
};

}  // namespace view_test
