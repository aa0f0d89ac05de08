// Destroying the view while a transition runs: the thread is ended and waited for, the loop
// leaves without touching the control again, and no OnComplete reaches the host. A start asked
// for while Stop waits for the thread does not free the thread under the wait.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "tests/transition/view/view_fixture.h"

namespace view_test {
namespace {

class ViewLifetime : public ViewFixture {
 protected:
  // A view of the test's own, so that the test can destroy it; it gets no window.
  ViewLifetime() : Owned(std::make_unique<TTransitionView>(*Form)) {
    Owned->Picture().SetGraphic(Filled(40, 20, kRed));
    OwnedLog.Attach(*Owned);
  }

  EventLog OwnedLog;
  std::unique_ptr<TTransitionView> Owned;
};

TEST_F(ViewLifetime, DestroyingEndsAThreadedRunWithoutOnComplete) {
  Owned->SetDelay(1);
  OwnedLog.OnProgress = [this] {
    if (Owned->Progress() == 12) OwnedLog.OnProgress = nullptr;
  };
  Owned->Execute();
  RunUntil([this] { return !OwnedLog.OnProgress; });
  Owned.reset();
  EXPECT_EQ(OwnedLog.Count("E"), 0);
  EXPECT_LT(OwnedLog.Progresses().back(), 100);
}

TEST_F(ViewLifetime, DestroyingFromAProgressHandlerOfTheThreadEndsTheRun) {
  OwnedLog.OnProgress = [this] {
    if (Owned->Progress() == 8) Owned.reset();
  };
  Owned->Execute();
  RunUntil([this] { return !Owned; });
  // The thread, cut loose inside its own step, ends by itself and is freed with the backend.
  EXPECT_EQ(OwnedLog.Count("E"), 0);
  EXPECT_EQ(OwnedLog.Progresses().back(), 8);
}

// A handler that runs while the loop pumps messages (here: a call handed over by another
// thread) destroys the view; Execute returns without touching it.
TEST_F(ViewLifetime, DestroyingWhileTheLoopPumpsEndsTheLoop) {
  Owned->SetThreaded(false);
  std::thread other;
  OwnedLog.OnProgress = [&] {
    if (Owned->Progress() != 8) return;
    other = std::thread([this] { Desktop.HandOffs().Send([this] { Owned.reset(); }, nullptr); });
    while (!Desktop.HandOffs().HasCalls()) std::this_thread::yield();
  };
  Owned->Execute();
  other.join();
  EXPECT_EQ(Owned, nullptr);
  EXPECT_EQ(OwnedLog.Count("E"), 0);
  EXPECT_EQ(OwnedLog.Progresses().back(), 8);
}

// Stop waits for the animation thread and serves the other threads' hand-offs meanwhile. One of
// them waits there until the thread's end has been taken (the view is idle) and then asks for a
// transition: it is refused, and the thread Stop waits for is not freed under the wait (which
// AddressSanitizer reported as a use after free). Afterwards a start works as before.
TEST_F(ViewLifetime, AStartAskedForWhileStopWaitsIsRefusedSafely) {
  bool askedWhileIdle = false;
  bool startedInsideStop = false;
  std::atomic<bool> stopping{false};
  std::thread other([&] {
    Desktop.HandOffs().Send(
        [&] {
          ASSERT_TRUE(stopping.load());
          Desktop.HandOffs().ServeUntil([&] { return !Owned->Busy(); });
          askedWhileIdle = true;
          Owned->Picture().SetGraphic(Filled(40, 20, kBlue));
          Owned->Execute();
          startedInsideStop = Owned->Busy();
        },
        nullptr);
  });
  // The other thread's call waits in the queue before the transition starts.
  while (!Desktop.HandOffs().HasCalls()) std::this_thread::yield();
  Owned->SetStep(1);
  Owned->SetDelay(40);
  Owned->Execute();
  ASSERT_TRUE(Owned->ThreadRunning());
  stopping = true;
  Owned->Stop();
  other.join();
  EXPECT_TRUE(askedWhileIdle) << "the call ran inside Stop, once the view was idle";
  EXPECT_FALSE(startedInsideStop) << "refused";
  EXPECT_FALSE(Owned->Busy());
  EXPECT_EQ(OwnedLog.Count("E"), 0);

  Owned->SetStep(100);
  Owned->Execute();
  EXPECT_TRUE(Owned->Busy()) << "a start after Stop runs";
  RunUntil([this] { return !Owned->Busy(); });
  EXPECT_EQ(OwnedLog.Count("E"), 1);
}

}  // namespace
}  // namespace view_test
