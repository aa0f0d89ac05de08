#include "platform/thread.h"

#include <stdexcept>

#include "platform/application.h"
#include "platform/control_backend.h"

namespace platform {
namespace {

struct PriorityRow {
  TThreadPriority Priority;
  int System;
};

constexpr PriorityRow kPriorities[] = {
    {TThreadPriority::tpIdle, -15},  {TThreadPriority::tpLowest, -2}, {TThreadPriority::tpLower, -1},
    {TThreadPriority::tpNormal, 0},  {TThreadPriority::tpHigher, 1},  {TThreadPriority::tpHighest, 2},
    {TThreadPriority::tpTimeCritical, 15},
};

}  // namespace

int SystemThreadPriority(TThreadPriority priority) {
  for (const PriorityRow& row : kPriorities) {
    if (row.Priority == priority) return row.System;
  }
  return 0;
}

TThread::TThread(TApplication& application)
    : FApplication(application), FBackend(application.GetBackend().Controls()) {}

TThread::~TThread() {
  Terminate();
  WaitFor();
}

void TThread::Resume() {
  if (FStarted) return;
  FStarted = true;
  FThread = std::thread([this] { Run(); });
}

void TThread::WaitFor() {
  if (!FThread.joinable()) return;
  if (FBackend.OnGuiThread()) {
    if (FBackend.HandOffs().IsServing(this)) throw std::logic_error("a thread cannot wait for itself");
    FBackend.HandOffs().ServeUntil([this] { return Ended(); });
  }
  FThread.join();
}

void TThread::Synchronize(const std::function<void()>& method) { FBackend.HandOffs().Send(method, this); }

void TThread::Run() {
  FBackend.SetCurrentThreadPriority(SystemThreadPriority(FPriority));
  try {
    Execute();
  } catch (...) {
    FFatalException = std::current_exception();
  }
  FFinished.store(true, std::memory_order_release);
  // A thread whose owner let go of it has no notice, and may outlive the application.
  Synchronize([this] {
    if (OnTerminate) FApplication.Dispatch([this] { OnTerminate(*this); });
  });
  // The last touch of the object: once the GUI thread sees it, it may free the object.
  FBackend.HandOffs().Notify([this] { FEnded.store(true, std::memory_order_release); });
}

}  // namespace platform
