#include "platform/win32/native_window.h"

#include <exception>

#include "platform/application.h"
#include "platform/button.h"
#include "platform/form.h"
#include "platform/panel.h"
#include "platform/win32/win32_backend.h"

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

// Answers the colour messages of the controls on a window with that window's colour.
bool AnswerControlColor(Win32Backend& backend, const TColor& color, UINT message, WPARAM wParam, LRESULT& result) {
  if (message != WM_CTLCOLORSTATIC && message != WM_CTLCOLORBTN && message != WM_CTLCOLORDLG) return false;
  ::SetBkColor(reinterpret_cast<HDC>(wParam), Win32Backend::ColorRefFor(color));
  result = reinterpret_cast<LRESULT>(backend.BrushFor(color));
  return true;
}

void FillBackground(HWND window, HDC dc, HBRUSH brush) {
  RECT client;
  ::GetClientRect(window, &client);
  ::FillRect(dc, &client, brush);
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

}  // namespace

ATOM RegisterWindowClasses(HINSTANCE instance) {
  WNDCLASSEXA application{};
  application.cbSize = sizeof application;
  application.lpfnWndProc = ::DefWindowProcA;
  application.hInstance = instance;
  application.hIcon = ::LoadIconA(nullptr, IDI_APPLICATION);
  application.lpszClassName = kApplicationClass;
  ::RegisterClassExA(&application);

  WNDCLASSEXA panel{};
  panel.cbSize = sizeof panel;
  panel.style = CS_HREDRAW | CS_VREDRAW;
  panel.lpfnWndProc = PanelProcedure;
  panel.hInstance = instance;
  panel.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
  panel.lpszClassName = kPanelClass;
  ::RegisterClassExA(&panel);

  WNDCLASSEXA form{};
  form.cbSize = sizeof form;
  form.style = CS_DBLCLKS;
  form.lpfnWndProc = FormProcedure;
  form.cbWndExtra = DLGWINDOWEXTRA;  // room for the dialog's default procedure
  form.hInstance = instance;
  form.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
  form.lpszClassName = kFormClass;
  return ::RegisterClassExA(&form);
}

NativeWindow::NativeWindow(Win32Backend& backend, TControl* control, HWND window)
    : backend_(backend), control_(control), window_(window) {
  ::SetPropA(window_, kPeerProperty, this);
}

NativeWindow::~NativeWindow() {
  // Unlinked first, so that the messages of its destruction reach no peer.
  ::RemovePropA(window_, kPeerProperty);
  if (::IsWindow(window_)) ::DestroyWindow(window_);
}

NativeWindow* NativeWindow::From(HWND window) { return static_cast<NativeWindow*>(::GetPropA(window, kPeerProperty)); }

WindowHandle NativeWindow::Handle() const { return FromHwnd(window_); }

void NativeWindow::SetCaption(const std::string& caption) { ::SetWindowTextA(window_, caption.c_str()); }

void NativeWindow::SetVisible(bool visible) {
  const bool topLevel = (::GetWindowLongA(window_, GWL_STYLE) & WS_CHILD) == 0;
  ::ShowWindow(window_, !visible ? SW_HIDE : topLevel ? SW_SHOWNORMAL : SW_SHOW);
}

void NativeWindow::SetFont(const TFont& font) {
  ::SendMessageA(window_, WM_SETFONT, reinterpret_cast<WPARAM>(backend_.FontFor(font)), TRUE);
}

void NativeWindow::SetFocus() {
  const HWND root = ::GetAncestor(window_, GA_ROOT);
  if (root == window_) {
    ::SetFocus(window_);
  } else {
    // Through the dialog, so that the default button follows the focus.
    ::SendMessageA(root, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(window_), TRUE);
  }
}

void NativeWindow::SetBounds(const graphics::Rect& bounds) {
  ::MoveWindow(window_, bounds.Left, bounds.Top, bounds.width(), bounds.height(), TRUE);
}

void FormWindow::SetBounds(const graphics::Rect& bounds) {
  RECT frame{0, 0, bounds.width(), bounds.height()};
  ::AdjustWindowRectEx(&frame, static_cast<DWORD>(::GetWindowLongA(Hwnd(), GWL_STYLE)), FALSE,
                       static_cast<DWORD>(::GetWindowLongA(Hwnd(), GWL_EXSTYLE)));
  ::SetWindowPos(Hwnd(), nullptr, bounds.Left, bounds.Top, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormWindow::SetColor(const TColor& color) {
  color_ = color;
  ::InvalidateRect(Hwnd(), nullptr, TRUE);
}

bool FormWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  auto& form = static_cast<TForm&>(*Control());
  switch (message) {
    case WM_COMMAND: {
      // A button's own click, or the dialog keys: Esc answers IDCANCEL, Enter IDOK when
      // the system knows no default button.
      TButton* button = ButtonOf(reinterpret_cast<HWND>(lParam));
      if (!button && LOWORD(wParam) == IDCANCEL) button = form.CancelButton();
      if (!button && LOWORD(wParam) == IDOK) button = form.DefaultButton();
      if (!button || HIWORD(wParam) != BN_CLICKED) return false;
      form.Application().Dispatch([button] { button->Click(); });
      result = 0;
      return true;
    }
    case WM_CLOSE:
      // The title bar, the system menu or Alt+F4. Not the dialog's default, which would
      // press the cancel button.
      form.Application().Dispatch([&form] { form.Close(); });
      result = 0;
      return true;
    case WM_ERASEBKGND:
      FillBackground(Hwnd(), reinterpret_cast<HDC>(wParam), backend_.BrushFor(color_));
      result = 1;
      return true;
    default:
      return AnswerControlColor(backend_, color_, message, wParam, result);
  }
}

PanelWindow::PanelWindow(Win32Backend& backend, TControl& panel, HWND window)
    : NativeWindow(backend, &panel, window) {}

void PanelWindow::SetColor(const TColor& color) {
  color_ = color;
  ::InvalidateRect(Hwnd(), nullptr, TRUE);
}

bool PanelWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_ERASEBKGND:
      FillBackground(Hwnd(), reinterpret_cast<HDC>(wParam), backend_.BrushFor(color_));
      result = 1;
      return true;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      const HDC dc = ::BeginPaint(Hwnd(), &paint);
      PaintBevels(dc);
      ::EndPaint(Hwnd(), &paint);
      result = 0;
      return true;
    }
    case WM_COMMAND:
      // The form handles the clicks of every button on it.
      result = ::SendMessageA(::GetAncestor(Hwnd(), GA_ROOT), WM_COMMAND, wParam, lParam);
      return true;
    default:
      return AnswerControlColor(backend_, color_, message, wParam, result);
  }
}

void PanelWindow::PaintBevels(HDC dc) {
  const auto& panel = static_cast<const TPanel&>(*Control());
  RECT rect;
  ::GetClientRect(Hwnd(), &rect);
  DrawBevel(dc, rect, panel.BevelOuter());
  DrawBevel(dc, rect, panel.BevelInner());
}

}  // namespace platform::win32
