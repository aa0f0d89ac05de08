// Threads of the class library: the synchronous hand-off to the GUI thread, the termination
// notice, waiting while serving, and the priorities given to the system.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/application.h"
#include "platform/headless/desktop.h"
#include "platform/thread.h"

namespace view_test {
namespace {

using platform::TThreadPriority;

// Runs a given function as the thread's body and passes itself in, so that the body can call
// Synchronize and ask Terminated.
class BodyThread : public platform::TThread {
 public:
  BodyThread(platform::TApplication& application, std::function<void(BodyThread&)> body)
      : TThread(application), FBody(std::move(body)) {}
  // The thread must be over before FBody is destroyed, because Execute may still be running it;
  // the base destructor would come too late. A test that has already waited waits here a second
  // time. A body that never asks Terminated has to return by itself.
  ~BodyThread() override {
    Terminate();
    WaitFor();
  }
  using TThread::Synchronize;

 protected:
  void Execute() override { FBody(*this); }

 private:
  std::function<void(BodyThread&)> FBody;
};

class Threads : public ::testing::Test {
 protected:
  // Declared before Application, which is built on it, and so destroyed after it.
  platform::headless::HeadlessDesktop Desktop;
  platform::TApplication Application{Desktop};
  const std::thread::id Gui = std::this_thread::get_id();
};

TEST_F(Threads, HandOffsRunOnTheGuiThreadWhileTheSenderWaits) {
  // It needs no lock: the calls that raise it run one at a time on this thread, inside WaitFor.
  int counter = 0;  // touched only on the GUI thread
  std::vector<int> seenByThread;
  std::vector<std::string> order;
  BodyThread thread(Application, [&](BodyThread& self) {
    for (int i = 0; i < 3; ++i) {
      int seen = 0;
      // Synchronize returns only after the call has run, so the call may write to the local
      // variable and the thread can read it straight afterwards.
      self.Synchronize([&] {
        EXPECT_EQ(std::this_thread::get_id(), Gui);
        seen = ++counter;
      });
      seenByThread.push_back(seen);
    }
  });
  // Set before Resume, so the notice cannot be missed.
  thread.OnTerminate = [&](platform::TObject& sender) {
    EXPECT_EQ(std::this_thread::get_id(), Gui);
    EXPECT_TRUE(static_cast<BodyThread&>(sender).Finished());
    order.push_back("notice");
  };
  thread.Resume();
  // WaitFor serves the hand-offs while it waits. A plain join would hang, with the thread waiting
  // for this one and this one for the thread.
  thread.WaitFor();
  EXPECT_EQ(seenByThread, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(order, (std::vector<std::string>{"notice"}));
  EXPECT_TRUE(thread.Ended());
}

TEST_F(Threads, AnErrorOfAHandedOffCallReachesTheSender) {
  std::string caught;
  BodyThread thread(Application, [&](BodyThread& self) {
    try {
      // Thrown on the GUI thread, caught on the sender's with its type and text kept.
      self.Synchronize([] { throw std::runtime_error("refused"); });
    } catch (const std::runtime_error& error) {
      caught = error.what();
    }
  });
  thread.Resume();
  thread.WaitFor();
  EXPECT_EQ(caught, "refused");
}

TEST_F(Threads, AnErrorOfTheNoticeIsShownInTheErrorBox) {
  BodyThread thread(Application, [](BodyThread&) {});
  // No sender waits for the notice, so its error goes to the message box, where the text gains a
  // full stop.
  thread.OnTerminate = [](platform::TObject&) { throw std::runtime_error("Notice failed"); };
  thread.Resume();
  thread.WaitFor();
  ASSERT_EQ(Desktop.System().MessageBoxes().size(), 1u);
  EXPECT_EQ(Desktop.System().MessageBoxes()[0].Text, "Notice failed.");
}

TEST_F(Threads, RunUntilTerminated) {
  std::atomic<int> rounds{0};
  BodyThread thread(Application, [&](BodyThread& self) {
    while (!self.Terminated()) {
      ++rounds;
      std::this_thread::yield();
    }
  });
  thread.Resume();
  while (rounds == 0) std::this_thread::yield();
  // At least one round has run by now, so the request reaches a body already in its loop, which
  // leaves at its next check.
  thread.Terminate();
  thread.WaitFor();
  EXPECT_TRUE(thread.Finished());
}

TEST_F(Threads, WaitingFromInsideTheThreadsOwnHandOffIsRefused) {
  BodyThread* self = nullptr;
  bool refused = false;
  BodyThread thread(Application, [&](BodyThread& body) {
    body.Synchronize([&] {
      try {
        // The thread is blocked until this call returns, so waiting for its end here could never
        // finish; WaitFor throws instead.
        self->WaitFor();
      } catch (const std::logic_error&) {
        refused = true;
      }
    });
  });
  // Set before Resume, since the body reads it through the hand-off.
  self = &thread;
  thread.Resume();
  thread.WaitFor();
  EXPECT_TRUE(refused);
}

TEST_F(Threads, PrioritiesMapToTheSystemScale) {
  const std::pair<TThreadPriority, int> rows[] = {
      {TThreadPriority::tpIdle, -15}, {TThreadPriority::tpLowest, -2},  {TThreadPriority::tpLower, -1},
      {TThreadPriority::tpNormal, 0}, {TThreadPriority::tpHigher, 1},   {TThreadPriority::tpHighest, 2},
      {TThreadPriority::tpTimeCritical, 15},
  };
  for (const auto& [priority, system] : rows) {
    BodyThread thread(Application, [](BodyThread&) {});
    // The priority is given before the thread starts and must still reach the system.
    thread.SetPriority(priority);
    thread.Resume();
    thread.WaitFor();
    EXPECT_EQ(Desktop.LastThreadPriority(), system);
  }
}

}  // namespace
}  // namespace view_test
