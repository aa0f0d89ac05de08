#pragma once
// A window control that paints itself: it has its own canvas during a paint and a virtual
// Paint. Invalidating marks an area of its window for repainting; Update paints the marked
// area at once; otherwise the window system paints it when the message loop is idle. Window
// messages reach the control as calls of its message methods, each run through
// TApplication::Dispatch, so an error in one is shown in the error box.

#include <cstdint>
#include <functional>
#include <memory>

#include "graphics/bitmap.h"
#include "graphics/geometry.h"
#include "platform/control.h"
#include "platform/font.h"

namespace platform {

class ControlBackend;

inline constexpr TColor clWindow = TColor::System(5);

// The canvas of a control while it paints. Drawing lands in the window, limited to the area
// being painted.
class TControlCanvas {
 public:
  virtual ~TControlCanvas() = default;
  virtual void Draw(int x, int y, const graphics::Bitmap& bitmap) = 0;
  // The bounds of the area being painted, in client coordinates.
  virtual graphics::Rect ClipRect() const = 0;
};

// The native window of a custom control.
class CustomControlPeer : public WindowPeer {
 public:
  // Marks rect (client coordinates; the whole client area when null) for repainting. With
  // erase, the background is erased (WMEraseBkgnd) before the next paint.
  virtual void InvalidateRect(const graphics::Rect* rect, bool erase) = 0;
  // Paints the marked area now, when there is one and the window is on the screen.
  virtual void Update() = 0;
  // The paint handling of one WM_PAINT: takes the marked area as painted, erases it when asked
  // to, and calls paint with a canvas clipped to it.
  virtual void PaintMarkedArea(const std::function<void(TControlCanvas&)>& paint) = 0;
};

class TCustomControl : public TWinControl {
 public:
  explicit TCustomControl(TWinControl& parent);
  ~TCustomControl() override;

  int ClientWidth() const { return Width(); }
  int ClientHeight() const { return Height(); }
  void SetClientWidth(int value) { SetWidth(value); }
  void SetClientHeight(int value) { SetHeight(value); }
  graphics::Rect ClientRect() const { return {0, 0, Width(), Height()}; }

  // While ParentColor holds, the colour of the parent form or panel.
  TColor Color() const;
  void SetColor(const TColor& value);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool value);
  // Color as red, green and blue, with a system colour resolved.
  graphics::Color ColorValue() const;

  // Whether the keyboard focus stops on the control in the tab cycle; keys then reach
  // OnKeyDown.
  bool TabStop() const override { return FTabStop; }
  void SetTabStop(bool value) { FTabStop = value; }

  // Marks the whole control for repainting, erasing first.
  void Invalidate();
  // Marks rect (client coordinates) for repainting. Without a window there is nothing to mark:
  // a window is made whole-invalid.
  void InvalidateRect(const graphics::Rect& rect, bool erase);
  // Paints the marked area now.
  void Update();

  // The control's canvas; only while Paint runs (std::logic_error otherwise).
  TControlCanvas& Canvas() const;

  // Window messages.
  // Answers true when the background counts as erased; by default it is left to the system,
  // which fills the area with Color.
  virtual bool WMEraseBkgnd() { return false; }
  // By default, the paint handling (PaintHandler).
  virtual void WMPaint();
  virtual void WMSize() {}
  virtual void CMMouseEnter() {}
  virtual void CMMouseLeave() {}
  virtual void MouseMove(int x, int y);
  virtual void KeyDown(std::uint16_t& key);

  TMouseMoveEvent OnMouseMove;
  TKeyEvent OnKeyDown;

 protected:
  // Draws the control onto Canvas; only the marked area reaches the window.
  virtual void Paint() {}
  // Takes the marked area as painted and runs Paint with the canvas clipped to it.
  void PaintHandler();

  ControlBackend& Controls() const { return FControls; }
  CustomControlPeer* ControlPeer() const;
  std::unique_ptr<WindowPeer> CreatePeer(Backend& backend, WindowPeer* parent) override;

 private:
  ControlBackend& FControls;
  TColor FColor = clWindow;
  bool FParentColor = true;
  bool FTabStop = false;
  TControlCanvas* FCanvas = nullptr;
};

}  // namespace platform
