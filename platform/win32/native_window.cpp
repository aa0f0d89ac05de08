#include "platform/win32/native_window.h"

#include <shellapi.h>

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/button.h"
#include "platform/form.h"
#include "platform/panel.h"
#include "platform/win32/system_function.h"
#include "platform/win32/win32_backend.h"
#include "platform/win32/window_class.h"

namespace platform::win32 {
namespace {

// The window property that links a system window to its peer.
constexpr char kPeerProperty[] = "SaverPeer";

TButton* ButtonOf(HWND window) {
  NativeWindow* peer = window ? NativeWindow::From(window) : nullptr;
  return peer ? dynamic_cast<TButton*>(peer->Control()) : nullptr;
}

// A window procedure's own work. Nothing may be thrown through the system's frames: an
// error of the backend's is handed to the backend, which ends the loop and raises it.
template <class Window>
LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, WNDPROC fallback) {
  if (auto* peer = static_cast<Window*>(NativeWindow::From(window))) {
    LRESULT result = 0;
    try {
      if (peer->HandleMessage(message, wParam, lParam, result)) return result;
    } catch (...) {
      peer->GetBackend().FailInsideWindowProcedure(std::current_exception());
      return 0;
    }
  }
  return fallback(window, message, wParam, lParam);
}

LRESULT CALLBACK FormProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The dialog's default procedure gives the form the system's dialog keyboard handling.
  return Procedure<FormWindow>(window, message, wParam, lParam, ::DefDlgProcA);
}

LRESULT CALLBACK PanelProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return Procedure<PanelWindow>(window, message, wParam, lParam, ::DefWindowProcA);
}

// Answers the colour messages of the controls on a window: the window's colour behind them,
// the text in the control's font colour.
bool AnswerControlColor(Win32Backend& backend, const TColor& color, UINT message, WPARAM wParam, LPARAM lParam,
                        LRESULT& result) {
  if (message != WM_CTLCOLORSTATIC && message != WM_CTLCOLORBTN && message != WM_CTLCOLORDLG) return false;
  const auto dc = reinterpret_cast<HDC>(wParam);
  ::SetBkColor(dc, Win32Backend::ColorRefFor(color));
  if (NativeWindow* control = NativeWindow::From(reinterpret_cast<HWND>(lParam)); control && control->Control()) {
    ::SetTextColor(dc, Win32Backend::ColorRefFor(control->Control()->Font().Color));
  }
  result = reinterpret_cast<LRESULT>(backend.BrushFor(color));
  return true;
}

// WM_ERASEBKGND on a form or a panel: the whole client area in the window's colour.
bool EraseBackground(Win32Backend& backend, HWND window, const TColor& color, WPARAM wParam, LRESULT& result) {
  RECT client;
  ::GetClientRect(window, &client);
  ::FillRect(reinterpret_cast<HDC>(wParam), &client, backend.BrushFor(color));
  result = 1;
  return true;
}

// One bevel of one pixel along the rectangle's edges; the rectangle shrinks inside it.
void DrawBevel(HDC dc, RECT& rect, TBevelCut cut) {
  if (cut == TBevelCut::bvNone) return;
  const bool raised = cut == TBevelCut::bvRaised;
  const HBRUSH topLeft = ::GetSysColorBrush(raised ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW);
  const HBRUSH bottomRight = ::GetSysColorBrush(raised ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
  const RECT top{rect.left, rect.top, rect.right - 1, rect.top + 1};
  const RECT left{rect.left, rect.top, rect.left + 1, rect.bottom - 1};
  const RECT bottom{rect.left, rect.bottom - 1, rect.right, rect.bottom};
  const RECT right{rect.right - 1, rect.top, rect.right, rect.bottom};
  ::FillRect(dc, &top, topLeft);
  ::FillRect(dc, &left, topLeft);
  ::FillRect(dc, &bottom, bottomRight);
  ::FillRect(dc, &right, bottomRight);
  ::InflateRect(&rect, -1, -1);
}

// A frame without a caption or sizing border: a maximized form of that kind is the full-screen
// window, which covers the whole screen rather than the system's maximized area.
bool HasNoFrame(HWND window) {
  return (static_cast<DWORD>(::GetWindowLongA(window, GWL_STYLE)) & (WS_CAPTION | WS_THICKFRAME)) == 0;
}

// WM_NOTIFY on a parent: handed to the peer of the control that sent it.
bool NotifyControl(LPARAM lParam, LRESULT& result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  NativeWindow* peer = header ? NativeWindow::From(header->hwndFrom) : nullptr;
  return peer && peer->Notified(*header, result);
}

// The window's own DPI where the system knows one per window (Windows 10 1607 on); older
// systems have one scale for the whole screen.
int WindowDpi(HWND window) {
  static const auto getDpiForWindow = SystemFunction<UINT WINAPI(HWND)>("user32.dll", "GetDpiForWindow");
  if (getDpiForWindow && window) {
    if (const UINT dpi = getDpiForWindow(window); dpi > 0) return static_cast<int>(dpi);
  }
  const HDC screen = ::GetDC(nullptr);
  const int dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSX) : 0;
  if (screen) ::ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

}  // namespace

ATOM RegisterWindowClasses(HINSTANCE instance) {
  WNDCLASSEXA application = WindowClassOf(instance, kApplicationClass, ::DefWindowProcA);
  application.hIcon = ::LoadIconA(nullptr, IDI_APPLICATION);
  ::RegisterClassExA(&application);

  WNDCLASSEXA panel = WindowClassOf(instance, kPanelClass, PanelProcedure);
  panel.style = CS_HREDRAW | CS_VREDRAW;
  panel.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
  ::RegisterClassExA(&panel);

  WNDCLASSEXA form = WindowClassOf(instance, kFormClass, FormProcedure);
  form.style = CS_DBLCLKS;
  form.cbWndExtra = DLGWINDOWEXTRA;  // room for the dialog's default procedure
  form.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
  return ::RegisterClassExA(&form);
}

bool SetControlCursor(TCursor cursor, HWND window, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // Only over the window's own client area: a child control shows its own cursor, and the
  // borders keep the system's sizing arrows.
  if (cursor != TCursor::crHandPoint || reinterpret_cast<HWND>(wParam) != window || LOWORD(lParam) != HTCLIENT) {
    return false;
  }
  ::SetCursor(::LoadCursorA(nullptr, IDC_HAND));
  result = TRUE;
  return true;
}

NativeWindow::NativeWindow(Win32Backend& backend, TControl* control, HWND window)
    : FBackend(backend), FControl(control), FWindow(window) {
  ::SetPropA(FWindow, kPeerProperty, this);
}

NativeWindow::~NativeWindow() {
  if (!FWindow) return;
  // Unlinked first, so that the messages of its destruction reach no peer.
  ::RemovePropA(FWindow, kPeerProperty);
  if (::IsWindow(FWindow)) ::DestroyWindow(FWindow);
}

NativeWindow* NativeWindow::From(HWND window) { return static_cast<NativeWindow*>(::GetPropA(window, kPeerProperty)); }

void NativeWindow::WindowGone() {
  ::RemovePropA(FWindow, kPeerProperty);
  FWindow = nullptr;
}

WindowHandle NativeWindow::Handle() const { return FromHwnd(FWindow); }

void NativeWindow::SetCaption(const std::string& caption) {
  if (FWindow) ::SetWindowTextA(FWindow, caption.c_str());
}

void NativeWindow::SetVisible(bool visible) {
  if (!FWindow) return;
  const bool topLevel = (::GetWindowLongA(FWindow, GWL_STYLE) & WS_CHILD) == 0;
  ::ShowWindow(FWindow, !visible ? SW_HIDE : topLevel ? SW_SHOWNORMAL : SW_SHOW);
}

void NativeWindow::SetFont(const TFont& font) {
  if (FWindow) ::SendMessageA(FWindow, WM_SETFONT, reinterpret_cast<WPARAM>(FBackend.FontFor(font)), TRUE);
}

void NativeWindow::SetFocus() {
  if (!FWindow) return;
  const HWND root = ::GetAncestor(FWindow, GA_ROOT);
  if (root == FWindow || !NativeWindow::From(root)) {
    ::SetFocus(FWindow);
  } else {
    // Through the dialog, so that the default button follows the focus.
    ::SendMessageA(root, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(FWindow), TRUE);
  }
}

void NativeWindow::SetEnabled(bool enabled) {
  if (FWindow) ::EnableWindow(FWindow, enabled ? TRUE : FALSE);
}

void NativeWindow::SetBounds(const graphics::Rect& bounds) {
  if (FWindow) ::MoveWindow(FWindow, bounds.Left, bounds.Top, bounds.Width(), bounds.Height(), TRUE);
}

int NativeWindow::Dpi() const { return WindowDpi(FWindow); }

void NativeWindow::Repaint() {
  if (FWindow) {
    ::RedrawWindow(FWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  }
}

TForm& FormWindow::Form() const { return static_cast<TForm&>(*Control()); }

bool FormWindow::IsChild() const { return (::GetWindowLongA(Hwnd(), GWL_STYLE) & WS_CHILD) != 0; }

bool FormWindow::KeepsFocus() const { return !IsChild() && Form().TabCycle().empty(); }

void FormWindow::SetVisible(bool visible) {
  if (!Hwnd()) return;
  if (!visible) {
    ::ShowWindow(Hwnd(), SW_HIDE);
    return;
  }
  const bool maximized = Form().WindowState() == TWindowState::wsMaximized;
  if (IsChild()) {
    if (maximized) FillMaximizedArea();
    ::ShowWindow(Hwnd(), SW_SHOW);
    return;
  }
  if (maximized && !HasNoFrame(Hwnd())) {
    ::ShowWindow(Hwnd(), SW_SHOWMAXIMIZED);
  } else {
    if (maximized) FillMaximizedArea();
    ::ShowWindow(Hwnd(), SW_SHOWNORMAL);
  }
  // Without a control to take it, the focus stays on the form, which then sees every key.
  if (KeepsFocus()) ::SetFocus(Hwnd());
}

void FormWindow::FillMaximizedArea() {
  RECT area{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
  // A child fills its parent's client area as it is when shown.
  if (IsChild()) ::GetClientRect(::GetParent(Hwnd()), &area);
  // The style may have been changed since the window was made: the frame is measured anew.
  ::SetWindowPos(Hwnd(), nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void FormWindow::ClientResized(int width, int height) {
  TForm& form = Form();
  if (form.ClientWidth() == width && form.ClientHeight() == height) return;
  RECT window;
  ::GetWindowRect(Hwnd(), &window);
  POINT origin{window.left, window.top};
  if (IsChild()) ::ScreenToClient(::GetParent(Hwnd()), &origin);
  // The window has its size already; the form's aligned controls follow it.
  FResizing = true;
  form.Application().Dispatch([&] { form.SetBounds(origin.x, origin.y, width, height); });
  FResizing = false;
}

void FormWindow::SetBounds(const graphics::Rect& bounds) {
  if (!Hwnd() || FResizing) return;
  RECT frame{0, 0, bounds.Width(), bounds.Height()};
  ::AdjustWindowRectEx(&frame, static_cast<DWORD>(::GetWindowLongA(Hwnd(), GWL_STYLE)), FALSE,
                       static_cast<DWORD>(::GetWindowLongA(Hwnd(), GWL_EXSTYLE)));
  ::SetWindowPos(Hwnd(), nullptr, bounds.Left, bounds.Top, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormWindow::SetColor(const TColor& color) {
  FColor = color;
  if (Hwnd()) ::InvalidateRect(Hwnd(), nullptr, TRUE);
}

bool FormWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_COMMAND: return HandleCommand(wParam, lParam, result);
    case WM_NOTIFY: return NotifyControl(lParam, result);
    case WM_DROPFILES: return HandleDropFiles(wParam, result);
    case WM_CLOSE: return HandleClose(result);
    case WM_KEYUP: return HandleKeyUp(wParam, result);
    case WM_GETDLGCODE:
      // Asked only while the form itself has the keyboard (a form without a control that takes
      // it, such as the show's): the arrow keys are the form's, and the dialog keys do not move
      // the keyboard to a control that would swallow their release.
      result = DLGC_WANTARROWS;
      return true;
    case WM_SYSKEYDOWN: return HandleSysKeyDown(wParam, lParam, result);
    case WM_ACTIVATE: return HandleActivate(wParam, result);
    case WM_SETFOCUS: return HandleSetFocus(result);
    case WM_SIZE: return HandleSize(wParam, lParam);
    case WM_GETMINMAXINFO: return HandleMinMaxInfo(lParam);
    case WM_WINDOWPOSCHANGING: return HandleWindowPosChanging(lParam);
    case WM_DISPLAYCHANGE: return HandleDisplayChange();
    case window_message::kDpiChanged: return HandleDpiChanged(wParam, lParam, result);
    case WM_DESTROY: return HandleDestroy();
    case WM_ERASEBKGND: return EraseBackground(FBackend, Hwnd(), FColor, wParam, result);
    default: return AnswerControlColor(FBackend, FColor, message, wParam, lParam, result);
  }
}

bool FormWindow::HandleCommand(WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // A control's notification, handled by its own peer.
  if (NativeWindow* peer = lParam ? NativeWindow::From(reinterpret_cast<HWND>(lParam)) : nullptr;
      peer && peer->Commanded(HIWORD(wParam))) {
    result = 0;
    return true;
  }
  // A button's own click, or the dialog keys: Esc answers IDCANCEL, Enter IDOK when the system
  // knows no default button.
  TForm& form = Form();
  TButton* button = ButtonOf(reinterpret_cast<HWND>(lParam));
  if (!button && LOWORD(wParam) == IDCANCEL) button = form.CancelButton();
  if (!button && LOWORD(wParam) == IDOK) button = form.DefaultButton();
  if (!button || HIWORD(wParam) != BN_CLICKED) return false;
  form.Application().Dispatch([button] { button->Click(); });
  result = 0;
  return true;
}

bool FormWindow::HandleDropFiles(WPARAM wParam, LRESULT& result) {
  const auto drop = reinterpret_cast<HDROP>(wParam);
  std::vector<std::string> paths;
  const UINT count = ::DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT k = 0; k < count; ++k) {
    std::string path(::DragQueryFileA(drop, k, nullptr, 0), '\0');
    ::DragQueryFileA(drop, k, path.data(), static_cast<UINT>(path.size() + 1));
    paths.push_back(path);
  }
  ::DragFinish(drop);
  TForm& form = Form();
  form.Application().Dispatch([&form, &paths] { form.FilesDropped(paths); });
  result = 0;
  return true;
}

// The title bar, the system menu or Alt+F4. Not the dialog's default, which would press the
// cancel button.
bool FormWindow::HandleClose(LRESULT& result) {
  TForm& form = Form();
  form.Application().Dispatch([&form] { form.Close(); });
  result = 0;
  return true;
}

bool FormWindow::HandleKeyUp(WPARAM wParam, LRESULT& result) {
  TForm& form = Form();
  auto key = static_cast<std::uint16_t>(wParam);
  form.Application().Dispatch([&form, &key] { form.KeyUp(key); });
  result = 0;
  return true;
}

// The system handles the key as well when the form passes it on.
bool FormWindow::HandleSysKeyDown(WPARAM wParam, LPARAM lParam, LRESULT& result) {
  TForm& form = Form();
  TWMKey key{static_cast<std::uint16_t>(wParam), static_cast<std::int32_t>(lParam), false};
  form.Application().Dispatch([&form, &key] { form.WMSysKeyDown(key); });
  result = 0;
  return !key.PassOn;
}

// The dialog's default would hand the focus to the first child window.
bool FormWindow::HandleActivate(WPARAM wParam, LRESULT& result) {
  if (!KeepsFocus() || LOWORD(wParam) == WA_INACTIVE) return false;
  ::SetFocus(Hwnd());
  result = 0;
  return true;
}

bool FormWindow::HandleSetFocus(LRESULT& result) {
  result = 0;
  return KeepsFocus();
}

// The dialog's default procedure sees the new size as well.
// The smallest client area, at the window's scale, with the frame around it; 0 x 0 for none.
SIZE FormWindow::MinFrameSize() const {
  TForm& form = Form();
  if (form.MinClientWidth() <= 0 && form.MinClientHeight() <= 0) return {0, 0};
  const int dpi = form.Scaled() ? WindowDpi(Hwnd()) : 96;
  RECT frame{0, 0, ::MulDiv(form.MinClientWidth(), dpi, 96), ::MulDiv(form.MinClientHeight(), dpi, 96)};
  ::AdjustWindowRectEx(&frame, static_cast<DWORD>(::GetWindowLongA(Hwnd(), GWL_STYLE)), FALSE,
                       static_cast<DWORD>(::GetWindowLongA(Hwnd(), GWL_EXSTYLE)));
  return {frame.right - frame.left, frame.bottom - frame.top};
}

bool FormWindow::HandleMinMaxInfo(LPARAM lParam) {
  const SIZE smallest = MinFrameSize();
  if (smallest.cx <= 0) return false;
  auto& info = *reinterpret_cast<MINMAXINFO*>(lParam);
  info.ptMinTrackSize.x = smallest.cx;
  info.ptMinTrackSize.y = smallest.cy;
  return false;
}

// A size the window is given from outside its own sizing loop (a window manager, a tool that
// sizes windows) keeps to the smallest size as well.
bool FormWindow::HandleWindowPosChanging(LPARAM lParam) {
  auto& position = *reinterpret_cast<WINDOWPOS*>(lParam);
  if (position.flags & SWP_NOSIZE || ::IsIconic(Hwnd()) || IsChild()) return false;
  const SIZE smallest = MinFrameSize();
  if (position.cx < smallest.cx) position.cx = smallest.cx;
  if (position.cy < smallest.cy) position.cy = smallest.cy;
  return false;
}

bool FormWindow::HandleSize(WPARAM wParam, LPARAM lParam) {
  if (wParam != SIZE_MINIMIZED) ClientResized(LOWORD(lParam), HIWORD(lParam));
  return false;
}

// The full-screen window follows a new screen size.
bool FormWindow::HandleDisplayChange() {
  TForm& form = Form();
  if (!IsChild() && ::IsWindowVisible(Hwnd()) && form.WindowState() == TWindowState::wsMaximized &&
      HasNoFrame(Hwnd())) {
    FillMaximizedArea();
  }
  form.Application().Dispatch([&form] { form.WMDisplayChange(); });
  return false;
}

bool FormWindow::HandleDpiChanged(WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (IsChild()) return false;
  // A borderless top-level window covers one monitor in physical pixels, placed by the program:
  // it keeps that size instead of the one the system suggests for the new scale, which would
  // draw it scaled and blurry, or leave part of the monitor uncovered.
  if (HasNoFrame(Hwnd())) {
    result = 0;
    return true;
  }
  TForm& form = Form();
  if (!form.Scaled()) return false;
  // A framed window takes the rectangle the system suggests, which keeps it under the mouse
  // while it is dragged across monitors; the resize lays the controls out again.
  const int dpi = LOWORD(wParam);
  form.Application().Dispatch([&form, dpi] { form.DpiChanged(dpi); });
  if (const auto* suggested = reinterpret_cast<const RECT*>(lParam)) {
    ::SetWindowPos(Hwnd(), nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  result = 0;
  return true;
}

// Only a window the peer still owns gets here: the system destroyed it (its parent window went
// away). The window is gone before the form hears of it.
bool FormWindow::HandleDestroy() {
  WindowGone();
  TForm& form = Form();
  form.Application().Dispatch([&form] { form.WindowDestroyed(); });
  return false;
}

PanelWindow::PanelWindow(Win32Backend& backend, TControl& panel, HWND window)
    : NativeWindow(backend, &panel, window) {}

void PanelWindow::SetCaption(const std::string& caption) {
  NativeWindow::SetCaption(caption);
  if (Hwnd()) ::InvalidateRect(Hwnd(), nullptr, TRUE);
}

void PanelWindow::SetFont(const TFont&) {
  // The caption is drawn in the panel's font as it is at each paint.
  if (Hwnd()) ::InvalidateRect(Hwnd(), nullptr, TRUE);
}

void PanelWindow::SetColor(const TColor& color) {
  FColor = color;
  if (Hwnd()) ::InvalidateRect(Hwnd(), nullptr, TRUE);
}

bool PanelWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_ERASEBKGND: return EraseBackground(FBackend, Hwnd(), FColor, wParam, result);
    case WM_PAINT: return HandlePaint(result);
    case WM_LBUTTONDOWN: return HandleLeftButtonDown(result);
    case WM_LBUTTONUP: return HandleLeftButtonUp(lParam, result);
    case WM_CAPTURECHANGED: return HandleCaptureChanged();
    case WM_SETCURSOR: return SetControlCursor(FCursor, Hwnd(), wParam, lParam, result);
    case WM_NOTIFY: return NotifyControl(lParam, result);
    case WM_COMMAND: return HandleCommand(wParam, lParam, result);
    default: return AnswerControlColor(FBackend, FColor, message, wParam, lParam, result);
  }
}

bool PanelWindow::HandlePaint(LRESULT& result) {
  PAINTSTRUCT paint;
  const HDC dc = ::BeginPaint(Hwnd(), &paint);
  Paint(dc);
  ::EndPaint(Hwnd(), &paint);
  result = 0;
  return true;
}

// A click is a press and a release inside the panel.
bool PanelWindow::HandleLeftButtonDown(LRESULT& result) {
  FPressed = true;
  ::SetCapture(Hwnd());
  result = 0;
  return true;
}

bool PanelWindow::HandleLeftButtonUp(LPARAM lParam, LRESULT& result) {
  if (!FPressed) return false;
  FPressed = false;
  ::ReleaseCapture();
  RECT client;
  ::GetClientRect(Hwnd(), &client);
  const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  auto& panel = static_cast<TPanel&>(*Control());
  if (::PtInRect(&client, point)) panel.Application().Dispatch([&panel] { panel.Click(); });
  result = 0;
  return true;
}

bool PanelWindow::HandleCaptureChanged() {
  FPressed = false;
  return false;
}

// The form handles the clicks of every button on it.
bool PanelWindow::HandleCommand(WPARAM wParam, LPARAM lParam, LRESULT& result) {
  result = ::SendMessageA(::GetAncestor(Hwnd(), GA_ROOT), WM_COMMAND, wParam, lParam);
  return true;
}

void PanelWindow::Paint(HDC dc) {
  const auto& panel = static_cast<const TPanel&>(*Control());
  RECT rect;
  ::GetClientRect(Hwnd(), &rect);
  DrawBevel(dc, rect, panel.BevelOuter());
  DrawBevel(dc, rect, panel.BevelInner());
  const std::string& caption = panel.Caption();
  if (caption.empty()) return;
  const TFont& font = panel.Font();
  Selection selected(dc, FBackend.FontFor(font));
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, Win32Backend::ColorRefFor(font.Color));
  ::DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &rect,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_EXPANDTABS);
}

}  // namespace platform::win32
