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
    view->SetThreaded(driver == Driver::Thread);
    view->SetManual(driver == Driver::Manual);
  }

  // Runs a whole transition to its end by the given driver; manual stepping writes the
  // values an automatic run would, and leaves the run under way.
  void RunTransition(Driver driver) {
    Use(driver);
    view->Execute();
    if (driver == Driver::Manual) {
      for (int progress = view->Progress() + view->Step(); view->Progress() < 100; progress += view->Step())
        view->SetProgress(progress);
      return;
    }
    RunUntilIdle();
  }
};

struct EventOrderCase {
  const char* name;
  Driver driver;
  int style;
  bool startAtEnd;  // Progress is 100 from an earlier transition, so a start frame is drawn
  std::vector<std::string> events;
};

class EventOrder : public TransitionRun, public ::testing::WithParamInterface<EventOrderCase> {};

TEST_P(EventOrder, FollowsTheDriver) {
  const EventOrderCase& c = GetParam();
  view->SetStep(50);
  view->SetStyle(static_cast<transition::TShowStyle>(c.style));
  view->OnCustomDraw = [this](platform::TObject&, Bitmap&, Bitmap&) { log.events.push_back("C"); };
  if (c.startAtEnd) {
    RunTransition(Driver::Loop);
    log.events.clear();
  }
  RunTransition(c.driver);
  EXPECT_THAT(log.events, ElementsAreArray(c.events));
  EXPECT_EQ(view->Busy(), c.driver == Driver::Manual);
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
                         [](const auto& info) { return std::string(info.param.name); });

struct StepCase {
  const char* name;
  Driver driver;
  int step;
  bool reverse;
  bool startAtEnd;
  std::vector<int> progresses;
};

class StepSequence : public TransitionRun, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepSequence, MovesByStepAndEndsExactly) {
  const StepCase& c = GetParam();
  if (c.startAtEnd) {
    RunTransition(Driver::Loop);
    log.events.clear();
  }
  view->SetStep(c.step);
  view->SetReverse(c.reverse);
  RunTransition(c.driver);
  EXPECT_THAT(log.Progresses(), ElementsAreArray(c.progresses));
  EXPECT_EQ(log.Count("E"), 1);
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
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransitionRun, DefaultsFromTheEndDrawTwentySixFrames) {
  RunTransition(Driver::Thread);
  log.events.clear();
  RunTransition(Driver::Thread);
  EXPECT_EQ(log.Count("B"), 26);
  EXPECT_EQ(static_cast<int>(log.Progresses().size()), 26);
}

TEST_F(TransitionRun, ANewControlDrawsNoStartFrame) {
  view->SetManual(true);
  view->Execute();
  EXPECT_THAT(log.events, ElementsAre("S"));
}

TEST_F(TransitionRun, ExecuteIsIgnoredWhileBusyOrWithoutAPicture) {
  view->SetManual(true);
  view->Execute();
  view->Execute();
  EXPECT_EQ(log.Count("S"), 1);

  view->Stop();
  view->Picture().Clear();
  view->Execute();
  EXPECT_FALSE(view->Busy());
  // A graphic without pixels cannot be placed either.
  view->Picture().SetGraphic(Bitmap(0, 10));
  view->Execute();
  EXPECT_FALSE(view->Busy());
  EXPECT_EQ(log.Count("S"), 1);
}

TEST_F(TransitionRun, OnCompleteMayStartTheNextTransitionAtOnce) {
  view->SetStep(50);
  int runs = 0;
  log.onComplete = [&] {
    if (++runs < 3) {
      view->Picture().SetGraphic(Filled(40, 20, runs == 1 ? kGreen : kBlue));
      view->Execute();
      EXPECT_TRUE(view->Busy());
    }
  };
  view->Execute();
  RunUntil([&] { return runs == 3; });
  EXPECT_EQ(log.Count("S"), 3);
  EXPECT_EQ(view->Screen().Pixel(0, 0), kBlue);
}

TEST_F(TransitionRun, ThreadedRunsWithTheChosenPriority) {
  view->SetThreadPriority(platform::TThreadPriority::tpHigher);
  RunTransition(Driver::Thread);
  EXPECT_EQ(desktop.LastThreadPriority(), 1);
}

class StopHalfway : public TransitionRun, public ::testing::WithParamInterface<Driver> {};

// Stopped from a progress handler at 48: the thread's handed-over step, the loop's step, or
// the host's own write.
TEST_P(StopHalfway, KeepsTheFrameWithoutOnComplete) {
  Use(GetParam());
  Bitmap lastFrame;
  log.onProgress = [&] {
    lastFrame = view->Screen().Clone();
    if (view->Progress() == 48) view->Stop();
  };
  view->Execute();
  if (GetParam() == Driver::Manual) view->SetProgress(48);
  RunUntilIdle();
  EXPECT_EQ(view->Progress(), 48);
  EXPECT_EQ(log.Count("E"), 0);
  EXPECT_EQ(view->OldImage(), nullptr);
  EXPECT_EQ(view->NewImage(), nullptr);
  EXPECT_FALSE(view->ThreadRunning());
  ASSERT_EQ(lastFrame.Width(), view->Screen().Width());
  for (int y = 0; y < lastFrame.Height(); ++y)
    for (int x = 0; x < lastFrame.Width(); ++x) ASSERT_EQ(view->Screen().Pixel(x, y), lastFrame.Pixel(x, y));

  // The next run begins by marking the whole picture, then draws its start frame at 0.
  log.onProgress = nullptr;
  PaintPending();
  std::vector<Rect> markedBeforeFrame;
  view->OnBeforeNewFrame = [&](platform::TObject&, Bitmap&, Bitmap&) {
    markedBeforeFrame.push_back(Window().Marked.Bounds());
  };
  view->Execute();
  if (GetParam() != Driver::Manual) RunUntilIdle();
  ASSERT_FALSE(markedBeforeFrame.empty());
  EXPECT_EQ(markedBeforeFrame[0], (Rect{0, 0, 40, 20}));
}

INSTANTIATE_TEST_SUITE_P(Drivers, StopHalfway, ::testing::Values(Driver::Thread, Driver::Loop, Driver::Manual));

TEST_F(TransitionRun, StopFromOutsideEndsAThreadedRun) {
  Controls().TestClock().Script();
  view->SetDelay(0);
  log.onProgress = [this] { EXPECT_LE(view->Progress(), 100); };
  view->Execute();
  // Served only here: the thread's first step waits for the GUI thread.
  view->Stop();
  EXPECT_FALSE(view->Busy());
  EXPECT_FALSE(view->ThreadRunning());
  EXPECT_EQ(log.Count("E"), 0);
}

// Threaded was cleared while the thread runs: Stop still ends the thread, whose end then
// brings no OnComplete.
TEST_F(TransitionRun, StopEndsTheThreadWhateverThreadedSaysNow) {
  view->Execute();
  view->SetThreaded(false);
  view->Stop();
  EXPECT_FALSE(view->ThreadRunning());
  EXPECT_FALSE(view->Busy());
  // No thread goes on stepping (and sleeping) in the background.
  const std::size_t sleeps = Controls().TestClock().Sleeps().size();
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
  RunUntil([&] { return std::chrono::steady_clock::now() > until; });
  EXPECT_EQ(Controls().TestClock().Sleeps().size(), sleeps);
  EXPECT_EQ(log.Count("E"), 0);
}

TEST_F(TransitionRun, ManualMode) {
  view->SetManual(true);
  view->Execute();
  view->SetProgress(100);
  view->Stop();
  // Execute draws at most the start frame.
  log.events.clear();
  view->Execute();
  EXPECT_THAT(log.events, ElementsAre("B", "A", "P0", "S"));
  log.events.clear();

  view->SetProgress(50);
  EXPECT_THAT(log.events, ElementsAre("B", "A", "P50"));
  view->SetProgress(50);
  EXPECT_THAT(log.Progresses(), ElementsAre(50));
  view->SetProgress(200);
  EXPECT_THAT(log.Progresses(), ElementsAre(50, 100));
  EXPECT_TRUE(view->Busy());
  EXPECT_EQ(log.Count("E"), 0);

  // At the end value, automatic stepping takes one step that changes nothing, then ends.
  view->SetThreaded(false);
  view->SetManual(false);
  EXPECT_THAT(log.Progresses(), ElementsAre(50, 100));
  EXPECT_EQ(log.Count("E"), 1);
  EXPECT_FALSE(view->Busy());
}

class ManualResumed : public TransitionRun, public ::testing::WithParamInterface<Driver> {};

TEST_P(ManualResumed, ContinuesByStepToTheEnd) {
  view->SetStep(20);
  view->SetManual(true);
  view->Execute();
  view->SetProgress(50);
  view->SetThreaded(GetParam() == Driver::Thread);
  view->SetManual(false);
  RunUntilIdle();
  EXPECT_THAT(log.Progresses(), ElementsAre(50, 70, 90, 100));
  EXPECT_EQ(log.Count("E"), 1);
}

INSTANTIATE_TEST_SUITE_P(Drivers, ManualResumed, ::testing::Values(Driver::Thread, Driver::Loop));

TEST_F(TransitionRun, SettingManualDuringAnAutomaticRunHandsItToTheHost) {
  for (const bool threaded : {true, false}) {
    SCOPED_TRACE(threaded ? "threaded" : "loop");
    view->SetThreaded(threaded);
    log.onProgress = [this] {
      if (view->Progress() == 8) view->SetManual(true);
    };
    view->Execute();
    RunUntil([this] { return !view->ThreadRunning(); });
    EXPECT_TRUE(view->Busy());
    EXPECT_EQ(view->Progress(), 8);
    view->Stop();
    view->SetManual(false);
    log.onProgress = nullptr;
  }
}

TEST_F(TransitionRun, IdleWritesAreIgnoredAndManualResetsProgress) {
  RunTransition(Driver::Loop);
  log.events.clear();
  view->SetProgress(30);
  EXPECT_EQ(view->Progress(), 100);
  view->SetReverse(true);
  view->SetManual(true);
  EXPECT_EQ(view->Progress(), 100);
  view->SetReverse(false);
  view->SetManual(false);
  EXPECT_EQ(view->Progress(), 0);
  EXPECT_THAT(log.events, IsEmpty());
}

TEST_F(TransitionRun, SwapWithoutHandlerJumpsToTheEnd) {
  for (const bool reverse : {false, true}) {
    SCOPED_TRACE(reverse ? "reversed" : "forward");
    log.events.clear();
    view->SetStyle(0);
    view->SetReverse(reverse);
    view->Picture().SetGraphic(Filled(40, 20, reverse ? kBlue : kGreen));
    view->Execute();
    RunUntilIdle();
    EXPECT_EQ(log.Count("E"), 1);
    EXPECT_EQ(view->Progress(), 100);
    EXPECT_EQ(view->Screen().Pixel(5, 5), reverse ? kBlue : kGreen);
  }
}

TEST_F(TransitionRun, AReversedRunEndsOnTheOldImage) {
  RunTransition(Driver::Loop);  // shows red
  view->Picture().SetGraphic(Filled(40, 20, kGreen));
  view->SetReverse(true);
  view->SetStep(25);
  RunTransition(Driver::Thread);
  EXPECT_EQ(view->Progress(), 0);
  EXPECT_EQ(view->Screen().Pixel(5, 5), kRed);
}

TEST_F(TransitionRun, LoopModeReturnsOnlyAfterOnComplete) {
  Use(Driver::Loop);
  view->Execute();
  EXPECT_EQ(log.Count("E"), 1);
  EXPECT_FALSE(view->Busy());
}

// Step cost is what the step moves the clock on by; each step is followed by a sleep that
// fills it up to Delay, and a step that takes longer is followed by the next at once.
struct PacingCase {
  const char* name;
  int stepCost;
  std::vector<std::uint32_t> sleeps;
};

class ThreadPacing : public TransitionRun, public ::testing::WithParamInterface<PacingCase> {};

TEST_P(ThreadPacing, SleepsOutTheRestOfDelay) {
  view->SetStep(25);
  log.onProgress = [this] { Controls().TestClock().Advance(static_cast<std::uint32_t>(GetParam().stepCost)); };
  RunTransition(Driver::Thread);
  EXPECT_THAT(log.Progresses(), ElementsAre(25, 50, 75, 100));
  EXPECT_THAT(Controls().TestClock().Sleeps(), ElementsAreArray(GetParam().sleeps));
}

const PacingCase kPacing[] = {
    {"QuickSteps", 10, {30, 30, 30}},
    {"StepsOfExactlyDelay", 40, {}},
    {"SlowSteps", 55, {}},
};

INSTANTIATE_TEST_SUITE_P(Costs, ThreadPacing, ::testing::ValuesIn(kPacing),
                         [](const auto& info) { return std::string(info.param.name); });

class LoopPacing : public TransitionRun, public ::testing::WithParamInterface<int> {};

// The loop pumps messages until more than Delay has passed: with Delay 0 the clock must
// still have moved on.
TEST_P(LoopPacing, WaitsMoreThanDelayBetweenSteps) {
  const int delay = GetParam();
  view->SetDelay(static_cast<std::uint16_t>(delay));
  view->SetStep(25);
  std::vector<std::uint32_t> stepTimes;
  log.onProgress = [&] { stepTimes.push_back(Controls().TestClock().GetTickCount()); };
  RunTransition(Driver::Loop);
  ASSERT_EQ(stepTimes.size(), 4u);
  for (std::size_t i = 1; i < stepTimes.size(); ++i)
    EXPECT_EQ(stepTimes[i] - stepTimes[i - 1], static_cast<std::uint32_t>(delay + 1));
}

INSTANTIATE_TEST_SUITE_P(Delays, LoopPacing, ::testing::Values(0, 40));

TEST_F(TransitionRun, AFailedThreadedStepIsReportedAndEndsTheRun) {
  view->OnAfterNewFrame = [this](platform::TObject&, Bitmap&, Bitmap&) {
    if (view->Progress() == 8) throw std::runtime_error("Frame failed");
  };
  view->Execute();
  RunUntilIdle();
  EXPECT_EQ(view->Progress(), 8);
  EXPECT_FALSE(view->ThreadRunning());
  EXPECT_EQ(log.Count("E"), 0);
  ASSERT_EQ(desktop.System().MessageBoxes().size(), 1u);
  EXPECT_EQ(desktop.System().MessageBoxes()[0].Text, "Frame failed.");
  // The control is usable again.
  view->OnAfterNewFrame = nullptr;
  view->Execute();
  RunUntilIdle();
  EXPECT_EQ(log.Count("E"), 1);
}

TEST_F(TransitionRun, AnErrorWhileStartingReachesTheCaller) {
  view->OnStart = [](platform::TObject&) { throw std::runtime_error("No start"); };
  EXPECT_THROW(view->Execute(), std::runtime_error);
  EXPECT_FALSE(view->Busy());
  EXPECT_EQ(view->OldImage(), nullptr);
  EXPECT_EQ(view->NewImage(), nullptr);
}

}  // namespace
}  // namespace view_test
