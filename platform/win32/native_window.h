#pragma once
// The peers of the Windows backend: one system window each, linked to its peer through a
// window property, and the window procedures of the backend's own window classes.

#include <windows.h>

#include "platform/backend.h"
#include "platform/control.h"
#include "platform/system_values.h"

namespace platform::win32 {

class Win32Backend;

inline constexpr const char* kApplicationClass = window_class::kApplication;
inline constexpr const char* kFormClass = window_class::kForm;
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

  // Null once the system has destroyed the window on its own.
  HWND Hwnd() const { return FWindow; }
  TControl* Control() const { return FControl; }
  Win32Backend& GetBackend() const { return FBackend; }

  WindowHandle Handle() const override;
  void SetCaption(const std::string& caption) override;
  void SetVisible(bool visible) override;
  void SetFont(const TFont& font) override;
  void SetFocus() override;
  void SetEnabled(bool enabled) override;
  void SetBounds(const graphics::Rect& bounds) override;
  void Repaint() override;
  int Dpi() const override;

  // A notification the window sent its parent: WM_COMMAND's code, or WM_NOTIFY's header.
  // Answers true when the peer handled it.
  virtual bool Commanded(unsigned) { return false; }
  virtual bool Notified(const NMHDR&, LRESULT&) { return false; }

 protected:
  // The system destroyed the window while the peer still owned it: the peer lets go of it.
  void WindowGone();

  Win32Backend& FBackend;

 private:
  TControl* FControl;
  HWND FWindow;
};

// A form: a top-level window with the system's dialog behaviour (default button, Tab
// between controls) and the library's handling of clicks, Enter, Esc, keys and closing; or,
// made with the child style, a window inside another program's window.
class FormWindow : public NativeWindow {
 public:
  using NativeWindow::NativeWindow;

  void SetVisible(bool visible) override;
  void SetBounds(const graphics::Rect& bounds) override;
  void SetColor(const TColor& color) override;
  // Answers true when the message was handled, with its result.
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

 private:
  TForm& Form() const;
  bool IsChild() const;
  // Whether no control of the form takes the keyboard focus: the form keeps it itself.
  bool KeepsFocus() const;
  // A maximized form covers the screen, or its parent's client area.
  void FillMaximizedArea();
  // Tells the form the size its window's client area has now.
  void ClientResized(int width, int height);

  // The handlers of the messages a form answers itself, one each. Each answers true when it
  // handled its message, with its result; false leaves the message to the dialog's default
  // procedure (after the handler's own work, for the size, the display and the destruction).
  bool HandleCommand(WPARAM wParam, LPARAM lParam, LRESULT& result);
  bool HandleDropFiles(WPARAM wParam, LRESULT& result);
  bool HandleClose(LRESULT& result);
  bool HandleKeyUp(WPARAM wParam, LRESULT& result);
  bool HandleSysKeyDown(WPARAM wParam, LPARAM lParam, LRESULT& result);
  bool HandleActivate(WPARAM wParam, LRESULT& result);
  bool HandleSetFocus(LRESULT& result);
  bool HandleSize(WPARAM wParam, LPARAM lParam);
  bool HandleDisplayChange();
  bool HandleDpiChanged(WPARAM wParam, LPARAM lParam, LRESULT& result);
  bool HandleDestroy();
  bool HandleMinMaxInfo(LPARAM lParam);
  bool HandleWindowPosChanging(LPARAM lParam);
  SIZE MinFrameSize() const;

  TColor FColor = clBtnFace;
  bool FResizing = false;  // the form is being told of a size the window already has
};

// A panel: its background, bevels and centred caption; a click runs its Click.
class PanelWindow : public NativeWindow {
 public:
  PanelWindow(Win32Backend& backend, TControl& panel, HWND window);

  void SetCaption(const std::string& caption) override;
  void SetFont(const TFont& font) override;
  void SetColor(const TColor& color) override;
  void SetCursor(TCursor cursor) override { FCursor = cursor; }
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

 private:
  // The handlers of the messages a panel answers itself, answering as the form's do; false
  // leaves the message to the system's default window procedure.
  bool HandlePaint(LRESULT& result);
  bool HandleLeftButtonDown(LRESULT& result);
  bool HandleLeftButtonUp(LPARAM lParam, LRESULT& result);
  bool HandleCaptureChanged();
  bool HandleCommand(WPARAM wParam, LPARAM lParam, LRESULT& result);
  void Paint(HDC dc);

  TColor FColor = clBtnFace;
  TCursor FCursor = TCursor::crDefault;
  bool FPressed = false;  // the left button went down inside and has not come up yet
};

// Answers WM_SETCURSOR (wParam, lParam) for window, whose control asks for cursor; false
// leaves it to the system, which shows the class cursor.
bool SetControlCursor(TCursor cursor, HWND window, WPARAM wParam, LPARAM lParam, LRESULT& result);

}  // namespace platform::win32
