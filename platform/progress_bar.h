#pragma once
// A bar that fills from the left as work gets done: Position of Max.

#include "platform/control.h"

namespace platform {

class TProgressBar : public TControl {
 public:
  explicit TProgressBar(TWinControl& parent) : TControl(&parent) {}

  int Position() const { return FPosition; }
  int Max() const { return FMax; }
  // Position is kept within 0 .. max; a max below 1 counts as 1.
  void SetProgress(int position, int max);

 protected:
  std::unique_ptr<WindowPeer> CreatePeer(Backend& backend, WindowPeer* parent) override;

 private:
  int FPosition = 0;
  int FMax = 100;
};

}  // namespace platform
