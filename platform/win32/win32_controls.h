#pragma once
// The custom controls of the Windows backend: each is a child window that the library paints
// itself, double-buffered by the control and copied to the screen through the paint clip. A
// message-only window of the backend's own wakes the GUI thread for the hand-off of other
// threads and receives the message timers.

#include <windows.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>

#include "platform/control_backend.h"
#include "platform/custom_control.h"

namespace platform::win32 {

// GetTickCount and Sleep of the system.
class Win32Clock : public Clock {
 public:
  std::uint32_t GetTickCount() override { return ::GetTickCount(); }
  void Sleep(std::uint32_t milliseconds) override { ::Sleep(milliseconds); }
};

class Win32ControlBackend : public ControlBackend {
 public:
  Win32ControlBackend();
  ~Win32ControlBackend() override;

  std::unique_ptr<CustomControlPeer> CreateCustomControl(TCustomControl& control, WindowPeer& parent) override;
  void ProcessMessages() override;
  void WaitMessage(std::uint32_t milliseconds) override;
  Clock& SystemClock() override { return FClock; }
  std::uintptr_t StartTimer(std::uint32_t interval, std::function<void()> tick) override;
  void StopTimer(std::uintptr_t id) override;
  void SetCurrentThreadPriority(int priority) override;
  graphics::Color ColorToRGB(const TColor& color) override;

  // WM_TIMER of the message window: runs the timer's tick.
  void RunTimer(std::uintptr_t id);

  // An error in the backend's own code inside a window procedure: the loop ends and the
  // error is raised again from the message loop (RethrowFailure), outside the system's frames.
  void FailInsideWindowProcedure(std::exception_ptr error);

 protected:
  void RethrowFailure();

 private:
  HINSTANCE FInstance;
  HWND FMessageWindow = nullptr;
  Win32Clock FClock;
  std::map<std::uintptr_t, std::function<void()>> FTimers;
  std::uintptr_t FNextTimerId = 1;
  std::exception_ptr FFailure;
};

}  // namespace platform::win32
