#pragma once
// What a backend gives the custom controls and the threads, beside the windows of the first
// controls (backend.h): windows that the library paints itself, the message pump, the
// hand-off of calls from other threads to the GUI thread, thread priorities, the clock, and
// the system's colours. A backend implements both interfaces and gives this one through
// Backend::Controls.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "graphics/color.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/font.h"
#include "platform/hand_off_queue.h"

namespace platform {

class CustomControlPeer;
class TCustomControl;
class TThread;

class ControlBackend {
 public:
  ControlBackend();
  // Ends the released threads first (EndReleasedThreads).
  virtual ~ControlBackend();
  ControlBackend(const ControlBackend&) = delete;
  ControlBackend& operator=(const ControlBackend&) = delete;

  virtual std::unique_ptr<CustomControlPeer> CreateCustomControl(TCustomControl& control, WindowPeer& parent) = 0;

  // The message pump: handles every message waiting for the GUI thread (paints and hand-offs
  // included), then returns.
  virtual void ProcessMessages() = 0;
  // Blocks the GUI thread until a message may be waiting or the timeout has passed.
  virtual void WaitMessage(std::uint32_t milliseconds) = 0;

  virtual Clock& SystemClock() = 0;
  // Message timers: tick runs on the GUI thread, from the message loop or pump, every
  // interval milliseconds (above 0) until the timer is stopped. Answers the timer's id (never 0).
  virtual std::uintptr_t StartTimer(std::uint32_t interval, std::function<void()> tick) = 0;
  virtual void StopTimer(std::uintptr_t id) = 0;
  // Gives the calling thread a priority on the system's scale (-15 idle .. 15 time critical).
  virtual void SetCurrentThreadPriority(int priority) = 0;
  // The colour a system colour stands for now; a fixed colour as it is.
  virtual graphics::Color ColorToRGB(const TColor& color) = 0;

  HandOffQueue& HandOffs() { return FHandOffs; }
  bool OnGuiThread() const { return FHandOffs.OnGuiThread(); }

  // Takes a thread object whose owner is done with it. It is freed at once if its thread has
  // ended; otherwise it is told to end and freed once it has (a thread may still be inside
  // its termination notice, or inside a call the GUI thread is running for it right now).
  void ReleaseThread(std::unique_ptr<TThread> thread);

 protected:
  // Frees the released threads that have ended.
  void FreeEndedThreads();
  // Serves the released threads until all have ended, and frees them. A backend whose wake
  // handler (HandOffQueue::SetWake) uses its own parts calls this first in its destructor.
  void EndReleasedThreads();

 private:
  HandOffQueue FHandOffs;
  std::vector<std::unique_ptr<TThread>> FReleasedThreads;
};

}  // namespace platform
