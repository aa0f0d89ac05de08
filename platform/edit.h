#pragma once
// A box of one line of text the user types. Its text is the caption; OnChange runs after every
// change the user makes, OnExit when the focus leaves it. A box with a spin range has up-down
// buttons beside it that step its number within the range.

#include "platform/control.h"

namespace platform {

class TEdit : public TControl {
 public:
  explicit TEdit(TWinControl& parent) : TControl(&parent) {}

  const std::string& Text() const { return Caption(); }
  void SetText(const std::string& value) { SetCaption(value); }

  bool TabStop() const override { return true; }

  // Selects the whole text, so that what the user types next replaces it.
  void SelectAll();

  // The up-down buttons' numbers; none while Low > High. Read when the window is made.
  bool HasSpin() const { return FSpinLow <= FSpinHigh; }
  int SpinLow() const { return FSpinLow; }
  int SpinHigh() const { return FSpinHigh; }
  void SetSpinRange(int low, int high) {
    FSpinLow = low;
    FSpinHigh = high;
  }

  // The user changed the text in the window: it is taken, then OnChange runs.
  void UserChangedText(const std::string& text);
  // The focus left the box: OnExit runs.
  void UserLeft();

  TNotifyEvent OnChange;
  TNotifyEvent OnExit;

 protected:
  std::unique_ptr<WindowPeer> CreatePeer(Backend& backend, WindowPeer* parent) override;

 private:
  int FSpinLow = 0;
  int FSpinHigh = -1;
};

}  // namespace platform
