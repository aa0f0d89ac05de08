#pragma once
// The synchronous hand-off from other threads to the GUI thread. A thread queues a call and
// blocks until the GUI thread has run it; an error the call raises is passed back to it. The
// GUI thread serves the queue from its message loop, from the message pump and while it
// waits for a thread to end.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class HandOffQueue {
 public:
  // The GUI thread is the thread that makes the queue.
  HandOffQueue();
  HandOffQueue(const HandOffQueue&) = delete;
  HandOffQueue& operator=(const HandOffQueue&) = delete;

  // Runs on the sending thread after a call was queued, to rouse a GUI thread that sleeps in
  // its message loop. Set it before any other thread can send.
  void SetWake(std::function<void()> wake) { FWake = std::move(wake); }

  bool OnGuiThread() const { return std::this_thread::get_id() == FGuiThread; }

  // Runs call on the GUI thread and returns when it has run, rethrowing its error. On the
  // GUI thread itself the call runs at once. sender names the caller for IsServing.
  void Send(const std::function<void()>& call, const void* sender);

  // GUI thread: runs every call queued so far, oldest first; true when one ran.
  bool Serve();
  // GUI thread: serves calls as they come until done() holds. done is checked after every
  // call and whenever Notify is called.
  void ServeUntil(const std::function<bool()>& done);
  // GUI thread: waits until a call is queued, Notify is called or the timeout passes.
  void WaitForCall(std::chrono::milliseconds timeout);
  // Any thread: runs change under the queue's lock (so that a GUI thread waiting for it
  // cannot miss it), then wakes a GUI thread that waits in ServeUntil or WaitForCall. Once
  // change is seen, the queue is not touched again by this call.
  void Notify(const std::function<void()>& change = {});

  // True while a call waits to be served.
  bool HasCalls() const;

  // True while the GUI thread is inside a call that sender queued: waiting for sender there
  // would never end, because sender waits for that call to return.
  bool IsServing(const void* sender) const;

 private:
  struct Pending {
    const std::function<void()>* Call;
    const void* Sender;
    std::exception_ptr Error;
    bool Done = false;
  };

  std::thread::id FGuiThread;
  std::function<void()> FWake;
  mutable std::mutex FMutex;
  std::condition_variable FChanged;
  std::deque<Pending*> FQueue;
  std::uint64_t FNotices = 0;
  // The senders whose calls the GUI thread is running, innermost last; GUI thread only.
  std::vector<const void*> FServing;
};

}  // namespace platform
