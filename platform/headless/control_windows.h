#pragma once
// The custom controls of the headless backend. Each window keeps, in memory, what the screen
// would show of it (a bitmap of its client size) and the area marked for repainting. Paints
// happen as on the screen: at Update, or when the message pump finds a marked area of a
// window that is shown. Mouse and key input is given by the test.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "graphics/bitmap.h"
#include "graphics/region.h"
#include "platform/control_backend.h"
#include "platform/custom_control.h"
#include "platform/headless/headless_clock.h"

namespace platform::headless {

// What a user would see of one custom control's window, and what was asked of it.
struct ControlWindow {
  TCustomControl* Control = nullptr;
  WindowHandle Handle = 0;
  graphics::Rect Bounds;
  bool Visible = false;
  // The pixels the window shows, client-sized; black where nothing was painted yet.
  graphics::Bitmap Screen;
  graphics::Region Marked;  // the area waiting to be painted
  bool EraseMarked = false;
  int Paints = 0;  // WM_PAINT handled by a paint of the marked area
  bool MouseInside = false;
  TCursor Cursor = TCursor::crDefault;
};

class HeadlessControlBackend : public ControlBackend {
 public:
  HeadlessControlBackend();
  ~HeadlessControlBackend() override;

  HeadlessClock& TestClock() { return FClock; }

  // The window of a control that has one; std::logic_error otherwise.
  const ControlWindow& ControlWindowOf(const TCustomControl& control) const;
  // Paints every marked area of the shown windows, as the window system does when idle.
  void PaintMarkedWindows();

  // Input, handled at once. The first move over a control is its mouse-enter.
  void MoveMouse(TCustomControl& control, int x, int y);
  void LeaveMouse(TCustomControl& control);
  void KeyDownOn(TCustomControl& control, std::uint16_t key);

  // Message timers run on the clock (TestClock). ElapseTimers moves it on by milliseconds,
  // scripting it first if it is not scripted yet, and fires every timer that falls due on the
  // way, in the order they fall due, with the clock at each one's time. FireDueTimers fires,
  // once each, the timers due by the clock now; the message pump and the message loop do.
  void ElapseTimers(std::uint32_t milliseconds);
  void FireDueTimers();
  // The intervals of the running timers, in the order they were started.
  std::vector<std::uint32_t> RunningTimers() const;

  // The priority the last started thread gave itself.
  int LastThreadPriority() const { return FLastThreadPriority.load(std::memory_order_relaxed); }

  std::unique_ptr<CustomControlPeer> CreateCustomControl(TCustomControl& control, WindowPeer& parent) override;
  void ProcessMessages() override;
  void WaitMessage(std::uint32_t milliseconds) override;
  Clock& SystemClock() override { return FClock; }
  std::uintptr_t StartTimer(std::uint32_t interval, std::function<void()> tick) override;
  void StopTimer(std::uintptr_t id) override;
  void SetCurrentThreadPriority(int priority) override {
    FLastThreadPriority.store(priority, std::memory_order_relaxed);
  }
  graphics::Color ColorToRGB(const TColor& color) override;

 private:
  friend class HeadlessControlPeer;
  ControlWindow& RecordOf(const TCustomControl& control) const;
  static bool Shown(const ControlWindow& window);

  struct Timer {
    std::uintptr_t Id = 0;
    std::uint32_t Interval = 0;
    std::function<void()> Tick;
    std::uint64_t Due = 0;  // on the timeline
  };
  // Milliseconds since the backend was made, as the clock has moved (never backwards, even
  // when a test scripts the clock to an earlier reading).
  std::uint64_t Timeline();
  void AdvanceClock(std::uint64_t milliseconds);
  Timer* FindTimer(std::uintptr_t id);
  void Fire(std::uintptr_t id, std::uint64_t now);

  HeadlessClock FClock;
  std::vector<Timer> FTimers;
  std::uintptr_t FNextTimerId = 1;
  std::uint64_t FTimeline = 0;
  std::uint32_t FLastTick = 0;
  std::atomic<int> FLastThreadPriority{0};
  std::vector<std::unique_ptr<ControlWindow>> FWindows;
  WindowHandle FNextHandle = 0x40000000;
};

}  // namespace platform::headless
