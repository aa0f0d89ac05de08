#include "platform/win32/win32_controls.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "common/errors.h"
#include "platform/application.h"
#include "platform/win32/native_window.h"
#include "platform/win32/window_class.h"

namespace platform::win32 {
namespace {

constexpr char kCustomControlClass[] = "SaverCustomControl";
constexpr char kMessageWindowClass[] = "SaverMessages";
// The window property that links a custom control's window to its peer.
constexpr char kCustomPeerProperty[] = "SaverCustomPeer";
// Messages from WM_APP up are left to applications, so this cannot clash with one of the system's.
constexpr UINT kServeHandOffs = WM_APP + 1;

// Draws bitmaps onto the window's paint device context; the system clips to the paint area.
class PaintCanvas : public TControlCanvas {
 public:
  PaintCanvas(HDC dc, const RECT& area) : FDc(dc), FArea{area.left, area.top, area.right, area.bottom} {}

  void Draw(int x, int y, const graphics::Bitmap& bitmap) override {
    if (bitmap.Empty()) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = bitmap.Width();
    info.bmiHeader.biHeight = -bitmap.Height();  // rows top-down, as the bitmap keeps them
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = static_cast<WORD>(bitmap.BytesPerPixel() * 8);
    info.bmiHeader.biCompression = BI_RGB;
    // Only the rows that cross the paint area are handed over.
    const int first = std::max(0, FArea.Top - y);
    const int last = std::min(bitmap.Height(), FArea.Bottom - y);
    if (first >= last) return;
    info.bmiHeader.biHeight = -(last - first);
    ::SetDIBitsToDevice(FDc, x, y + first, static_cast<DWORD>(bitmap.Width()), static_cast<DWORD>(last - first), 0, 0,
                        0, static_cast<UINT>(last - first), bitmap.Row(first), &info, DIB_RGB_COLORS);
  }

  graphics::Rect ClipRect() const override { return FArea; }

 private:
  HDC FDc;
  graphics::Rect FArea;
};

class CustomControlWindow : public CustomControlPeer {
 public:
  CustomControlWindow(TCustomControl& control, HWND window) : FControl(control), FWindow(window) {
    ::SetPropA(FWindow, kCustomPeerProperty, this);
  }
  ~CustomControlWindow() override {
    if (!FWindow) return;
    ::RemovePropA(FWindow, kCustomPeerProperty);
    if (::IsWindow(FWindow)) ::DestroyWindow(FWindow);
  }

  static CustomControlWindow* From(HWND window) {
    return static_cast<CustomControlWindow*>(::GetPropA(window, kCustomPeerProperty));
  }

  WindowHandle Handle() const override { return reinterpret_cast<WindowHandle>(FWindow); }
  void SetCaption(const std::string& caption) override { ::SetWindowTextA(FWindow, caption.c_str()); }
  void SetVisible(bool visible) override { ::ShowWindow(FWindow, visible ? SW_SHOW : SW_HIDE); }
  void SetFont(const TFont&) override {}
  void SetFocus() override { ::SetFocus(FWindow); }
  void SetEnabled(bool enabled) override { ::EnableWindow(FWindow, enabled ? TRUE : FALSE); }
  void SetBounds(const graphics::Rect& bounds) override {
    ::MoveWindow(FWindow, bounds.Left, bounds.Top, bounds.Width(), bounds.Height(), FALSE);
  }
  void SetColor(const TColor&) override { ::InvalidateRect(FWindow, nullptr, TRUE); }
  void SetCursor(TCursor cursor) override { FCursor = cursor; }
  void Repaint() override { ::RedrawWindow(FWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW); }

  void InvalidateRect(const graphics::Rect* rect, bool erase) override {
    if (!rect) {
      ::InvalidateRect(FWindow, nullptr, erase);
      return;
    }
    const RECT marked{rect->Left, rect->Top, rect->Right, rect->Bottom};
    ::InvalidateRect(FWindow, &marked, erase);
  }
  void Update() override { ::UpdateWindow(FWindow); }

  void PaintMarkedArea(const std::function<void(TControlCanvas&)>& paint) override {
    struct Painting {
      HWND Window;
      PAINTSTRUCT Paint{};
      HDC Dc;
      explicit Painting(HWND w) : Window(w), Dc(::BeginPaint(w, &Paint)) {}
      ~Painting() { ::EndPaint(Window, &Paint); }
    } painting(FWindow);
    if (::IsRectEmpty(&painting.Paint.rcPaint)) return;
    PaintCanvas canvas(painting.Dc, painting.Paint.rcPaint);
    paint(canvas);
  }

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    TApplication& application = FControl.Application();
    switch (message) {
      case WM_ERASEBKGND: {
        bool erased = false;
        application.Dispatch([&] { erased = FControl.WMEraseBkgnd(); });
        if (!erased) {
          const graphics::Color color = FControl.ColorValue();
          const HBRUSH brush = ::CreateSolidBrush(RGB(color.Red, color.Green, color.Blue));
          RECT client;
          ::GetClientRect(FWindow, &client);
          ::FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
          ::DeleteObject(brush);
        }
        return 1;
      }
      case WM_PAINT:
        // A paint the control declines (one inside another) leaves the area marked; the
        // system sends the paint again once the one under way has finished.
        application.Dispatch([this] { FControl.WMPaint(); });
        return 0;
      case WM_SIZE:
        application.Dispatch([this] { FControl.WMSize(); });
        return 0;
      case WM_MOUSEMOVE:
        if (!FMouseInside) {
          FMouseInside = true;
          TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, FWindow, 0};
          ::TrackMouseEvent(&track);
          application.Dispatch([this] { FControl.CMMouseEnter(); });
        }
        application.Dispatch([this, lParam] {
          FControl.MouseMove(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        });
        return 0;
      case WM_MOUSELEAVE:
        FMouseInside = false;
        application.Dispatch([this] { FControl.CMMouseLeave(); });
        return 0;
      case WM_LBUTTONDOWN:
        // Only a control in the tab cycle takes the focus; a click on another leaves the keys
        // where they were (with the form, when it holds no such control).
        if (FControl.TabStop()) ::SetFocus(FWindow);
        return 0;
      case WM_SETCURSOR: {
        LRESULT result = 0;
        if (SetControlCursor(FCursor, FWindow, wParam, lParam, result)) return result;
        return ::DefWindowProcA(FWindow, message, wParam, lParam);
      }
      case WM_NCDESTROY: {
        // Destroyed by the system with its parent (a window of another program that went
        // away): the peer lets go of the handle.
        const HWND window = FWindow;
        ::RemovePropA(FWindow, kCustomPeerProperty);
        FWindow = nullptr;
        return ::DefWindowProcA(window, message, wParam, lParam);
      }
      case WM_GETDLGCODE:
        return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS;
      case WM_KEYDOWN:
        application.Dispatch([this, wParam] {
          std::uint16_t key = static_cast<std::uint16_t>(wParam);
          FControl.KeyDown(key);
        });
        return 0;
      default:
        return ::DefWindowProcA(FWindow, message, wParam, lParam);
    }
  }

 private:
  TCustomControl& FControl;
  HWND FWindow;
  bool FMouseInside = false;
  TCursor FCursor = TCursor::crDefault;
};

LRESULT CALLBACK CustomControlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (CustomControlWindow* peer = CustomControlWindow::From(window))
    return peer->HandleMessage(message, wParam, lParam);
  return ::DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK MessageWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null until the constructor has stored the pointer, so creation messages take the default path.
  // The type must match the stored one: a Win32Backend has several bases, and their addresses can
  // differ.
  auto* backend = reinterpret_cast<Win32ControlBackend*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
  if (backend && message == kServeHandOffs) {
    backend->HandOffs().Serve();
    return 0;
  }
  if (backend && message == WM_TIMER) {
    backend->RunTimer(static_cast<std::uintptr_t>(wParam));
    return 0;
  }
  return ::DefWindowProcA(window, message, wParam, lParam);
}

[[noreturn]] void RaiseWindowError(const char* what) {
  throw saver::EOSError(std::string("Cannot create ") + what + " (system error " + std::to_string(::GetLastError()) +
                        ")");
}

// The dialog keys of the form a message is for, as the message loop handles them.
bool IsDialogKey(MSG& message) {
  const HWND root = message.hwnd ? ::GetAncestor(message.hwnd, GA_ROOT) : nullptr;
  if (!root) return false;
  char className[32] = {};
  ::GetClassNameA(root, className, sizeof className);
  return std::string(className) == kFormClass && ::IsDialogMessageA(root, &message);
}

}  // namespace

Win32ControlBackend::Win32ControlBackend() : FInstance(::GetModuleHandleA(nullptr)) {
  WNDCLASSEXA control = WindowClassOf(FInstance, kCustomControlClass, CustomControlProcedure);
  control.style = CS_DBLCLKS;
  control.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
  ::RegisterClassExA(&control);

  const WNDCLASSEXA messages = WindowClassOf(FInstance, kMessageWindowClass, MessageWindowProcedure);
  ::RegisterClassExA(&messages);
  FMessageWindow =
      ::CreateWindowExA(0, kMessageWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, FInstance, nullptr);
  if (!FMessageWindow) RaiseWindowError("the message window");
  ::SetWindowLongPtrA(FMessageWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  const HWND window = FMessageWindow;
  HandOffs().SetWake([window] { ::PostMessageA(window, kServeHandOffs, 0, 0); });
}

Win32ControlBackend::~Win32ControlBackend() {
  EndReleasedThreads();
  for (const auto& [id, tick] : FTimers) ::KillTimer(FMessageWindow, id);
  ::DestroyWindow(FMessageWindow);
}

std::unique_ptr<CustomControlPeer> Win32ControlBackend::CreateCustomControl(TCustomControl& control,
                                                                            WindowPeer& parent) {
  const graphics::Rect bounds = control.BoundsRect();
  const HWND window = ::CreateWindowExA(
      0, kCustomControlClass, control.Caption().c_str(),
      WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | (control.Visible() ? WS_VISIBLE : 0), bounds.Left, bounds.Top,
      bounds.Width(), bounds.Height(), reinterpret_cast<HWND>(parent.Handle()), nullptr, FInstance, nullptr);
  if (!window) RaiseWindowError("a control");
  auto peer = std::make_unique<CustomControlWindow>(control, window);
  peer->SetCursor(control.Cursor());
  return peer;
}

// Handles what is waiting and returns without blocking. Event handlers run inside this call, so a
// caller must expect its own state to have changed afterwards.
void Win32ControlBackend::ProcessMessages() {
  FreeEndedThreads();
  // A wake message for these hand-offs may still be queued; it merely calls Serve once more.
  HandOffs().Serve();
  MSG message;
  while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // Left for the message loop, which ends on it.
      ::PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    if (IsDialogKey(message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageA(&message);
  }
}

// Returns when a message is waiting or the time is up, and removes nothing from the queue.
// MWMO_INPUTAVAILABLE makes it also return for messages an earlier peek saw but left; without it
// the wait could sleep over them.
void Win32ControlBackend::WaitMessage(std::uint32_t milliseconds) {
  ::MsgWaitForMultipleObjectsEx(0, nullptr, milliseconds, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

std::uintptr_t Win32ControlBackend::StartTimer(std::uint32_t interval, std::function<void()> tick) {
  const std::uintptr_t id = FNextTimerId++;
  // The system takes intervals up to 0x7FFFFFFF milliseconds (TTimer's longest).
  if (::SetTimer(FMessageWindow, id, interval, nullptr) == 0) {
    throw saver::EOSError("Cannot start a timer (system error " + std::to_string(::GetLastError()) + ")");
  }
  FTimers[id] = std::move(tick);
  return id;
}

void Win32ControlBackend::StopTimer(std::uintptr_t id) {
  if (FTimers.erase(id) == 0) return;
  // Also takes away a tick of this timer that is already waiting in the queue.
  ::KillTimer(FMessageWindow, id);
}

void Win32ControlBackend::RunTimer(std::uintptr_t id) {
  const auto found = FTimers.find(id);
  if (found == FTimers.end()) return;
  // A copy: the tick may stop its own timer (or start others) while it runs.
  const std::function<void()> tick = found->second;
  try {
    tick();
  } catch (...) {
    FailInsideWindowProcedure(std::current_exception());
  }
}

void Win32ControlBackend::FailInsideWindowProcedure(std::exception_ptr error) {
  if (!FFailure) FFailure = std::move(error);
  ::PostQuitMessage(1);
}

void Win32ControlBackend::RethrowFailure() {
  if (FFailure) std::rethrow_exception(std::exchange(FFailure, nullptr));
}

// The number goes to the system unchanged, and a refusal is ignored: the thread then keeps its
// priority.
void Win32ControlBackend::SetCurrentThreadPriority(int priority) {
  ::SetThreadPriority(::GetCurrentThread(), priority);
}

graphics::Color Win32ControlBackend::ColorToRGB(const TColor& color) {
  if (!color.IsSystemColor()) return color.FixedColor();
  // Looked up at each call, so a change of the system's colours takes effect at once. The value
  // 0x00C8D0D4 gives red 212, green 208 and blue 200.
  const COLORREF value = ::GetSysColor(color.SystemIndex());
  return {GetRValue(value), GetGValue(value), GetBValue(value)};
}

}  // namespace platform::win32
