#include "platform/win32/win32_system.h"

#include <windows.h>
#include <shellapi.h>

#include <cstring>
#include <vector>

#include "platform/system_values.h"
#include "platform/win32/handles.h"
#include "platform/win32/system_function.h"

namespace platform::win32 {
namespace {

// A message box comes up centred over the window it belongs to, not where the system puts it:
// a hook on this thread moves it as it is activated, before it is seen.
thread_local HWND gCentreOver = nullptr;
thread_local HHOOK gCentreHook = nullptr;

LRESULT CALLBACK CentreMessageBox(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE && gCentreOver) {
    const HWND box = reinterpret_cast<HWND>(wParam);
    RECT owner{}, own{};
    if (::GetWindowRect(gCentreOver, &owner) && ::GetWindowRect(box, &own)) {
      const int left = owner.left + ((owner.right - owner.left) - (own.right - own.left)) / 2;
      const int top = owner.top + ((owner.bottom - owner.top) - (own.bottom - own.top)) / 2;
      ::SetWindowPos(box, nullptr, left > 0 ? left : 0, top > 0 ? top : 0, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    gCentreOver = nullptr;  // the box only, not the windows it may open
  }
  return ::CallNextHookEx(gCentreHook, code, wParam, lParam);
}

static_assert(message_box::kIconError == MB_ICONERROR && message_box::kTaskModal == MB_TASKMODAL &&
              message_box::kOk == MB_OK && message_box::kAnswerOk == IDOK && kShowNormal == SW_SHOWNORMAL);

// How long a broadcast waits for each window that answers at all.
constexpr UINT kBroadcastTimeoutMilliseconds = 5000;

bool IsApplicationWindowOfThisProcess(HWND window) {
  char className[32] = {};
  if (::GetClassNameA(window, className, sizeof className) == 0) return false;
  if (std::strcmp(className, window_class::kApplication) != 0) return false;
  DWORD process = 0;
  ::GetWindowThreadProcessId(window, &process);
  return process == ::GetCurrentProcessId();
}

BOOL CALLBACK DropTaskbarButton(HWND window, LPARAM applicationWindow) {
  if (::GetWindow(window, GW_OWNER) != reinterpret_cast<HWND>(applicationWindow)) return TRUE;
  const LONG extendedStyle = ::GetWindowLongA(window, GWL_EXSTYLE);
  if ((extendedStyle & WS_EX_APPWINDOW) == 0) return TRUE;
  ::SetWindowLongA(window, GWL_EXSTYLE, extendedStyle & ~WS_EX_APPWINDOW);
  // The taskbar reads the style when a window is shown: a visible window is shown afresh.
  if (::IsWindowVisible(window)) {
    ::ShowWindow(window, SW_HIDE);
    ::ShowWindow(window, SW_SHOW);
  }
  return TRUE;
}

// The forms of this backend carry their own taskbar buttons (WS_EX_APPWINDOW) while the
// application's window stays hidden. A program hides the application's window to have no
// taskbar button, so here the forms it owns give theirs up.
void DropTaskbarButtonsOfForms(HWND applicationWindow) {
  const DWORD thread = ::GetWindowThreadProcessId(applicationWindow, nullptr);
  ::EnumThreadWindows(thread, DropTaskbarButton, reinterpret_cast<LPARAM>(applicationWindow));
}

}  // namespace

std::string Win32System::GetModuleFileNameA() {
  // The system cuts the path to the buffer without saying so, except by filling it.
  std::vector<char> buffer(MAX_PATH + 1);
  for (;;) {
    const DWORD length = ::GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length < buffer.size()) return std::string(buffer.data(), length);
    buffer.resize(buffer.size() * 2);
  }
}

std::string Win32System::GetCommandLineA() { return ::GetCommandLineA(); }

std::string Win32System::GetSystemDirectoryA() {
  char buffer[MAX_PATH + 1] = {};
  const UINT length = ::GetSystemDirectoryA(buffer, MAX_PATH);
  // 0 is a failure; a length beyond the buffer is the size the path would need.
  if (length == 0 || length >= MAX_PATH) return {};
  return std::string(buffer, length);
}

// This call and the next are looked up when asked: a system without them has no 32-bit layer
// either, and the programs still start there.
bool Win32System::IsWow64Process() {
  const auto call = SystemFunction<BOOL WINAPI(HANDLE, PBOOL)>("kernel32.dll", "IsWow64Process");
  BOOL wow64 = FALSE;
  return call && call(::GetCurrentProcess(), &wow64) && wow64;
}

std::string Win32System::GetSystemWow64DirectoryA() {
  const auto call = SystemFunction<UINT WINAPI(LPSTR, UINT)>("kernel32.dll", "GetSystemWow64DirectoryA");
  if (!call) return {};
  char buffer[MAX_PATH + 1] = {};
  const UINT length = call(buffer, MAX_PATH);
  // 0 is a failure (32-bit Windows); a length beyond the buffer is the size the path would need.
  if (length == 0 || length >= MAX_PATH) return {};
  return std::string(buffer, length);
}

std::string Win32System::GetTempPathA() {
  // A buffer of 261 characters of which the system is told 260: the terminator always fits.
  char buffer[MAX_PATH + 1] = {};
  const DWORD length = ::GetTempPathA(MAX_PATH, buffer);
  // 0 is a failure; a length beyond the buffer is the size the path would need.
  if (length == 0 || length > MAX_PATH) return {};
  return std::string(buffer, length);
}

bool Win32System::DeleteFileA(const std::string& path) { return ::DeleteFileA(path.c_str()) != 0; }

bool Win32System::FileExists(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::intptr_t Win32System::ShellExecuteA(WindowHandle owner, const std::string& verb, const std::string& file,
                                         const std::string& parameters, const std::optional<std::string>& directory,
                                         int showCommand) {
  // An empty verb is no verb: the file's default action.
  const HINSTANCE result =
      ::ShellExecuteA(ToHwnd(owner), verb.empty() ? nullptr : verb.c_str(), file.c_str(),
                      parameters.empty() ? nullptr : parameters.c_str(), directory ? directory->c_str() : nullptr,
                      showCommand);
  return reinterpret_cast<std::intptr_t>(result);
}

int Win32System::MessageBoxA(WindowHandle owner, const std::string& text, const std::string& caption,
                             unsigned style) {
  const HWND window = ToHwnd(owner);
  if (!window || !::IsWindowVisible(window)) return ::MessageBoxA(window, text.c_str(), caption.c_str(), style);
  gCentreOver = window;
  gCentreHook = ::SetWindowsHookExA(WH_CBT, CentreMessageBox, nullptr, ::GetCurrentThreadId());
  const int answer = ::MessageBoxA(window, text.c_str(), caption.c_str(), style);
  if (gCentreHook) ::UnhookWindowsHookEx(gCentreHook);
  gCentreHook = nullptr;
  gCentreOver = nullptr;
  return answer;
}

int Win32System::ShowCursor(bool show) { return ::ShowCursor(show ? TRUE : FALSE); }

bool Win32System::SystemParametersInfoA(unsigned action, unsigned parameter, unsigned* previous, unsigned winIni) {
  return ::SystemParametersInfoA(action, parameter, previous, winIni) != 0;
}

int Win32System::GetSystemMetrics(int index) { return ::GetSystemMetrics(index); }

bool Win32System::EnumDisplaySettingsA(std::uint32_t modeNumber, DisplayMode& mode) {
  DEVMODEA system{};
  system.dmSize = sizeof system;
  if (!::EnumDisplaySettingsA(nullptr, modeNumber, &system)) return false;
  mode.BitsPerPel = system.dmBitsPerPel;
  mode.PelsWidth = system.dmPelsWidth;
  mode.PelsHeight = system.dmPelsHeight;
  mode.DisplayFrequency = system.dmDisplayFrequency;
  mode.Fields = system.dmFields;
  return true;
}

long Win32System::ChangeDisplaySettingsA(const DisplayMode& mode, unsigned flags) {
  DEVMODEA system{};
  system.dmSize = sizeof system;
  system.dmFields = mode.Fields;
  system.dmBitsPerPel = mode.BitsPerPel;
  system.dmPelsWidth = mode.PelsWidth;
  system.dmPelsHeight = mode.PelsHeight;
  system.dmDisplayFrequency = mode.DisplayFrequency;
  return ::ChangeDisplaySettingsA(&system, flags);
}

std::intptr_t Win32System::SendMessageA(WindowHandle window, unsigned message, std::uintptr_t wParam,
                                        std::intptr_t lParam) {
  if (window == kBroadcastWindow) {
    // A broadcast waits for every top-level window of the desktop. A window whose program has
    // stopped answering is skipped, and a slow one is not waited for without end, so that no
    // other program can hold up the caller (the show's close sends one).
    DWORD_PTR answer = 0;
    ::SendMessageTimeoutA(HWND_BROADCAST, message, wParam, lParam, SMTO_ABORTIFHUNG | SMTO_NORMAL,
                          kBroadcastTimeoutMilliseconds, &answer);
    return static_cast<std::intptr_t>(answer);
  }
  return ::SendMessageA(ToHwnd(window), message, wParam, lParam);
}

bool Win32System::ShowWindow(WindowHandle window, int command) {
  const HWND target = ToHwnd(window);
  const bool wasVisible = ::ShowWindow(target, command) != 0;
  if (command == SW_HIDE && IsApplicationWindowOfThisProcess(target)) DropTaskbarButtonsOfForms(target);
  return wasVisible;
}

WindowHandle Win32System::FindWindowA(const std::string& className, const std::string& title) {
  return FromHwnd(::FindWindowA(className.c_str(), title.c_str()));
}

bool Win32System::SetForegroundWindow(WindowHandle window) { return ::SetForegroundWindow(ToHwnd(window)) != 0; }

bool Win32System::IsWindow(WindowHandle window) { return window != 0 && ::IsWindow(ToHwnd(window)) != 0; }

std::int32_t Win32System::GetWindowLongA(WindowHandle window, int index) {
  return ::GetWindowLongA(ToHwnd(window), index);
}

std::int32_t Win32System::SetWindowLongA(WindowHandle window, int index, std::int32_t value) {
  return ::SetWindowLongA(ToHwnd(window), index, value);
}

bool Win32System::GetVersionExA(OsVersionInfo& info) {
  // Room for the longer record too; a size the system knows no record of is refused by it.
  OSVERSIONINFOEXA system{};
  if (info.Size > sizeof system) return false;
  system.dwOSVersionInfoSize = info.Size;
  if (!::GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&system))) return false;
  info.MajorVersion = system.dwMajorVersion;
  info.MinorVersion = system.dwMinorVersion;
  info.BuildNumber = system.dwBuildNumber;
  info.PlatformId = system.dwPlatformId;
  return true;
}

SystemTime Win32System::GetSystemTime() {
  SYSTEMTIME system{};
  ::GetSystemTime(&system);
  return {system.wHour, system.wMinute, system.wSecond, system.wMilliseconds};
}

bool Win32System::GetSystemPowerStatus(PowerStatus& status) {
  SYSTEM_POWER_STATUS system{};
  if (!::GetSystemPowerStatus(&system)) return false;
  status.ACLineStatus = system.ACLineStatus;
  return true;
}

std::string Win32System::GetDateFormatA(const CalendarDate& date) {
  SYSTEMTIME day{};
  day.wYear = date.Year;
  day.wMonth = date.Month;
  day.wDay = date.Day;
  char text[256] = {};
  if (::GetDateFormatA(LOCALE_USER_DEFAULT, DATE_LONGDATE, &day, nullptr, text, sizeof text) == 0) return "";
  return text;
}

TextCoverage Win32System::DrawUiText(const std::string& text, int pixelHeight) {
  TextCoverage coverage;
  if (text.empty() || pixelHeight <= 0) return coverage;
  // The message font the user chose; the structure's last member is missing before Vista.
  NONCLIENTMETRICSA metrics{};
  metrics.cbSize = sizeof metrics;
  if (!::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0)) {
    metrics.cbSize = sizeof metrics - sizeof metrics.iPaddedBorderWidth;
    if (!::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0)) {
      std::strcpy(metrics.lfMessageFont.lfFaceName, "Tahoma");
    }
  }
  LOGFONTA font = metrics.lfMessageFont;
  font.lfHeight = -pixelHeight;
  font.lfWidth = 0;
  font.lfWeight = FW_SEMIBOLD;
  font.lfQuality = ANTIALIASED_QUALITY;  // grey smoothing: the coverage is one channel
  HDC dc = ::CreateCompatibleDC(nullptr);
  if (!dc) return coverage;
  HFONT handle = ::CreateFontIndirectA(&font);
  HGDIOBJ previousFont = ::SelectObject(dc, handle);
  SIZE size{};
  const int length = static_cast<int>(text.size());
  ::GetTextExtentPoint32A(dc, text.c_str(), length, &size);
  if (size.cx > 0 && size.cy > 0) {
    // A margin for the overhang of italic or wide last characters.
    const int width = size.cx + pixelHeight / 4 + 2, height = size.cy;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap && bits) {
      HGDIOBJ previousBitmap = ::SelectObject(dc, bitmap);
      ::SetBkMode(dc, OPAQUE);
      ::SetBkColor(dc, RGB(0, 0, 0));
      ::SetTextColor(dc, RGB(255, 255, 255));
      RECT all{0, 0, width, height};
      ::ExtTextOutA(dc, 1, 0, ETO_OPAQUE, &all, text.c_str(), static_cast<UINT>(length), nullptr);
      ::GdiFlush();
      coverage.Width = width;
      coverage.Height = height;
      coverage.Alpha.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
      const auto* pixels = static_cast<const std::uint8_t*>(bits);
      for (std::size_t i = 0; i < coverage.Alpha.size(); ++i) coverage.Alpha[i] = pixels[4 * i + 1];
      ::SelectObject(dc, previousBitmap);
    }
    if (bitmap) ::DeleteObject(bitmap);
  }
  ::SelectObject(dc, previousFont);
  ::DeleteObject(handle);
  ::DeleteDC(dc);
  return coverage;
}

// The multimedia timers' library is looked up when first asked for, so that only the programs
// that show motion load it; a system without it keeps its coarse timers.
constexpr char kTimerLibrary[] = "winmm.dll";
constexpr std::uint32_t kTimerCannotDo = 97;  // TIMERR_NOCANDO

std::uint32_t Win32System::timeBeginPeriod(std::uint32_t milliseconds) {
  static const auto call = SystemFunction<UINT WINAPI(UINT)>(kTimerLibrary, "timeBeginPeriod");
  return call ? call(milliseconds) : kTimerCannotDo;
}

std::uint32_t Win32System::timeEndPeriod(std::uint32_t milliseconds) {
  static const auto call = SystemFunction<UINT WINAPI(UINT)>(kTimerLibrary, "timeEndPeriod");
  return call ? call(milliseconds) : kTimerCannotDo;
}

LibraryHandle Win32System::LoadLibraryA(const std::string& name) {
  return reinterpret_cast<LibraryHandle>(::LoadLibraryA(name.c_str()));
}

ProcAddress Win32System::GetProcAddress(LibraryHandle library, const std::string& name) {
  // The caller casts the address to the function's own type.
  return reinterpret_cast<ProcAddress>(::GetProcAddress(reinterpret_cast<HMODULE>(library), name.c_str()));
}

bool Win32System::FreeLibrary(LibraryHandle library) {
  return ::FreeLibrary(reinterpret_cast<HMODULE>(library)) != 0;
}

long Win32System::RegOpenKeyExA(RegistryKeyHandle root, const std::string& subKey, std::uint32_t access,
                                RegistryKeyHandle& key) {
  HKEY opened = nullptr;
  const LONG result = ::RegOpenKeyExA(ToHkey(root), subKey.c_str(), 0, access, &opened);
  key = result == ERROR_SUCCESS ? FromHkey(opened) : 0;
  return result;
}

long Win32System::RegQueryValueExA(RegistryKeyHandle key, const std::string& name, std::uint32_t& type,
                                   std::vector<std::uint8_t>& data) {
  DWORD valueType = 0;
  DWORD size = 0;
  LONG result = ::RegQueryValueExA(ToHkey(key), name.c_str(), nullptr, &valueType, nullptr, &size);
  // The value may grow between asking for its size and reading it: ask again then.
  while (result == ERROR_SUCCESS || result == ERROR_MORE_DATA) {
    data.resize(size);
    result = ::RegQueryValueExA(ToHkey(key), name.c_str(), nullptr, &valueType, data.data(), &size);
    if (result == ERROR_SUCCESS) {
      data.resize(size);
      break;
    }
  }
  if (result != ERROR_SUCCESS) data.clear();
  type = valueType;
  return result;
}

long Win32System::RegCloseKey(RegistryKeyHandle key) { return ::RegCloseKey(ToHkey(key)); }

namespace {

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!::GetMonitorInfoA(monitor, &info)) return TRUE;
  reinterpret_cast<std::vector<MonitorArea>*>(list)->push_back(
      {info.rcMonitor.left, info.rcMonitor.top, info.rcMonitor.right, info.rcMonitor.bottom,
       (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
  return TRUE;
}

}  // namespace

// The program declares itself aware of each monitor's scale (its manifest), so the system
// reports every monitor in physical pixels.
std::vector<MonitorArea> Win32System::DisplayMonitors() {
  std::vector<MonitorArea> monitors;
  ::EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
  if (monitors.empty()) {
    monitors.push_back({0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN), true});
  }
  return monitors;
}

long Win32System::RegCreateKeyExA(RegistryKeyHandle root, const std::string& subKey, std::uint32_t access,
                                  RegistryKeyHandle& key) {
  HKEY opened = nullptr;
  const LONG result = ::RegCreateKeyExA(ToHkey(root), subKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access,
                                        nullptr, &opened, nullptr);
  key = result == ERROR_SUCCESS ? FromHkey(opened) : 0;
  return result;
}

long Win32System::RegSetValueExA(RegistryKeyHandle key, const std::string& name, std::uint32_t type,
                                 const std::vector<std::uint8_t>& data) {
  return ::RegSetValueExA(ToHkey(key), name.c_str(), 0, type, data.data(), static_cast<DWORD>(data.size()));
}

}  // namespace platform::win32
