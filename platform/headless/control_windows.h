#pragma once
// The custom controls of the headless backend. Each window keeps, in memory, what the screen
// would show of it (a bitmap of its client size) and the area marked for repainting. Paints
// happen as on the screen: at Update, or when the message pump finds a marked area of a
// window that is shown. Mouse and key input is given by the test.

#include <atomic>
#include <cstdint>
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
};

class HeadlessControlBackend : public ControlBackend {
 public:
  HeadlessControlBackend();
  ~HeadlessControlBackend() override;

  HeadlessClock& TestClock() { return clock_; }

  // The window of a control that has one; std::logic_error otherwise.
  const ControlWindow& ControlWindowOf(const TCustomControl& control) const;
  // Paints every marked area of the shown windows, as the window system does when idle.
  void PaintMarkedWindows();

  // Input, handled at once. The first move over a control is its mouse-enter.
  void MoveMouse(TCustomControl& control, int x, int y);
  void LeaveMouse(TCustomControl& control);
  void KeyDownOn(TCustomControl& control, std::uint16_t key);

  // The priority the last started thread gave itself.
  int LastThreadPriority() const { return lastThreadPriority_.load(std::memory_order_relaxed); }

  std::unique_ptr<CustomControlPeer> CreateCustomControl(TCustomControl& control, WindowPeer& parent) override;
  void ProcessMessages() override;
  void WaitMessage(std::uint32_t milliseconds) override;
  Clock& SystemClock() override { return clock_; }
  void SetCurrentThreadPriority(int priority) override {
    lastThreadPriority_.store(priority, std::memory_order_relaxed);
  }
  graphics::Color ColorToRGB(const TColor& color) override;

 private:
  friend class HeadlessControlPeer;
  ControlWindow& RecordOf(const TCustomControl& control) const;
  static bool Shown(const ControlWindow& window);

  HeadlessClock clock_;
  std::atomic<int> lastThreadPriority_{0};
  std::vector<std::unique_ptr<ControlWindow>> windows_;
  WindowHandle nextHandle_ = 0x40000000;
};

}  // namespace platform::headless
