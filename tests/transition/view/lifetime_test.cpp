// Destroying the view while a transition runs: the thread is ended and waited for, the loop
// leaves without touching the control again, and no OnComplete reaches the host.

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "tests/transition/view/view_fixture.h"

namespace view_test {
namespace {

class ViewLifetime : public ViewFixture {
 protected:
  // A view of the test's own, so that the test can destroy it; it gets no window.
  ViewLifetime() : owned(std::make_unique<TTransitionView>(*form)) {
    owned->Picture().SetGraphic(Filled(40, 20, kRed));
    ownedLog.Attach(*owned);
  }

  EventLog ownedLog;
  std::unique_ptr<TTransitionView> owned;
};

TEST_F(ViewLifetime, DestroyingEndsAThreadedRunWithoutOnComplete) {
  owned->SetDelay(1);
  ownedLog.onProgress = [this] {
    if (owned->Progress() == 12) ownedLog.onProgress = nullptr;
  };
  owned->Execute();
  RunUntil([this] { return !ownedLog.onProgress; });
  owned.reset();
  EXPECT_EQ(ownedLog.Count("E"), 0);
  EXPECT_LT(ownedLog.Progresses().back(), 100);
}

TEST_F(ViewLifetime, DestroyingFromAProgressHandlerOfTheThreadEndsTheRun) {
  ownedLog.onProgress = [this] {
    if (owned->Progress() == 8) owned.reset();
  };
  owned->Execute();
  RunUntil([this] { return !owned; });
  // The thread, cut loose inside its own step, ends by itself and is freed with the backend.
  EXPECT_EQ(ownedLog.Count("E"), 0);
  EXPECT_EQ(ownedLog.Progresses().back(), 8);
}

// A handler that runs while the loop pumps messages (here: a call handed over by another
// thread) destroys the view; Execute returns without touching it.
TEST_F(ViewLifetime, DestroyingWhileTheLoopPumpsEndsTheLoop) {
  owned->SetThreaded(false);
  std::thread other;
  ownedLog.onProgress = [&] {
    if (owned->Progress() != 8) return;
    other = std::thread([this] { desktop.HandOffs().Send([this] { owned.reset(); }, nullptr); });
    while (!desktop.HandOffs().HasCalls()) std::this_thread::yield();
  };
  owned->Execute();
  other.join();
  EXPECT_EQ(owned, nullptr);
  EXPECT_EQ(ownedLog.Count("E"), 0);
  EXPECT_EQ(ownedLog.Progresses().back(), 8);
}

}  // namespace
}  // namespace view_test
