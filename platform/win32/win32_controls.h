#pragma once
// The custom controls of the Windows backend: each is a child window that the library paints
// itself, double-buffered by the control and copied to the screen through the paint clip; the
// hand-off of other threads wakes the GUI thread through a message window of its own.

#include <windows.h>

#include <cstdint>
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
  Clock& SystemClock() override { return clock_; }
  void SetCurrentThreadPriority(int priority) override;
  graphics::Color ColorToRGB(const TColor& color) override;

 private:
  HINSTANCE instance_;
  HWND handOffWindow_ = nullptr;
  Win32Clock clock_;
};

}  // namespace platform::win32
