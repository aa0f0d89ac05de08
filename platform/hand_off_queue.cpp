#include "platform/hand_off_queue.h"

#include <algorithm>

namespace platform {

HandOffQueue::HandOffQueue() : FGuiThread(std::this_thread::get_id()) {}

void HandOffQueue::Send(const std::function<void()>& call, const void* sender) {
  if (OnGuiThread()) {
    call();
    return;
  }
  Pending pending{&call, sender, nullptr};
  {
    std::unique_lock lock(FMutex);
    FQueue.push_back(&pending);
    ++FNotices;
  }
  FChanged.notify_all();
  if (FWake) FWake();
  std::unique_lock lock(FMutex);
  FChanged.wait(lock, [&] { return pending.Done; });
  if (pending.Error) std::rethrow_exception(pending.Error);
}

bool HandOffQueue::Serve() {
  bool ran = false;
  for (;;) {
    Pending* pending = nullptr;
    {
      std::lock_guard lock(FMutex);
      if (FQueue.empty()) break;
      pending = FQueue.front();
      FQueue.pop_front();
    }
    FServing.push_back(pending->Sender);
    std::exception_ptr error;
    try {
      (*pending->Call)();
    } catch (...) {
      error = std::current_exception();
    }
    FServing.pop_back();
    {
      std::lock_guard lock(FMutex);
      pending->Error = std::move(error);  // nothing of it stays here once the sender may go on
      pending->Done = true;
    }
    FChanged.notify_all();
    ran = true;
  }
  return ran;
}

void HandOffQueue::ServeUntil(const std::function<bool()>& done) {
  for (;;) {
    {
      std::unique_lock lock(FMutex);
      const std::uint64_t seen = FNotices;
      if (done()) return;
      FChanged.wait(lock, [&] { return !FQueue.empty() || FNotices != seen; });
    }
    Serve();
  }
}

void HandOffQueue::WaitForCall(std::chrono::milliseconds timeout) {
  std::unique_lock lock(FMutex);
  const std::uint64_t seen = FNotices;
  FChanged.wait_for(lock, timeout, [&] { return !FQueue.empty() || FNotices != seen; });
}

// The waiter is woken while the lock is held: after it has seen the change it may free the
// queue, and this call must not touch the queue after unlocking.
void HandOffQueue::Notify(const std::function<void()>& change) {
  std::lock_guard lock(FMutex);
  if (change) change();
  ++FNotices;
  FChanged.notify_all();
}

bool HandOffQueue::HasCalls() const {
  std::lock_guard lock(FMutex);
  return !FQueue.empty();
}

bool HandOffQueue::IsServing(const void* sender) const {
  return std::find(FServing.begin(), FServing.end(), sender) != FServing.end();
}

}  // namespace platform
