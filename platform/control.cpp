#include "platform/control.h"

#include <algorithm>

#include "platform/application.h"

namespace platform {

TControl::TControl(TWinControl* parent) : FParent(parent) {}

TApplication& TControl::Application() const { return FParent->Application(); }

void TControl::SetBounds(int left, int top, int width, int height) {
  const bool resized = width != FWidth || height != FHeight;
  FLeft = left;
  FTop = top;
  FWidth = width;
  FHeight = height;
  if (FPeer) FPeer->SetBounds(BoundsRect());
  if (auto* container = dynamic_cast<TWinControl*>(this); container && resized) {
    for (const auto& control : container->Controls()) control->ParentResized();
  }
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

void TControl::SetVisible(bool value) {
  FVisible = value;
  if (FPeer) FPeer->SetVisible(value);
}

void TControl::SetFocus() {
  if (FPeer) FPeer->SetFocus();
}

void TControl::CreateHandle(Backend& backend, WindowPeer* parent) { FPeer = CreatePeer(backend, parent); }

std::vector<TControl*> TWinControl::ControlsInTabOrder() const {
  std::vector<TControl*> ordered;
  for (const auto& control : FControls) ordered.push_back(control.get());
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const TControl* a, const TControl* b) { return a->TabOrder() < b->TabOrder(); });
  return ordered;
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
