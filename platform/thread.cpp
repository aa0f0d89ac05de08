#include "platform/thread.h"

#include <stdexcept>

#include "platform/application.h"
#include "platform/control_backend.h"

namespace platform {
namespace {

struct PriorityRow {
  TThreadPriority priority;
  int system;
};

constexpr PriorityRow kPriorities[] = {
    {TThreadPriority::tpIdle, -15},  {TThreadPriority::tpLowest, -2}, {TThreadPriority::tpLower, -1},
    {TThreadPriority::tpNormal, 0},  {TThreadPriority::tpHigher, 1},  {TThreadPriority::tpHighest, 2},
    {TThreadPriority::tpTimeCritical, 15},
};

}  // namespace

int SystemThreadPriority(TThreadPriority priority) {
  for (const PriorityRow& row : kPriorities) {
    if (row.priority == priority) return row.system;
  }
  return 0;
}

TThread::TThread(TApplication& application)
    : application_(application), backend_(application.GetBackend().Controls()) {}

TThread::~TThread() {
  Terminate();
  WaitFor();
}

void TThread::Resume() {
  if (started_) return;
  started_ = true;
  thread_ = std::thread([this] { Run(); });
}

void TThread::WaitFor() {
  if (!thread_.joinable()) return;
  if (backend_.OnGuiThread()) {
    if (backend_.HandOffs().IsServing(this)) throw std::logic_error("a thread cannot wait for itself");
    backend_.HandOffs().ServeUntil([this] { return Ended(); });
  }
  thread_.join();
}

void TThread::Synchronize(const std::function<void()>& method) { backend_.HandOffs().Send(method, this); }

void TThread::Run() {
  backend_.SetCurrentThreadPriority(SystemThreadPriority(priority_));
  try {
    Execute();
  } catch (...) {
    fatalException_ = std::current_exception();
  }
  finished_.store(true, std::memory_order_release);
  // A thread whose owner let go of it has no notice, and may outlive the application.
  Synchronize([this] {
    if (OnTerminate) application_.Dispatch([this] { OnTerminate(*this); });
  });
  // The last touch of the object: once the GUI thread sees it, it may free the object.
  backend_.HandOffs().Notify([this] { ended_.store(true, std::memory_order_release); });
}

}  // namespace platform
