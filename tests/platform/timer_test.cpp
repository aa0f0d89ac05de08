// Message timers: ticks on the GUI thread from the message loop, never while disabled or with
// an interval of 0, a fresh count after every change, and several timers in the order they
// fall due.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "common/errors.h"
#include "platform/application.h"
#include "platform/headless/desktop.h"
#include "platform/timer.h"

namespace {

using namespace platform;
using platform::headless::HeadlessDesktop;

class TimerTest : public ::testing::Test {
 protected:
  // The clock starts at 1000 and Now() takes that off again, so the times in Ticks count from 0.
  TimerTest() { Desktop.TestClock().Script(1000); }

  // A timer that notes the clock at each tick under its name.
  std::unique_ptr<TTimer> MakeTimer(const std::string& name, std::uint32_t interval) {
    auto timer = std::make_unique<TTimer>(Application);
    timer->SetInterval(interval);
    // The name is copied because the parameter is gone when the timer ticks; the fixture is held
    // by pointer and must outlive the timer.
    timer->OnTimer = [this, name](TObject&) { Ticks.push_back(name + "@" + std::to_string(Now())); };
    return timer;
  }
  std::uint32_t Now() { return Desktop.TestClock().GetTickCount() - 1000; }

  // Declared before Application, which is built on it and so has to be destroyed first.
  HeadlessDesktop Desktop;
  TApplication Application{Desktop};
  std::vector<std::string> Ticks;
};

TEST_F(TimerTest, TicksOnTheGuiThreadFromTheMessageLoop) {
  auto timer = MakeTimer("hold", 2000);
  std::thread::id tickThread;
  // A copy of the noting handler: the replacement calls it, and going through timer->OnTimer there
  // would call itself without end.
  const auto note = timer->OnTimer;
  timer->OnTimer = [&](TObject& sender) {
    tickThread = std::this_thread::get_id();
    note(sender);
  };
  std::vector<std::string> seenByTheSecondAction;
  // One millisecond short of the interval. The next step brings the clock to 2000, and the third
  // sees the tick already noted; a tick at 1999 would read "hold@1999".
  Desktop.WhenIdle([](HeadlessDesktop& d) { d.TestClock().Advance(1999); });
  Desktop.WhenIdle([](HeadlessDesktop& d) { d.TestClock().Advance(1); });
  Desktop.WhenIdle([&](HeadlessDesktop&) { seenByTheSecondAction = Ticks; });
  Application.Run();

  EXPECT_EQ(seenByTheSecondAction, std::vector<std::string>{"hold@2000"});
  EXPECT_EQ(tickThread, std::this_thread::get_id());
}

TEST_F(TimerTest, ElapsedTimeFiresEveryIntervalWithTheClockAtEachTick) {
  auto timer = MakeTimer("t", 100);
  // Three whole intervals fit into 350; the 50 left over move the clock but bring no tick.
  Desktop.ElapseTimers(350);
  EXPECT_EQ(Ticks, (std::vector<std::string>{"t@100", "t@200", "t@300"}));
  EXPECT_EQ(Now(), 350u);
}

TEST_F(TimerTest, ADisabledTimerOrAnIntervalOfZeroNeverTicks) {
  auto disabled = MakeTimer("disabled", 100);
  disabled->SetEnabled(false);
  auto zero = MakeTimer("zero", 0);
  EXPECT_TRUE(Desktop.RunningTimers().empty());
  Desktop.ElapseTimers(10000);
  EXPECT_TRUE(Ticks.empty());
}

TEST_F(TimerTest, EveryChangeStartsTheCountAfresh) {
  auto timer = MakeTimer("t", 100);
  Desktop.ElapseTimers(60);
  timer->SetEnabled(false);
  timer->SetEnabled(true);
  // The clock stands at 120. Had the count survived the re-enabling at 60, a tick would have come
  // at 100; now it is due at 160, 40 later.
  Desktop.ElapseTimers(60);
  EXPECT_TRUE(Ticks.empty()) << "re-enabling restarts the count";
  Desktop.ElapseTimers(40);
  EXPECT_EQ(Ticks, std::vector<std::string>{"t@160"});

  // Set at 160, so the new interval of 50 falls due at 210.
  timer->SetInterval(50);
  Desktop.ElapseTimers(50);
  EXPECT_EQ(Ticks, (std::vector<std::string>{"t@160", "t@210"}));

  // An interval above the maximum is cut down to it, not refused.
  timer->SetInterval(0xFFFFFFFF);
  EXPECT_EQ(timer->Interval(), TTimer::kMaximumInterval);
}

TEST_F(TimerTest, TimersTickInTheOrderTheyFallDueAndATickMayStopOrRestartThem) {
  auto fast = MakeTimer("fast", 30);
  auto slow = MakeTimer("slow", 50);
  Desktop.ElapseTimers(100);
  EXPECT_EQ(Ticks, (std::vector<std::string>{"fast@30", "slow@50", "fast@60", "fast@90", "slow@100"}));

  // A hold timer as the show uses it: each tick disables it and enables it again later.
  Ticks.clear();
  // The clock is at 100, with fast due at 120 and slow at 150. The tick at 120 stops both, so
  // slow@150 must not appear.
  fast->OnTimer = [&](TObject&) {
    Ticks.push_back("fast@" + std::to_string(Now()));
    fast->SetEnabled(false);
    slow->SetEnabled(false);
  };
  Desktop.ElapseTimers(1000);
  EXPECT_EQ(Ticks, std::vector<std::string>{"fast@120"});
  EXPECT_TRUE(Desktop.RunningTimers().empty());
  // The stopped timers did not hold up the clock: it ran on to 1100, hence the tick at 1130.
  fast->SetEnabled(true);
  Desktop.ElapseTimers(30);
  EXPECT_EQ(Ticks, (std::vector<std::string>{"fast@120", "fast@1130"}));
}

TEST_F(TimerTest, AnErrorInATickIsShownAndTheTimerGoesOn) {
  auto timer = MakeTimer("t", 100);
  // This replaces the noting handler, so the ticks are counted by their message boxes: one at 100
  // and one at 200. A single box would mean that the error had stopped the timer.
  timer->OnTimer = [](TObject&) { throw saver::EConvertError("'x' is not a valid integer value"); };
  Desktop.ElapseTimers(200);
  ASSERT_EQ(Desktop.System().MessageBoxes().size(), 2u);
  // The box adds a full stop to the text of the error.
  EXPECT_EQ(Desktop.System().MessageBoxes()[0].Text, "'x' is not a valid integer value.");
}

TEST_F(TimerTest, AFreedTimerStops) {
  auto timer = MakeTimer("t", 100);
  // The destructor has to take the timer off the desktop's list, or the elapsed time would call
  // into a freed object.
  timer.reset();
  EXPECT_TRUE(Desktop.RunningTimers().empty());
  Desktop.ElapseTimers(1000);
  EXPECT_TRUE(Ticks.empty());
}

}  // namespace
