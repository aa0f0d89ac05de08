#include "platform/hand_off_queue.h"

#include <algorithm>

namespace platform {

HandOffQueue::HandOffQueue() : guiThread_(std::this_thread::get_id()) {}

void HandOffQueue::Send(const std::function<void()>& call, const void* sender) {
  if (OnGuiThread()) {
    call();
    return;
  }
  Pending pending{&call, sender, nullptr};
  {
    std::unique_lock lock(mutex_);
    queue_.push_back(&pending);
    ++notices_;
  }
  changed_.notify_all();
  if (wake_) wake_();
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return pending.done; });
  if (pending.error) std::rethrow_exception(pending.error);
}

bool HandOffQueue::Serve() {
  bool ran = false;
  for (;;) {
    Pending* pending = nullptr;
    {
      std::lock_guard lock(mutex_);
      if (queue_.empty()) break;
      pending = queue_.front();
      queue_.pop_front();
    }
    serving_.push_back(pending->sender);
    std::exception_ptr error;
    try {
      (*pending->call)();
    } catch (...) {
      error = std::current_exception();
    }
    serving_.pop_back();
    {
      std::lock_guard lock(mutex_);
      pending->error = std::move(error);  // nothing of it stays here once the sender may go on
      pending->done = true;
    }
    changed_.notify_all();
    ran = true;
  }
  return ran;
}

void HandOffQueue::ServeUntil(const std::function<bool()>& done) {
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      const std::uint64_t seen = notices_;
      if (done()) return;
      changed_.wait(lock, [&] { return !queue_.empty() || notices_ != seen; });
    }
    Serve();
  }
}

void HandOffQueue::WaitForCall(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  const std::uint64_t seen = notices_;
  changed_.wait_for(lock, timeout, [&] { return !queue_.empty() || notices_ != seen; });
}

// The waiter is woken while the lock is held: after it has seen the change it may free the
// queue, and this call must not touch the queue after unlocking.
void HandOffQueue::Notify(const std::function<void()>& change) {
  std::lock_guard lock(mutex_);
  if (change) change();
  ++notices_;
  changed_.notify_all();
}

bool HandOffQueue::HasCalls() const {
  std::lock_guard lock(mutex_);
  return !queue_.empty();
}

bool HandOffQueue::IsServing(const void* sender) const {
  return std::find(serving_.begin(), serving_.end(), sender) != serving_.end();
}

}  // namespace platform
