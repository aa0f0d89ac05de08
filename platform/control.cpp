#include "platform/control.h"

#include <algorithm>

#include "platform/application.h"

namespace platform {

TControl::TControl(TWinControl* parent) : FParent(parent), FApplication(&parent->Application()) {}

TControl::TControl(TApplication& application) : FParent(nullptr), FApplication(&application) {}

void TControl::SetBounds(int left, int top, int width, int height) {
  const bool resized = width != FWidth || height != FHeight;
  FLeft = left;
  FTop = top;
  FWidth = width;
  FHeight = height;
  if (FPeer) FPeer->SetBounds(BoundsRect());
  // An aligned control keeps its place: its parent puts it back (and moves its neighbours).
  if (FAlign != TAlign::alNone && FParent) FParent->AlignControls();
  if (auto* container = dynamic_cast<TWinControl*>(this); container && resized) container->ControlsResized();
}

void TControl::SetCaption(const std::string& value) {
  if (value == FCaption) return;
  FCaption = value;
  if (FPeer) FPeer->SetCaption(FCaption);
  CaptionChanged();
}

const TFont& TControl::Font() const { return FParentFont && FParent ? FParent->Font() : FFont; }

void TControl::SetFont(const TFont& value) {
  FFont = value;
  FParentFont = false;
  FontChanged();
}

void TControl::FontChanged() {
  if (FPeer) FPeer->SetFont(Font());
}

void TControl::SetAlign(TAlign value) {
  FAlign = value;
  if (FParent) FParent->AlignControls();
}

void TControl::SetCursor(TCursor value) {
  FCursor = value;
  if (FPeer) FPeer->SetCursor(value);
}

void TControl::SetVisible(bool value) {
  const bool changed = value != FVisible;
  FVisible = value;
  if (FPeer) FPeer->SetVisible(value);
  // A hidden edge control gives its strip back to the others.
  if (changed && FParent && (FAlign == TAlign::alTop || FAlign == TAlign::alBottom)) FParent->AlignControls();
}

void TControl::SetEnabled(bool value) {
  FEnabled = value;
  if (FPeer) FPeer->SetEnabled(value);
}

void TControl::SetFocus() {
  if (FPeer) FPeer->SetFocus();
}

void TControl::CreateHandle(Backend& backend, WindowPeer* parent) {
  FPeer = CreatePeer(backend, parent);
  if (!FEnabled) FPeer->SetEnabled(false);
}

// The edge controls take their strips first, in creation order, each keeping its height; the
// client controls share what is left. Hidden edge controls take no room.
void TWinControl::AlignControls() {
  // Placing a child calls back here (an aligned control that moves realigns its parent).
  if (FAligning) return;
  FAligning = true;
  struct EndAligning {
    bool& Aligning;
    ~EndAligning() { Aligning = false; }
  } end{FAligning};
  graphics::Rect rest{0, 0, Width(), Height()};
  for (const auto& control : FControls) {
    const TAlign align = control->Align();
    if ((align != TAlign::alTop && align != TAlign::alBottom) || !control->Visible()) continue;
    const int height = control->Height();
    const int top = align == TAlign::alTop ? rest.Top : rest.Bottom - height;
    control->SetBounds(rest.Left, top, std::max(rest.Width(), 0), height);
    if (align == TAlign::alTop)
      rest.Top += height;
    else
      rest.Bottom -= height;
  }
  for (const auto& control : FControls) {
    if (control->Align() == TAlign::alClient)
      control->SetBounds(rest.Left, rest.Top, std::max(rest.Width(), 0), std::max(rest.Height(), 0));
  }
}

std::vector<TControl*> TWinControl::ControlsInTabOrder() const {
  std::vector<TControl*> ordered;
  for (const auto& control : FControls) ordered.push_back(control.get());
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const TControl* a, const TControl* b) { return a->TabOrder() < b->TabOrder(); });
  return ordered;
}

void TWinControl::ControlsResized() {
  AlignControls();
  for (const auto& control : FControls) control->ParentResized();
}

void TWinControl::CreateHandle(Backend& backend, WindowPeer* parent) {
  TControl::CreateHandle(backend, parent);
  // Created in tab order: the window system walks the tab cycle in creation order.
  for (TControl* control : ControlsInTabOrder()) control->CreateHandle(backend, Peer());
}

void TWinControl::FontChanged() {
  TControl::FontChanged();
  for (const auto& control : FControls) {
    if (control->ParentFont()) control->FontChanged();
  }
}

void TWinControl::Adopt(std::unique_ptr<TControl> control) {
  control->FTabOrder = static_cast<int>(FControls.size());
  TControl& adopted = *control;
  FControls.push_back(std::move(control));
  if (HandleAllocated()) adopted.CreateHandle(Application().GetBackend(), Peer());
}

}  // namespace platform
