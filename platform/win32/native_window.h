#pragma once
// The peers of the Windows backend: one system window each, linked to its peer through the
// window's user data, and the window procedures of the backend's own window classes.

#include <windows.h>

#include "platform/backend.h"
#include "platform/control.h"

namespace platform::win32 {

class Win32Backend;

inline constexpr char kApplicationClass[] = "TApplication";
inline constexpr char kFormClass[] = "SaverForm";
inline constexpr char kPanelClass[] = "SaverPanel";

// Registers the backend's window classes; answers the form class's atom (0 on failure).
ATOM RegisterWindowClasses(HINSTANCE instance);

class NativeWindow : public WindowPeer {
 public:
  // Takes ownership of window; control is the object it stands for (none for the
  // application's window).
  NativeWindow(Win32Backend& backend, TControl* control, HWND window);
  ~NativeWindow() override;
  NativeWindow(const NativeWindow&) = delete;
  NativeWindow& operator=(const NativeWindow&) = delete;

  // The peer of a window of ours; nullptr for any other window.
  static NativeWindow* From(HWND window);

  HWND Hwnd() const { return window_; }
  TControl* Control() const { return control_; }
  Win32Backend& GetBackend() const { return backend_; }

  WindowHandle Handle() const override;
  void SetCaption(const std::string& caption) override;
  void SetVisible(bool visible) override;
  void SetFont(const TFont& font) override;
  void SetFocus() override;
  void SetBounds(const graphics::Rect& bounds) override;

 protected:
  Win32Backend& backend_;

 private:
  TControl* control_;
  HWND window_;
};

// A form: a top-level window with the system's dialog behaviour (default button, Tab
// between controls) and the library's handling of clicks, Enter, Esc and closing.
class FormWindow : public NativeWindow {
 public:
  using NativeWindow::NativeWindow;

  void SetBounds(const graphics::Rect& bounds) override;
  void SetColor(const TColor& color) override;
  // Answers true when the message was handled, with its result.
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

 private:
  TColor color_ = clBtnFace;
};

// A panel: its background and bevels.
class PanelWindow : public NativeWindow {
 public:
  PanelWindow(Win32Backend& backend, TControl& panel, HWND window);

  void SetColor(const TColor& color) override;
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

 private:
  void PaintBevels(HDC dc);
  TColor color_ = clBtnFace;
};

}  // namespace platform::win32
