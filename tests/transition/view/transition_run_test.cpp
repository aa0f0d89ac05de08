// Running transitions: the order of events in each driver, the progress sequence of the
// automatic step, and the ways a run starts, is refused and ends.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/transition/view/view_fixture.h"

namespace view_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

enum class Driver { Thread, Loop, Manual };

class TransitionRun : public ViewFixture {
 protected:
  TransitionRun() {
    Load(Filled(40, 20, kRed));
    Controls().TestClock().Script();
  }

  void Use(Driver driver) {
    View->SetThreaded(driver == Driver::Thread);
    View->SetManual(driver == Driver::Manual);
  }

  // Runs a whole transition to its end by the given driver; manual stepping writes the
  // values an automatic run would, and leaves the run under way.
  void RunTransition(Driver driver) {
    Use(driver);
    View->Execute();
    if (driver == Driver::Manual) {
      for (int progress = View->Progress() + View->Step(); View->Progress() < 100; progress += View->Step())
        View->SetProgress(progress);
      return;
    }
    RunUntilIdle();
  }
};

struct EventOrderCase {
  const char* Name;
  Driver driver;
  int Style;
  bool StartAtEnd;  // Progress is 100 from an earlier transition, so a start frame is drawn
  std::vector<std::string> Events;
};

class EventOrder : public TransitionRun, public ::testing::WithParamInterface<EventOrderCase> {};

TEST_P(EventOrder, FollowsTheDriver) {
  const EventOrderCase& c = GetParam();
  View->SetStep(50);
  View->SetStyle(static_cast<transition::TShowStyle>(c.Style));
  View->OnCustomDraw = [this](platform::TObject&, Bitmap&, Bitmap&) { Log.Events.push_back("C"); };
  if (c.StartAtEnd) {
    RunTransition(Driver::Loop);
    Log.Events.clear();
  }
  RunTransition(c.driver);
  EXPECT_THAT(Log.Events, ElementsAreArray(c.Events));
  EXPECT_EQ(View->Busy(), c.driver == Driver::Manual);
}

const EventOrderCase kEventOrders[] = {
    {"Threaded", Driver::Thread, 51, false, {"S", "B", "A", "P50", "B", "A", "P100", "E"}},
    {"Loop", Driver::Loop, 51, false, {"S", "B", "A", "P50", "B", "A", "P100", "E"}},
    // Manual stepping never completes by itself: the host wrote 100, and Busy stays set.
    {"Manual", Driver::Manual, 51, false, {"S", "B", "A", "P50", "B", "A", "P100"}},
    {"ThreadedWithStartFrame", Driver::Thread, 51, true,
     {"B", "A", "P0", "S", "B", "A", "P50", "B", "A", "P100", "E"}},
    {"LoopWithStartFrame", Driver::Loop, 51, true, {"B", "A", "P0", "S", "B", "A", "P50", "B", "A", "P100", "E"}},
    {"CustomDrawnSwap", Driver::Thread, 0, false, {"S", "B", "C", "A", "P50", "B", "C", "A", "P100", "E"}},
};

INSTANTIATE_TEST_SUITE_P(Drivers, EventOrder, ::testing::ValuesIn(kEventOrders),
                         [](const auto& info) { return std::string(info.param.Name); });

struct StepCase {
  const char* Name;
  Driver driver;
  int Step;
  bool Reverse;
  bool StartAtEnd;
  std::vector<int> Progresses;
};

class StepSequence : public TransitionRun, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepSequence, MovesByStepAndEndsExactly) {
  const StepCase& c = GetParam();
  if (c.StartAtEnd) {
    RunTransition(Driver::Loop);
    Log.Events.clear();
  }
  View->SetStep(c.Step);
  View->SetReverse(c.Reverse);
  RunTransition(c.driver);
  EXPECT_THAT(Log.Progresses(), ElementsAreArray(c.Progresses));
  EXPECT_EQ(Log.Count("E"), 1);
}

std::vector<int> Descending(int from, int step) {
  std::vector<int> values;
  for (int value = from; value > 0; value -= step) values.push_back(value);
  values.push_back(0);
  return values;
}

std::vector<int> DefaultsFromTheEnd() {
  std::vector<int> values;
  for (int value = 0; value <= 100; value += 4) values.push_back(value);
  return values;
}

const StepCase kSteps[] = {
    {"Step30Threaded", Driver::Thread, 30, false, false, {30, 60, 90, 100}},
    {"Step30Loop", Driver::Loop, 30, false, false, {30, 60, 90, 100}},
    // From 100 (where a forward run ends) a reversed run needs no start frame.
    {"Step7ReversedThreaded", Driver::Thread, 7, true, true, Descending(93, 7)},
    {"Step7ReversedLoop", Driver::Loop, 7, true, true, Descending(93, 7)},
    // The defaults from 100: the start frame at 0, then 25 steps: 26 frames.
    {"DefaultsFromTheEndThreaded", Driver::Thread, 4, false, true, DefaultsFromTheEnd()},
    {"DefaultsFromTheEndLoop", Driver::Loop, 4, false, true, DefaultsFromTheEnd()},
};

INSTANTIATE_TEST_SUITE_P(Steps, StepSequence, ::testing::ValuesIn(kSteps),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TransitionRun, DefaultsFromTheEndDrawTwentySixFrames) {
  RunTransition(Driver::Thread);
  Log.Events.clear();
  RunTransition(Driver::Thread);
  EXPECT_EQ(Log.Count("B"), 26);
  EXPECT_EQ(static_cast<int>(Log.Progresses().size()), 26);
}

TEST_F(TransitionRun, ANewControlDrawsNoStartFrame) {
  View->SetManual(true);
  View->Execute();
  EXPECT_THAT(Log.Events, ElementsAre("S"));
}

TEST_F(TransitionRun, ExecuteIsIgnoredWhileBusyOrWithoutAPicture) {
  View->SetManual(true);
  View->Execute();
  View->Execute();
  EXPECT_EQ(Log.Count("S"), 1);

  View->Stop();
  View->Picture().Clear();
  View->Execute();
  EXPECT_FALSE(View->Busy());
  // A graphic without pixels cannot be placed either.
  View->Picture().SetGraphic(Bitmap(0, 10));
  View->Execute();
  EXPECT_FALSE(View->Busy());
  EXPECT_EQ(Log.Count("S"), 1);
}

TEST_F(TransitionRun, OnCompleteMayStartTheNextTransitionAtOnce) {
  View->SetStep(50);
  int runs = 0;
  Log.OnComplete = [&] {
    if (++runs < 3) {
      View->Picture().SetGraphic(Filled(40, 20, runs == 1 ? kGreen : kBlue));
      View->Execute();
      EXPECT_TRUE(View->Busy());
    }
  };
  View->Execute();
  RunUntil([&] { return runs == 3; });
  EXPECT_EQ(Log.Count("S"), 3);
  EXPECT_EQ(View->Screen().Pixel(0, 0), kBlue);
}

TEST_F(TransitionRun, ThreadedRunsWithTheChosenPriority) {
  View->SetThreadPriority(platform::TThreadPriority::tpHigher);
  RunTransition(Driver::Thread);
  EXPECT_EQ(Desktop.LastThreadPriority(), 1);
}

class StopHalfway : public TransitionRun, public ::testing::WithParamInterface<Driver> {};

// Stopped from a progress handler at 48: the thread's handed-over step, the loop's step, or
// the host's own write.
TEST_P(StopHalfway, KeepsTheFrameWithoutOnComplete) {
  Use(GetParam());
  Bitmap lastFrame;
  Log.OnProgress = [&] {
    lastFrame = View->Screen().Clone();
    if (View->Progress() == 48) View->Stop();
  };
  View->Execute();
  if (GetParam() == Driver::Manual) View->SetProgress(48);
  RunUntilIdle();
  EXPECT_EQ(View->Progress(), 48);
  EXPECT_EQ(Log.Count("E"), 0);
  EXPECT_EQ(View->OldImage(), nullptr);
  EXPECT_EQ(View->NewImage(), nullptr);
  EXPECT_FALSE(View->ThreadRunning());
  ASSERT_EQ(lastFrame.Width(), View->Screen().Width());
  for (int y = 0; y < lastFrame.Height(); ++y)
    for (int x = 0; x < lastFrame.Width(); ++x) ASSERT_EQ(View->Screen().Pixel(x, y), lastFrame.Pixel(x, y));

  // The next run begins by marking the whole picture, then draws its start frame at 0.
  Log.OnProgress = nullptr;
  PaintPending();
  std::vector<Rect> markedBeforeFrame;
  View->OnBeforeNewFrame = [&](platform::TObject&, Bitmap&, Bitmap&) {
    markedBeforeFrame.push_back(Window().Marked.Bounds());
  };
  View->Execute();
  if (GetParam() != Driver::Manual) RunUntilIdle();
  ASSERT_FALSE(markedBeforeFrame.empty());
  EXPECT_EQ(markedBeforeFrame[0], (Rect{0, 0, 40, 20}));
}

INSTANTIATE_TEST_SUITE_P(Drivers, StopHalfway, ::testing::Values(Driver::Thread, Driver::Loop, Driver::Manual));

TEST_F(TransitionRun, StopFromOutsideEndsAThreadedRun) {
  Controls().TestClock().Script();
  View->SetDelay(0);
  Log.OnProgress = [this] { EXPECT_LE(View->Progress(), 100); };
  View->Execute();
  // Served only here: the thread's first step waits for the GUI thread.
  View->Stop();
  EXPECT_FALSE(View->Busy());
  EXPECT_FALSE(View->ThreadRunning());
  EXPECT_EQ(Log.Count("E"), 0);
}

// Threaded was cleared while the thread runs: Stop still ends the thread, whose end then
// brings no OnComplete.
TEST_F(TransitionRun, StopEndsTheThreadWhateverThreadedSaysNow) {
  View->Execute();
  View->SetThreaded(false);
  View->Stop();
  EXPECT_FALSE(View->ThreadRunning());
  EXPECT_FALSE(View->Busy());
  // No thread goes on stepping (and sleeping) in the background.
  const std::size_t sleeps = Controls().TestClock().Sleeps().size();
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
  RunUntil([&] { return std::chrono::steady_clock::now() > until; });
  EXPECT_EQ(Controls().TestClock().Sleeps().size(), sleeps);
  EXPECT_EQ(Log.Count("E"), 0);
}

TEST_F(TransitionRun, ManualMode) {
  View->SetManual(true);
  View->Execute();
  View->SetProgress(100);
  View->Stop();
  // Execute draws at most the start frame.
  Log.Events.clear();
  View->Execute();
  EXPECT_THAT(Log.Events, ElementsAre("B", "A", "P0", "S"));
  Log.Events.clear();

  View->SetProgress(50);
  EXPECT_THAT(Log.Events, ElementsAre("B", "A", "P50"));
  View->SetProgress(50);
  EXPECT_THAT(Log.Progresses(), ElementsAre(50));
  View->SetProgress(200);
  EXPECT_THAT(Log.Progresses(), ElementsAre(50, 100));
  EXPECT_TRUE(View->Busy());
  EXPECT_EQ(Log.Count("E"), 0);

  // At the end value, automatic stepping takes one step that changes nothing, then ends.
  View->SetThreaded(false);
  View->SetManual(false);
  EXPECT_THAT(Log.Progresses(), ElementsAre(50, 100));
  EXPECT_EQ(Log.Count("E"), 1);
  EXPECT_FALSE(View->Busy());
}

class ManualResumed : public TransitionRun, public ::testing::WithParamInterface<Driver> {};

TEST_P(ManualResumed, ContinuesByStepToTheEnd) {
  View->SetStep(20);
  View->SetManual(true);
  View->Execute();
  View->SetProgress(50);
  View->SetThreaded(GetParam() == Driver::Thread);
  View->SetManual(false);
  RunUntilIdle();
  EXPECT_THAT(Log.Progresses(), ElementsAre(50, 70, 90, 100));
  EXPECT_EQ(Log.Count("E"), 1);
}

INSTANTIATE_TEST_SUITE_P(Drivers, ManualResumed, ::testing::Values(Driver::Thread, Driver::Loop));

TEST_F(TransitionRun, SettingManualDuringAnAutomaticRunHandsItToTheHost) {
  for (const bool threaded : {true, false}) {
    SCOPED_TRACE(threaded ? "threaded" : "loop");
    View->SetThreaded(threaded);
    Log.OnProgress = [this] {
      if (View->Progress() == 8) View->SetManual(true);
    };
    View->Execute();
    RunUntil([this] { return !View->ThreadRunning(); });
    EXPECT_TRUE(View->Busy());
    EXPECT_EQ(View->Progress(), 8);
    View->Stop();
    View->SetManual(false);
    Log.OnProgress = nullptr;
  }
}

TEST_F(TransitionRun, IdleWritesAreIgnoredAndManualResetsProgress) {
  RunTransition(Driver::Loop);
  Log.Events.clear();
  View->SetProgress(30);
  EXPECT_EQ(View->Progress(), 100);
  View->SetReverse(true);
  View->SetManual(true);
  EXPECT_EQ(View->Progress(), 100);
  View->SetReverse(false);
  View->SetManual(false);
  EXPECT_EQ(View->Progress(), 0);
  EXPECT_THAT(Log.Events, IsEmpty());
}

TEST_F(TransitionRun, SwapWithoutHandlerJumpsToTheEnd) {
  for (const bool reverse : {false, true}) {
    SCOPED_TRACE(reverse ? "reversed" : "forward");
    Log.Events.clear();
    View->SetStyle(0);
    View->SetReverse(reverse);
    View->Picture().SetGraphic(Filled(40, 20, reverse ? kBlue : kGreen));
    View->Execute();
    RunUntilIdle();
    EXPECT_EQ(Log.Count("E"), 1);
    EXPECT_EQ(View->Progress(), 100);
    EXPECT_EQ(View->Screen().Pixel(5, 5), reverse ? kBlue : kGreen);
  }
}

TEST_F(TransitionRun, AReversedRunEndsOnTheOldImage) {
  RunTransition(Driver::Loop);  // shows red
  View->Picture().SetGraphic(Filled(40, 20, kGreen));
  View->SetReverse(true);
  View->SetStep(25);
  RunTransition(Driver::Thread);
  EXPECT_EQ(View->Progress(), 0);
  EXPECT_EQ(View->Screen().Pixel(5, 5), kRed);
}

TEST_F(TransitionRun, LoopModeReturnsOnlyAfterOnComplete) {
  Use(Driver::Loop);
  View->Execute();
  EXPECT_EQ(Log.Count("E"), 1);
  EXPECT_FALSE(View->Busy());
}

// Step cost is what the step moves the clock on by; each step is followed by a sleep that
// fills it up to Delay, and a step that takes longer is followed by the next at once.
struct PacingCase {
  const char* Name;
  int StepCost;
  std::vector<std::uint32_t> Sleeps;
};

class ThreadPacing : public TransitionRun, public ::testing::WithParamInterface<PacingCase> {};

TEST_P(ThreadPacing, SleepsOutTheRestOfDelay) {
  View->SetStep(25);
  Log.OnProgress = [this] { Controls().TestClock().Advance(static_cast<std::uint32_t>(GetParam().StepCost)); };
  RunTransition(Driver::Thread);
  EXPECT_THAT(Log.Progresses(), ElementsAre(25, 50, 75, 100));
  EXPECT_THAT(Controls().TestClock().Sleeps(), ElementsAreArray(GetParam().Sleeps));
}

const PacingCase kPacing[] = {
    {"QuickSteps", 10, {30, 30, 30}},
    {"StepsOfExactlyDelay", 40, {}},
    {"SlowSteps", 55, {}},
};

INSTANTIATE_TEST_SUITE_P(Costs, ThreadPacing, ::testing::ValuesIn(kPacing),
                         [](const auto& info) { return std::string(info.param.Name); });

class LoopPacing : public TransitionRun, public ::testing::WithParamInterface<int> {};

// The loop pumps messages until more than Delay has passed: with Delay 0 the clock must
// still have moved on.
TEST_P(LoopPacing, WaitsMoreThanDelayBetweenSteps) {
  const int delay = GetParam();
  View->SetDelay(static_cast<std::uint16_t>(delay));
  View->SetStep(25);
  std::vector<std::uint32_t> stepTimes;
  Log.OnProgress = [&] { stepTimes.push_back(Controls().TestClock().GetTickCount()); };
  RunTransition(Driver::Loop);
  ASSERT_EQ(stepTimes.size(), 4u);
  for (std::size_t i = 1; i < stepTimes.size(); ++i)
    EXPECT_EQ(stepTimes[i] - stepTimes[i - 1], static_cast<std::uint32_t>(delay + 1));
}

INSTANTIATE_TEST_SUITE_P(Delays, LoopPacing, ::testing::Values(0, 40));

TEST_F(TransitionRun, AFailedThreadedStepIsReportedAndEndsTheRun) {
  View->OnAfterNewFrame = [this](platform::TObject&, Bitmap&, Bitmap&) {
    if (View->Progress() == 8) throw std::runtime_error("Frame failed");
  };
  View->Execute();
  RunUntilIdle();
  EXPECT_EQ(View->Progress(), 8);
  EXPECT_FALSE(View->ThreadRunning());
  EXPECT_EQ(Log.Count("E"), 0);
  ASSERT_EQ(Desktop.System().MessageBoxes().size(), 1u);
  EXPECT_EQ(Desktop.System().MessageBoxes()[0].Text, "Frame failed.");
  // The control is usable again.
  View->OnAfterNewFrame = nullptr;
  View->Execute();
  RunUntilIdle();
  EXPECT_EQ(Log.Count("E"), 1);
}

TEST_F(TransitionRun, AnErrorWhileStartingReachesTheCaller) {
  View->OnStart = [](platform::TObject&) { throw std::runtime_error("No start"); };
  EXPECT_THROW(View->Execute(), std::runtime_error);
  EXPECT_FALSE(View->Busy());
  EXPECT_EQ(View->OldImage(), nullptr);
  EXPECT_EQ(View->NewImage(), nullptr);
}

}  // namespace
}  // namespace view_test
