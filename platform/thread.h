#pragma once
// A thread of the class library: made suspended, started by Resume, asked to end by
// Terminate. Its body talks to the GUI thread only through Synchronize, the synchronous
// hand-off; when the body returns, the termination notice OnTerminate runs on the GUI thread.

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <thread>

#include "platform/object.h"

namespace platform {

class TApplication;
class ControlBackend;

enum class TThreadPriority : std::uint8_t { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };

// The priority on the system's scale: tpIdle -15 .. tpTimeCritical 15.
int SystemThreadPriority(TThreadPriority priority);

class TThread : public TObject {
 public:
  // Made suspended: nothing runs until Resume.
  explicit TThread(TApplication& application);
  // A thread that still runs is told to end and waited for first. A derived class whose
  // body uses its own members waits in its own destructor (Terminate, WaitFor), or hands the
  // object to ControlBackend::ReleaseThread, which frees it only once it has ended.
  ~TThread() override;

  // Starts the body; later calls do nothing.
  void Resume();
  // Sets the terminate request, which the body checks (Terminated) to end early.
  void Terminate() { FTerminated.store(true, std::memory_order_relaxed); }
  bool Terminated() const { return FTerminated.load(std::memory_order_relaxed); }
  // Blocks until the thread has ended, its termination notice included. On the GUI thread it
  // keeps serving the hand-offs meanwhile. A thread that was never started counts as ended.
  // Waiting from inside a call this thread handed over would never end: std::logic_error.
  void WaitFor();

  // Set once the body has returned, before the termination notice runs.
  bool Finished() const { return FFinished.load(std::memory_order_acquire); }
  // Set once the thread has left its termination notice (or when it was never started); the
  // object may then be freed.
  bool Ended() const { return !FStarted || FEnded.load(std::memory_order_acquire); }
  // The error that ended the body, if one did.
  std::exception_ptr FatalException() const { return FFatalException; }

  // Read by Resume.
  TThreadPriority Priority() const { return FPriority; }
  void SetPriority(TThreadPriority value) { FPriority = value; }

  // Runs on the GUI thread once the body has returned; an error it raises is shown in the
  // application's error box.
  TNotifyEvent OnTerminate;

 protected:
  // The body, on the new thread.
  virtual void Execute() = 0;
  // Runs method on the GUI thread and waits for it; an error it raises comes back here.
  void Synchronize(const std::function<void()>& method);

  TApplication& Application() const { return FApplication; }
  ControlBackend& Controls() const { return FBackend; }

 private:
  void Run();

  TApplication& FApplication;
  ControlBackend& FBackend;
  TThreadPriority FPriority = TThreadPriority::tpNormal;
  bool FStarted = false;
  std::atomic<bool> FTerminated{false};
  std::atomic<bool> FFinished{false};
  std::atomic<bool> FEnded{false};
  std::exception_ptr FFatalException;
  std::thread FThread;
};

}  // namespace platform
