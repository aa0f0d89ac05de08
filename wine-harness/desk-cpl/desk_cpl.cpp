// A stand-in for the Display control panel's screensaver installer, for Wine, which has none.
// The setup program hands it the installed screensaver through
//   rundll32.exe desk.cpl,InstallScreenSaver PATH
// and it does for the user what the system's own does: it records PATH as the chosen
// screensaver (HKEY_CURRENT_USER\Control Panel\Desktop, value SCRNSAVE.EXE) and opens a
// "Display Properties" window with the screensaver's name, a monitor picture whose screen runs
// the screensaver's preview (/p and the screen's window handle) and the buttons:
//   Settings     the screensaver's configuration (/c); the window waits until it has closed
//   Preview      the full-screen show (/s); the miniature is closed first and started again when
//                the show has ended, so that the two never share the unpacked files
//   Password...  only where the platform is not NT: the screensaver password, set by
//                password.cpl's SetScreenSavePassword
//   OK, Cancel   close the window; the miniature's window is closed with it and its screensaver
//                then ends by itself
// Installed into a Wine prefix's system directory by the tests and the demo; never shipped.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr char kHostClass[] = "DisplayPropertiesWindow";
constexpr char kScreenClass[] = "DisplayPropertiesScreen";
constexpr char kCaption[] = "Display Properties";

// The monitor picture's screen: the size of the system's miniature.
constexpr int kScreenWidth = 152;
constexpr int kScreenHeight = 112;
constexpr int kBezel = 14;
constexpr int kMonitorLeft = 96;
constexpr int kMonitorTop = 40;
constexpr int kClientWidth = 376;
constexpr int kClientHeight = 300;
constexpr int kButtonWidth = 84;
constexpr int kButtonHeight = 24;

// How long a closed miniature may take to end before the show starts all the same.
constexpr DWORD kPreviewEndMilliseconds = 10000;

enum ControlId : int { kSettings = 101, kPreview = 102, kPassword = 103 };

// A started process's handles, closed on every way out.
class StartedProcess {
 public:
  StartedProcess() = default;
  StartedProcess(const StartedProcess&) = delete;
  StartedProcess& operator=(const StartedProcess&) = delete;
  ~StartedProcess() { Release(); }

  bool Start(std::string commandLine) {
    Release();
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    return CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &FInfo) != 0;
  }
  HANDLE Process() const { return FInfo.hProcess; }
  bool Running() const { return FInfo.hProcess && WaitForSingleObject(FInfo.hProcess, 0) == WAIT_TIMEOUT; }
  void Release() {
    if (FInfo.hThread) CloseHandle(FInfo.hThread);
    if (FInfo.hProcess) CloseHandle(FInfo.hProcess);
    FInfo = {};
  }

 private:
  PROCESS_INFORMATION FInfo{};
};

// A loaded library, freed on every way out.
class Library {
 public:
  explicit Library(const char* name) : FModule(LoadLibraryA(name)) {}
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
  ~Library() {
    if (FModule) FreeLibrary(FModule);
  }
  HMODULE Module() const { return FModule; }

 private:
  HMODULE FModule;
};

struct Host {
  std::string Screensaver;  // the path as the setup program passed it
  HWND Window = nullptr;
  HWND Screen = nullptr;
  StartedProcess Preview;
};

Host host;

// The parameter text: the path, perhaps in double quotes, perhaps with blanks around it.
std::string PathFromParameter(const char* parameter) {
  std::string path = parameter ? parameter : "";
  const auto first = path.find_first_not_of(" \t");
  const auto last = path.find_last_not_of(" \t");
  path = first == std::string::npos ? std::string() : path.substr(first, last - first + 1);
  if (path.size() >= 2 && path.front() == '"' && path.back() == '"') path = path.substr(1, path.size() - 2);
  return path;
}

// The name shown for a screensaver: its file name without folder and extension.
std::string DisplayName(const std::string& path) {
  const auto slash = path.find_last_of("\\/:");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const auto dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

bool RecordChosenScreensaver(const std::string& path) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS)
    return false;
  const bool written = RegSetValueExA(key, "SCRNSAVE.EXE", 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                                      static_cast<DWORD>(path.size() + 1)) == ERROR_SUCCESS;
  RegCloseKey(key);
  return written;
}

bool PlatformIsNt() {
  OSVERSIONINFOA version{};
  version.dwOSVersionInfoSize = sizeof version;
  return !GetVersionExA(&version) || version.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

std::string HandleText(HWND window) {
  return std::to_string(static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(window)));
}

// Serves this window's messages until the process has ended or the time is up; the other
// program's windows may send ours messages meanwhile (a child window's parent is ours).
bool WaitServingMessages(HANDLE process, DWORD milliseconds) {
  const DWORD start = GetTickCount();
  for (;;) {
    const DWORD spent = GetTickCount() - start;
    if (milliseconds != INFINITE && spent >= milliseconds) return false;
    const DWORD left = milliseconds == INFINITE ? INFINITE : milliseconds - spent;
    if (MsgWaitForMultipleObjects(1, &process, FALSE, left, QS_ALLINPUT) == WAIT_OBJECT_0) return true;
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(message.wParam));
        return false;
      }
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
}

void StartPreview() { host.Preview.Start(Quoted(host.Screensaver) + " /p " + HandleText(host.Screen)); }

// Asks each window the miniature has made inside the screen to close, once; its screensaver then
// ends by itself. A miniature started a moment ago may not have made its window yet, so the
// screen is looked at again while it runs; one that will not end is ended, so that it never
// shares the unpacked files with the show.
void EndPreview() {
  std::vector<HWND> asked;
  const DWORD start = GetTickCount();
  while (host.Preview.Running() && GetTickCount() - start < kPreviewEndMilliseconds) {
    for (HWND child = GetWindow(host.Screen, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      if (std::find(asked.begin(), asked.end(), child) != asked.end()) continue;
      PostMessageA(child, WM_CLOSE, 0, 0);
      asked.push_back(child);
    }
    WaitServingMessages(host.Preview.Process(), 100);
  }
  if (host.Preview.Running()) TerminateProcess(host.Preview.Process(), 1);
  host.Preview.Release();
}

// Runs the screensaver with ARGUMENT and waits for it, the window disabled meanwhile.
void RunAndWait(const char* argument) {
  StartedProcess program;
  if (!program.Start(Quoted(host.Screensaver) + " " + argument)) {
    MessageBoxA(host.Window, ("Cannot start " + host.Screensaver + ".").c_str(), kCaption, MB_OK | MB_ICONERROR);
    return;
  }
  EnableWindow(host.Window, FALSE);
  WaitServingMessages(program.Process(), INFINITE);
  EnableWindow(host.Window, TRUE);
  SetForegroundWindow(host.Window);
}

void SettingsClick() { RunAndWait("/c"); }

void PreviewClick() {
  EndPreview();
  RunAndWait("/s");
  StartPreview();
}

void PasswordClick() {
  using SetPasswordProcedure = BOOL(WINAPI*)(HWND);
  Library component("password.cpl");
  const auto setPassword =
      component.Module()
          ? reinterpret_cast<SetPasswordProcedure>(
                reinterpret_cast<void*>(GetProcAddress(component.Module(), "SetScreenSavePassword")))
          : nullptr;
  if (!setPassword) {
    MessageBoxA(host.Window, "The password component password.cpl is missing.", kCaption, MB_OK | MB_ICONERROR);
    return;
  }
  setPassword(host.Window);
}

// The miniature goes before its screen does, so that it ends as when the user leaves the panel.
void CloseHost() {
  EndPreview();
  DestroyWindow(host.Window);
}

// The monitor around the screen: a dark bezel and a stand below it.
void PaintMonitor(HDC context) {
  const HBRUSH bezel = CreateSolidBrush(RGB(64, 64, 72));
  const RECT frame{kMonitorLeft, kMonitorTop, kMonitorLeft + kScreenWidth + 2 * kBezel,
                   kMonitorTop + kScreenHeight + 2 * kBezel};
  FillRect(context, &frame, bezel);
  const int middle = (frame.left + frame.right) / 2;
  const RECT neck{middle - 12, frame.bottom, middle + 12, frame.bottom + 12};
  const RECT foot{middle - 44, neck.bottom, middle + 44, neck.bottom + 8};
  FillRect(context, &neck, bezel);
  FillRect(context, &foot, bezel);
  DeleteObject(bezel);
}

LRESULT CALLBACK HostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      const HDC context = BeginPaint(window, &paint);
      PaintMonitor(context);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kSettings: SettingsClick(); return 0;
        case kPreview: PreviewClick(); return 0;
        case kPassword: PasswordClick(); return 0;
        case IDOK:
        case IDCANCEL: CloseHost(); return 0;
        default: break;
      }
      break;
    case WM_CLOSE:
      CloseHost();
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

bool RegisterClasses(HINSTANCE instance) {
  WNDCLASSA frame{};
  frame.lpfnWndProc = HostProcedure;
  frame.hInstance = instance;
  frame.hCursor = LoadCursor(nullptr, IDC_ARROW);
  frame.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  frame.lpszClassName = kHostClass;

  // The monitor's screen: black until the miniature covers it.
  WNDCLASSA screen{};
  screen.lpfnWndProc = DefWindowProcA;
  screen.hInstance = instance;
  screen.hCursor = LoadCursor(nullptr, IDC_ARROW);
  screen.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  screen.lpszClassName = kScreenClass;
  return RegisterClassA(&frame) != 0 && RegisterClassA(&screen) != 0;
}

HWND AddControl(const char* windowClass, const char* text, DWORD style, int left, int top, int width, int height,
                int id) {
  const HWND control = CreateWindowA(windowClass, text, WS_CHILD | WS_VISIBLE | style, left, top, width, height,
                                     host.Window, reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)),
                                     GetModuleHandleA(nullptr), nullptr);
  SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  return control;
}

bool CreateHostWindow(HINSTANCE instance) {
  RECT frame{0, 0, kClientWidth, kClientHeight};
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  AdjustWindowRect(&frame, style, FALSE);
  host.Window = CreateWindowA(kHostClass, kCaption, style, CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                              frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
  if (!host.Window) return false;
  host.Screen = CreateWindowA(kScreenClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, kMonitorLeft + kBezel,
                              kMonitorTop + kBezel, kScreenWidth, kScreenHeight, host.Window, nullptr, instance,
                              nullptr);
  if (!host.Screen) return false;

  const int row = kMonitorTop + kScreenHeight + 2 * kBezel + 36;
  const std::string name = "Screen saver:  " + DisplayName(host.Screensaver);
  AddControl("STATIC", name.c_str(), SS_LEFT, 16, 12, kClientWidth - 32, 18, -1);
  AddControl("BUTTON", "Se&ttings", WS_TABSTOP | BS_PUSHBUTTON, 16, row, kButtonWidth, kButtonHeight, kSettings);
  AddControl("BUTTON", "Pre&view", WS_TABSTOP | BS_PUSHBUTTON, 24 + kButtonWidth, row, kButtonWidth, kButtonHeight,
             kPreview);
  if (!PlatformIsNt())
    AddControl("BUTTON", "&Password...", WS_TABSTOP | BS_PUSHBUTTON, 32 + 2 * kButtonWidth, row, kButtonWidth,
               kButtonHeight, kPassword);
  const int bottom = kClientHeight - kButtonHeight - 12;
  AddControl("BUTTON", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, kClientWidth - 2 * kButtonWidth - 24, bottom,
             kButtonWidth, kButtonHeight, IDOK);
  AddControl("BUTTON", "Cancel", WS_TABSTOP | BS_PUSHBUTTON, kClientWidth - kButtonWidth - 16, bottom, kButtonWidth,
             kButtonHeight, IDCANCEL);
  return true;
}

}  // namespace

// The rundll32 entry: PARAMETER is the text after the entry's name, the screensaver's path.
extern "C" void CALLBACK InstallScreenSaver(HWND, HINSTANCE, LPSTR parameter, int) {
  host.Screensaver = PathFromParameter(parameter);
  if (host.Screensaver.empty()) {
    MessageBoxA(nullptr, "No screen saver was named.", kCaption, MB_OK | MB_ICONERROR);
    return;
  }
  if (!RecordChosenScreensaver(host.Screensaver)) {
    MessageBoxA(nullptr, "Cannot record the screen saver in the registry.", kCaption, MB_OK | MB_ICONERROR);
    return;
  }
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  if (!RegisterClasses(instance) || !CreateHostWindow(instance)) {
    MessageBoxA(nullptr, "Cannot create the Display Properties window.", kCaption, MB_OK | MB_ICONERROR);
    return;
  }
  ShowWindow(host.Window, SW_SHOWNORMAL);
  UpdateWindow(host.Window);
  StartPreview();

  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    if (IsDialogMessageA(host.Window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}
