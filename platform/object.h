#pragma once
// The root of the class library's objects: what an event handler receives as its sender.

#include <functional>

namespace platform {

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
};

// An event that only names its sender. An empty one is skipped.
using TNotifyEvent = std::function<void(TObject& Sender)>;

}  // namespace platform
