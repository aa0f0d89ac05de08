#pragma once
// The base of every control and form: place, caption, font, visibility and the native
// window (the peer), and the container of child controls.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "graphics/geometry.h"
#include "platform/backend.h"
#include "platform/control_values.h"
#include "platform/font.h"
#include "platform/object.h"

namespace platform {

class TApplication;
class TWinControl;

using TMouseMoveEvent = std::function<void(TObject& Sender, int X, int Y)>;
// Key is the system's virtual key code; a handler may set it to 0 to consume the key.
using TKeyEvent = std::function<void(TObject& Sender, std::uint16_t& Key)>;

class TControl : public TObject {
 public:
  TWinControl* Parent() const { return FParent; }
  // Kept from construction and never looked up through the parent: a window being destroyed
  // still receives messages while its objects are half taken down, and their handlers reach
  // the application.
  TApplication& Application() const { return *FApplication; }

  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetLeft(int value) { SetBounds(value, FTop, FWidth, FHeight); }
  void SetTop(int value) { SetBounds(FLeft, value, FWidth, FHeight); }
  void SetWidth(int value) { SetBounds(FLeft, FTop, value, FHeight); }
  void SetHeight(int value) { SetBounds(FLeft, FTop, FWidth, value); }
  void SetBounds(int left, int top, int width, int height);
  graphics::Rect BoundsRect() const { return {FLeft, FTop, FLeft + FWidth, FTop + FHeight}; }

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& value);

  // The parent's font while ParentFont holds; SetFont gives the control a font of its own.
  const TFont& Font() const;
  void SetFont(const TFont& value);
  bool ParentFont() const { return FParentFont; }

  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign value);

  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor value);

  bool Visible() const { return FVisible; }
  void SetVisible(bool value);

  // A disabled control takes no input from the user.
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool value);

  // Position in the keyboard's tab cycle among the parent's controls.
  int TabOrder() const { return FTabOrder; }
  void SetTabOrder(int value) { FTabOrder = value; }
  // Whether the keyboard focus can rest on the control.
  virtual bool TabStop() const { return false; }

  bool HandleAllocated() const { return FPeer != nullptr; }
  // The native window; 0 while it does not exist.
  WindowHandle Handle() const { return FPeer ? FPeer->Handle() : 0; }
  void SetFocus();

 protected:
  // A control lives on a parent; only a form has none, and lives on the application.
  explicit TControl(TWinControl* parent);
  explicit TControl(TApplication& application);

  virtual std::unique_ptr<WindowPeer> CreatePeer(Backend& backend, WindowPeer* parent) = 0;
  // Makes the native window, and those of the children, with the current state.
  virtual void CreateHandle(Backend& backend, WindowPeer* parent);
  WindowPeer* Peer() const { return FPeer.get(); }

  // Called after the property changed, the peer already told.
  virtual void CaptionChanged() {}
  // Called when the parent's size changed; aligned controls follow it (TWinControl::AlignControls).
  virtual void ParentResized() {}
  virtual void FontChanged();

 private:
  friend class TWinControl;

  TWinControl* FParent;
  TApplication* FApplication;
  std::unique_ptr<WindowPeer> FPeer;
  int FLeft = 0;
  int FTop = 0;
  int FWidth = 0;
  int FHeight = 0;
  std::string FCaption;
  TFont FFont;
  bool FParentFont = true;
  bool FVisible = true;
  bool FEnabled = true;
  int FTabOrder = 0;
  TAlign FAlign = TAlign::alNone;
  TCursor FCursor = TCursor::crDefault;
};

// A control that holds other controls and owns them.
class TWinControl : public TControl {
 public:
  // Creates a control of type T on this one; T's constructor takes the parent first.
  template <class T, class... Args>
  T* AddControl(Args&&... args) {
    auto control = std::make_unique<T>(*this, std::forward<Args>(args)...);
    T* result = control.get();
    Adopt(std::move(control));
    return result;
  }

  const std::vector<std::unique_ptr<TControl>>& Controls() const { return FControls; }
  // Places the aligned children over the client area again.
  void AlignControls();
  // Aligns the children and tells each that its parent's size changed, as a resize does.
  void ControlsResized();
  // The children by tab order; equal places keep the order of creation.
  std::vector<TControl*> ControlsInTabOrder() const;

 protected:
  using TControl::TControl;
  void CreateHandle(Backend& backend, WindowPeer* parent) override;
  void FontChanged() override;

 private:
  void Adopt(std::unique_ptr<TControl> control);

  // Destroyed before the base's peer, so that no child window outlives its parent's.
  std::vector<std::unique_ptr<TControl>> FControls;
  bool FAligning = false;
};

}  // namespace platform
