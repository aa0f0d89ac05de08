#include "platform/win32/win32_backend.h"

#include <commctrl.h>

#include <string>
#include <utility>

#include "common/errors.h"
#include "platform/application.h"
#include "platform/button.h"
#include "platform/form.h"
#include "platform/label.h"
#include "platform/panel.h"
#include "platform/win32/native_window.h"

namespace platform::win32 {
namespace {

// Call it straight after the failed creation: GetLastError holds only the thread's latest error.
[[noreturn]] void RaiseWindowError(const char* what) {
  throw saver::EOSError(std::string("Cannot create ") + what + " (system error " +
                        std::to_string(::GetLastError()) + ")");
}

// Faces that stand in for a face the system lacks, closest first.
struct FaceSubstitutes {
  const char* Face;
  const char* Substitutes[3];
};
constexpr FaceSubstitutes kFaceSubstitutes[] = {
    {"MS Sans Serif", {"Microsoft Sans Serif", "Tahoma", "Arial"}},
};

int CALLBACK NoteFaceFound(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  // Zero stops the enumeration; one match is enough.
  return 0;
}

bool FaceInstalled(const std::string& face) {
  LOGFONTA query{};
  query.lfCharSet = DEFAULT_CHARSET;
  // copy adds no terminator; the zeroed struct supplies it, and a name longer than 31 characters
  // is cut to fit.
  face.copy(query.lfFaceName, LF_FACESIZE - 1);
  bool found = false;
  ScreenDC dc;
  ::EnumFontFamiliesExA(dc, &query, NoteFaceFound, reinterpret_cast<LPARAM>(&found), 0);
  return found;
}

// The face asked for when the system has it, else the closest one it has; with none of
// them the font mapper picks a proportional sans-serif face.
std::string ClosestFace(const std::string& face) {
  if (FaceInstalled(face)) return face;
  for (const FaceSubstitutes& row : kFaceSubstitutes) {
    // Only the exact spelling in the table gets substitutes. A missing "MS Sans Serif" tries
    // "Microsoft Sans Serif", then "Tahoma", then "Arial".
    if (face != row.Face) continue;
    for (const char* substitute : row.Substitutes) {
      if (FaceInstalled(substitute)) return substitute;
    }
  }
  return face;
}

}  // namespace

Win32Backend::Win32Backend() : FInstance(::GetModuleHandleA(nullptr)) {
  ::InitCommonControls();
  FFormClass = RegisterWindowClasses(FInstance);
}

// Members go before bases: the font and brush maps are destroyed first, then the control backend
// with its message window. Peers hold a reference to this object, so they must be gone by then.
Win32Backend::~Win32Backend() = default;

std::unique_ptr<WindowPeer> Win32Backend::CreateApplicationWindow(TApplication& application) {
  const HWND window = ::CreateWindowExA(0, kApplicationClass, application.Title().c_str(),
                                        WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, 0, 0, nullptr,
                                        nullptr, FInstance, nullptr);
  if (!window) RaiseWindowError("the application window");
  return std::make_unique<NativeWindow>(*this, nullptr, window);
}

std::unique_ptr<WindowPeer> Win32Backend::CreateFormWindow(TForm& form, const TCreateParams& params) {
  DWORD style = params.Style | WS_CLIPCHILDREN;
  DWORD extendedStyle = params.ExStyle;
  if (style & WS_CHILD) {
    // A window is either a child or a pop-up; the child style wins.
    style &= ~static_cast<DWORD>(WS_POPUP);
  } else {
    // The form owns its taskbar button (the application's window stays hidden), and the
    // dialog keys reach into the panels on it.
    extendedStyle |= WS_EX_CONTROLPARENT | WS_EX_APPWINDOW;
  }
  RECT outer{0, 0, params.Width, params.Height};
  ::AdjustWindowRectEx(&outer, style, FALSE, extendedStyle);
  // WndParent is the owner of a top-level window and the parent of a child; a handle that
  // names no window makes the creation fail.
  const HWND window = ::CreateWindowExA(extendedStyle, kFormClass, params.Caption.c_str(), style, params.X, params.Y,
                                        outer.right - outer.left, outer.bottom - outer.top, ToHwnd(params.WndParent),
                                        nullptr, FInstance, nullptr);
  if (!window) RaiseWindowError("a window");
  auto peer = std::make_unique<FormWindow>(*this, &form, window);
  peer->SetFont(form.Font());
  peer->SetColor(form.Color());
  return peer;
}

std::unique_ptr<WindowPeer> Win32Backend::CreateButton(TButton& button, WindowPeer& parent) {
  const HWND window =
      MakeChild("BUTTON", WS_TABSTOP | (button.Default() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), 0, button, parent);
  auto peer = std::make_unique<NativeWindow>(*this, &button, window);
  // Enter presses the button whose id the top-level window holds as its default; the style alone
  // only draws the border.
  if (button.Default()) {
    ::SendMessageA(::GetAncestor(window, GA_ROOT), DM_SETDEFID, static_cast<WPARAM>(::GetDlgCtrlID(window)), 0);
  }
  return peer;
}

std::unique_ptr<WindowPeer> Win32Backend::CreateLabel(TLabel& label, WindowPeer& parent) {
  // This style neither wraps lines nor leaves tabs unexpanded, which agrees with the flags
  // MeasureText uses.
  const HWND window = MakeChild("STATIC", SS_LEFTNOWORDWRAP, 0, label, parent);
  return std::make_unique<NativeWindow>(*this, &label, window);
}

std::unique_ptr<WindowPeer> Win32Backend::CreatePanel(TPanel& panel, WindowPeer& parent) {
  // Clipping keeps the panel's painting off its children, and the control-parent style lets Tab
  // reach them.
  const HWND window = MakeChild(kPanelClass, WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, panel, parent);
  auto peer = std::make_unique<PanelWindow>(*this, panel, window);
  peer->SetColor(panel.Color());
  peer->SetCursor(panel.Cursor());
  return peer;
}

HWND Win32Backend::MakeChild(const char* windowClass, DWORD style, DWORD extendedStyle, const TControl& control,
                             WindowPeer& parent) {
  const graphics::Rect bounds = control.BoundsRect();
  const auto id = static_cast<INT_PTR>(FNextControlId++);
  const HWND window =
      ::CreateWindowExA(extendedStyle, windowClass, control.Caption().c_str(),
                        WS_CHILD | (control.Visible() ? WS_VISIBLE : 0) | style, bounds.Left, bounds.Top,
                        bounds.Width(), bounds.Height(), ToHwnd(parent.Handle()), reinterpret_cast<HMENU>(id),
                        FInstance, nullptr);
  if (!window) RaiseWindowError("a control");
  ::SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(control.Font())), FALSE);
  return window;
}

TextExtent Win32Backend::MeasureText(const std::string& text, const TFont& font) {
  ScreenDC dc;
  // Declared after dc, so it is destroyed before the device context is.
  Selection selected(dc, FontFor(font));
  RECT rect{0, 0, 0, 0};
  // Empty text has width 0 but still the font's full line height. A single & marks a mnemonic and
  // adds no width: "&OK" measures as "OK".
  if (!text.empty()) {
    ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rect,
                DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS | DT_LEFT);
  }
  TEXTMETRICA metrics{};
  ::GetTextMetricsA(dc, &metrics);
  return {rect.right - rect.left, metrics.tmHeight};
}

void Win32Backend::RunMessageLoop(TApplication&) {
  MSG message;
  while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
    // The dialog keys (Tab, Enter, Esc, mnemonics) of the form the message is for.
    const HWND root = message.hwnd ? ::GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    const bool ourForm = root && ::GetClassWord(root, GCW_ATOM) == FFormClass;
    if (ourForm && IsShortCut(message, root)) continue;
    if (ourForm && ::IsDialogMessageA(root, &message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageA(&message);
  }
  RethrowFailure();
}

// A letter with Ctrl on any control but an edit box, which keeps Ctrl+Z and the clipboard's
// keys for its text: a form that listens hears it, and takes it by setting it to 0.
bool Win32Backend::IsShortCut(const MSG& message, HWND root) {
  if (message.message != WM_KEYDOWN || message.wParam < 'A' || message.wParam > 'Z') return false;
  if (!(::GetKeyState(VK_CONTROL) & 0x8000) || (::GetKeyState(VK_MENU) & 0x8000)) return false;
  char className[16] = {};
  ::GetClassNameA(message.hwnd, className, sizeof className);
  if (::lstrcmpiA(className, "Edit") == 0) return false;
  NativeWindow* peer = NativeWindow::From(root);
  auto* form = peer ? dynamic_cast<TForm*>(peer->Control()) : nullptr;
  if (!form || !form->OnShortCut) return false;
  auto key = static_cast<std::uint16_t>(message.wParam);
  form->Application().Dispatch([form, &key] { form->ShortCut(key); });
  return key == 0;  // a key the form did not take goes on to the control
}

void Win32Backend::QuitMessageLoop() { ::PostQuitMessage(0); }

HFONT Win32Backend::FontFor(const TFont& font) {
  const bool bold = font.Style == TFontStyle::fsBold;
  auto& slot = FFonts[{font.Name, font.Height, bold, font.Underline, font.Charset}];
  if (!slot) {
    const std::string face = ClosestFace(font.Name);
    slot.reset(::CreateFontA(font.Height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, font.Underline ? TRUE : FALSE,
                             FALSE, font.Charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             VARIABLE_PITCH | FF_SWISS, face.c_str()));
  }
  return slot.get();
}

HBRUSH Win32Backend::BrushFor(const TColor& color) {
  if (color.IsSystemColor()) return ::GetSysColorBrush(color.SystemIndex());
  const COLORREF value = ColorRefFor(color);
  auto& slot = FBrushes[value];
  if (!slot) slot.reset(::CreateSolidBrush(value));
  return slot.get();
}

COLORREF Win32Backend::ColorRefFor(const TColor& color) {
  if (color.IsSystemColor()) return ::GetSysColor(color.SystemIndex());
  const graphics::Color fixed = color.FixedColor();
  return RGB(fixed.Red, fixed.Green, fixed.Blue);
}

}  // namespace platform::win32
