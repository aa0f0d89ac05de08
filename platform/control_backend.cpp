#include "platform/control_backend.h"

#include <algorithm>

#include "platform/thread.h"

namespace platform {

ControlBackend::ControlBackend() = default;

ControlBackend::~ControlBackend() { EndReleasedThreads(); }

void ControlBackend::ReleaseThread(std::unique_ptr<TThread> thread) {
  if (!thread) return;
  thread->Terminate();
  FReleasedThreads.push_back(std::move(thread));
  FreeEndedThreads();
}

// The ended threads leave the list before they are freed: freeing one joins its thread,
// and nothing may change the list under a walk through it.
void ControlBackend::FreeEndedThreads() {
  std::vector<std::unique_ptr<TThread>> ended;
  for (auto& thread : FReleasedThreads) {
    if (thread->Ended()) ended.push_back(std::move(thread));
  }
  std::erase(FReleasedThreads, nullptr);
}

// A released thread may still wait for the GUI thread to run its termination notice; it is
// served here until it has ended.
void ControlBackend::EndReleasedThreads() {
  FHandOffs.ServeUntil([this] {
    return std::all_of(FReleasedThreads.begin(), FReleasedThreads.end(),
                       [](const auto& thread) { return thread->Ended(); });
  });
  FreeEndedThreads();
}

}  // namespace platform
