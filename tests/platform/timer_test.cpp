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

// Tests timers against a scripted clock, so no test waits for real time. Time passes in two ways:
// idle actions advance the clock while the application's message loop runs, or ElapseTimers moves
// it and fires what falls due on the way. Timers from MakeTimer note their name and the time of
// each tick in a shared list, so one comparison checks both order and moment.
class TimerTest : public ::testing::Test {
 protected:
  // The clock starts at 1000 and Now takes the same 1000 off again, so the times in the tests
  // count from 0. The two numbers must change together.
  TimerTest() { desktop.TestClock().Script(1000); }

  // A timer that notes the clock at each tick under its name.
  std::unique_ptr<TTimer> MakeTimer(const std::string& name, std::uint32_t interval) {
    auto timer = std::make_unique<TTimer>(application);
    timer->SetInterval(interval);
    // The name is copied because the handler outlives this call. The fixture is captured by
    // pointer, which holds because the timers are locals of a test and go before it.
    timer->OnTimer = [this, name](TObject&) { ticks.push_back(name + "@" + std::to_string(Now())); };
    return timer;
  }
  std::uint32_t Now() { return desktop.TestClock().GetTickCount() - 1000; }

  HeadlessDesktop desktop;
  TApplication application{desktop};
  std::vector<std::string> ticks;
};

TEST_F(TimerTest, TicksOnTheGuiThreadFromTheMessageLoop) {
  auto timer = MakeTimer("hold", 2000);
  std::thread::id tickThread;
  // Copied before the handler is replaced; calling timer->OnTimer from inside the new one would
  // call itself without end.
  const auto note = timer->OnTimer;
  timer->OnTimer = [&](TObject& sender) {
    tickThread = std::this_thread::get_id();
    note(sender);
  };
  std::vector<std::string> seenByTheSecondAction;
  // The loop gets a turn between the idle actions. At 1999 nothing is due, one more millisecond
  // makes it 2000, and the third action already finds the tick.
  desktop.WhenIdle([](HeadlessDesktop& d) { d.TestClock().Advance(1999); });
  desktop.WhenIdle([](HeadlessDesktop& d) { d.TestClock().Advance(1); });
  desktop.WhenIdle([&](HeadlessDesktop&) { seenByTheSecondAction = ticks; });
  application.Run();

  EXPECT_EQ(seenByTheSecondAction, std::vector<std::string>{"hold@2000"});
  EXPECT_EQ(tickThread, std::this_thread::get_id());
}

TEST_F(TimerTest, ElapsedTimeFiresEveryIntervalWithTheClockAtEachTick) {
  auto timer = MakeTimer("t", 100);
  // Three whole intervals fit into 350; the clock still runs on to 350 after the last tick at 300.
  desktop.ElapseTimers(350);
  EXPECT_EQ(ticks, (std::vector<std::string>{"t@100", "t@200", "t@300"}));
  EXPECT_EQ(Now(), 350u);
}

TEST_F(TimerTest, ADisabledTimerOrAnIntervalOfZeroNeverTicks) {
  auto disabled = MakeTimer("disabled", 100);
  disabled->SetEnabled(false);
  auto zero = MakeTimer("zero", 0);
  EXPECT_TRUE(desktop.RunningTimers().empty());
  desktop.ElapseTimers(10000);
  EXPECT_TRUE(ticks.empty());
}

TEST_F(TimerTest, EveryChangeStartsTheCountAfresh) {
  auto timer = MakeTimer("t", 100);
  desktop.ElapseTimers(60);
  timer->SetEnabled(false);
  timer->SetEnabled(true);
  // By now 120 have passed in all, enough for a tick had the count gone on. It began again at 60,
  // so the tick comes at 160.
  desktop.ElapseTimers(60);
  EXPECT_TRUE(ticks.empty()) << "re-enabling restarts the count";
  desktop.ElapseTimers(40);
  EXPECT_EQ(ticks, std::vector<std::string>{"t@160"});

  // Set at 160, so the next tick is at 210.
  timer->SetInterval(50);
  desktop.ElapseTimers(50);
  EXPECT_EQ(ticks, (std::vector<std::string>{"t@160", "t@210"}));

  // An interval that is too large is cut to the maximum and raises no error.
  timer->SetInterval(0xFFFFFFFF);
  EXPECT_EQ(timer->Interval(), TTimer::kMaximumInterval);
}

TEST_F(TimerTest, TimersTickInTheOrderTheyFallDueAndATickMayStopOrRestartThem) {
  auto fast = MakeTimer("fast", 30);
  auto slow = MakeTimer("slow", 50);
  desktop.ElapseTimers(100);
  EXPECT_EQ(ticks, (std::vector<std::string>{"fast@30", "slow@50", "fast@60", "fast@90", "slow@100"}));

  // A hold timer as the show uses it: each tick disables it and enables it again later.
  ticks.clear();
  // The counts go on from 100: fast is due at 120, before slow at 150. Its tick stops both, so
  // slow does not tick again, and the clock runs on alone to 1100. Enabled there, fast ticks at
  // 1130.
  fast->OnTimer = [&](TObject&) {
    ticks.push_back("fast@" + std::to_string(Now()));
    fast->SetEnabled(false);
    slow->SetEnabled(false);
  };
  desktop.ElapseTimers(1000);
  EXPECT_EQ(ticks, std::vector<std::string>{"fast@120"});
  EXPECT_TRUE(desktop.RunningTimers().empty());
  fast->SetEnabled(true);
  desktop.ElapseTimers(30);
  EXPECT_EQ(ticks, (std::vector<std::string>{"fast@120", "fast@1130"}));
}

TEST_F(TimerTest, AnErrorInATickIsShownAndTheTimerGoesOn) {
  auto timer = MakeTimer("t", 100);
  timer->OnTimer = [](TObject&) { throw saver::EConvertError("'x' is not a valid integer value"); };
  // Two intervals, two ticks that throw, two message boxes: the first error neither leaves
  // ElapseTimers nor stops the timer. The box adds a full stop to the error's text.
  desktop.ElapseTimers(200);
  ASSERT_EQ(desktop.System().MessageBoxes().size(), 2u);
  EXPECT_EQ(desktop.System().MessageBoxes()[0].Text, "'x' is not a valid integer value.");
}

TEST_F(TimerTest, AFreedTimerStops) {
  auto timer = MakeTimer("t", 100);
  // Destroying the timer must also take it off the desktop's running timers, or a later tick would
  // reach a freed object.
  timer.reset();
  EXPECT_TRUE(desktop.RunningTimers().empty());
  desktop.ElapseTimers(1000);
  EXPECT_TRUE(ticks.empty());
}

}  // namespace
