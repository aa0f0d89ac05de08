/*
 * Carries a self-painted control's repaint cycle between its native window and its virtual Paint.
 * Invalidation and Update go straight to the peer and do nothing while there is none. A paint
 * message comes back through WMPaint to PaintHandler, which lends Paint a canvas for the length of
 * one peer callback.
 */
#include "platform/custom_control.h"

#include <algorithm>
#include <stdexcept>

#include "platform/application.h"
#include "platform/control_backend.h"
#include "platform/form.h"
#include "platform/panel.h"

namespace platform {

// FControls here is the backend's interface, not the base's list of children, so the application's
// backend must exist before the control is built.
TCustomControl::TCustomControl(TWinControl& parent)
    : TWinControl(&parent), FControls(Application().GetBackend().Controls()) {}

TCustomControl::~TCustomControl() = default;

TColor TCustomControl::Color() const {
  if (FParentColor) {
    if (const auto* form = dynamic_cast<const TForm*>(Parent())) return form->Color();
    if (const auto* panel = dynamic_cast<const TPanel*>(Parent())) return panel->Color();
  }
  // Also reached while FParentColor holds, when the parent is neither a form nor a panel.
  return FColor;
}

void TCustomControl::SetColor(const TColor& value) {
  FColor = value;
  FParentColor = false;
  Invalidate();
}

void TCustomControl::SetParentColor(bool value) {
  if (value == FParentColor) return;
  FParentColor = value;
  Invalidate();
}

graphics::Color TCustomControl::ColorValue() const { return FControls.ColorToRGB(Color()); }

// The cast relies on CreatePeer making the peer; a null peer stays null.
CustomControlPeer* TCustomControl::ControlPeer() const { return static_cast<CustomControlPeer*>(Peer()); }

void TCustomControl::Invalidate() {
  if (CustomControlPeer* peer = ControlPeer()) peer->InvalidateRect(nullptr, true);
}

// An inverted rectangle (a mirrored copy's destination) marks the pixels between its edges.
void TCustomControl::InvalidateRect(const graphics::Rect& rect, bool erase) {
  CustomControlPeer* peer = ControlPeer();
  if (!peer) return;
  // Left 10 and Right 4 become 4 and 10.
  const graphics::Rect marked{std::min(rect.Left, rect.Right), std::min(rect.Top, rect.Bottom),
                              std::max(rect.Left, rect.Right), std::max(rect.Top, rect.Bottom)};
  peer->InvalidateRect(&marked, erase);
}

void TCustomControl::Update() {
  if (CustomControlPeer* peer = ControlPeer()) peer->Update();
}

TControlCanvas& TCustomControl::Canvas() const {
  if (!FCanvas) throw std::logic_error("a control's canvas exists only while it paints");
  return *FCanvas;
}

void TCustomControl::WMPaint() { PaintHandler(); }

void TCustomControl::PaintHandler() {
  CustomControlPeer* peer = ControlPeer();
  if (!peer) return;
  peer->PaintMarkedArea([this](TControlCanvas& canvas) {
    // Clears FCanvas even when Paint throws, so Canvas never returns a dangling reference.
    struct CanvasInUse {
      TControlCanvas*& Slot;
      ~CanvasInUse() { Slot = nullptr; }
    } inUse{FCanvas};
    FCanvas = &canvas;
    Paint();
  });
}

void TCustomControl::MouseMove(int x, int y) {
  if (OnMouseMove) OnMouseMove(*this, x, y);
}

void TCustomControl::KeyDown(std::uint16_t& key) {
  if (OnKeyDown) OnKeyDown(*this, key);
}

std::unique_ptr<WindowPeer> TCustomControl::CreatePeer(Backend& backend, WindowPeer* parent) {
  // The parent's peer is dereferenced, so it must exist first.
  return backend.Controls().CreateCustomControl(*this, *parent);
}

}  // namespace platform
