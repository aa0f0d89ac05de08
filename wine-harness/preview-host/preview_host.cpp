// A stand-in for the display settings' preview: a small window with a screen-sized area inside,
// in which a screensaver runs its preview. It starts the screensaver with "/p" and the area's
// window handle, as the system's display settings do, and ends when its window is closed; the
// screensaver is expected to notice that its host has gone and end too.
//
// When its window is closed it prints, on standard output, the windows the preview area then
// holds, one a line, so that a test can see what the screensaver made there even where the
// screen does not show it (Wine does not draw another process's child windows):
//   window DEPTH CLASS "CAPTION" visible|hidden WIDTHxHEIGHT own|other
//
// Usage: PreviewHost.exe SCREENSAVER [WIDTH HEIGHT]
//   WIDTH x HEIGHT: the preview area in pixels (default 152 x 112, the system's miniature screen)
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "wine-harness/window-tree/window_listing.h"

namespace {

constexpr char kHostClass[] = "PreviewHostWindow";
constexpr char kScreenClass[] = "PreviewHostScreen";
constexpr int kMargin = 16;

HWND previewArea = nullptr;

struct Options {
  std::string Screensaver;
  int Width = 152;
  int Height = 112;
};

// The process handles of the started screensaver, closed on every way out.
class StartedProcess {
 public:
  StartedProcess() = default;
  StartedProcess(const StartedProcess&) = delete;
  StartedProcess& operator=(const StartedProcess&) = delete;
  ~StartedProcess() {
    if (FInfo.hThread) CloseHandle(FInfo.hThread);
    if (FInfo.hProcess) CloseHandle(FInfo.hProcess);
  }
  bool Start(std::string commandLine) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    return CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &FInfo) != 0;
  }

 private:
  PROCESS_INFORMATION FInfo{};
};

bool ParseOptions(int count, char** arguments, Options& options) {
  if (count != 2 && count != 4) return false;
  options.Screensaver = arguments[1];
  if (count == 4) {
    options.Width = std::atoi(arguments[2]);
    options.Height = std::atoi(arguments[3]);
  }
  return options.Width > 0 && options.Height > 0;
}

LRESULT CALLBACK HostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      if (previewArea) window_listing::PrintWindowsInside(previewArea, 1, window_listing::OwnerColumn::OwnOrOther);
      std::fflush(stdout);
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

bool RegisterClasses(HINSTANCE instance) {
  WNDCLASSA host{};
  host.lpfnWndProc = HostProcedure;
  host.hInstance = instance;
  host.hCursor = LoadCursor(nullptr, IDC_ARROW);
  host.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  host.lpszClassName = kHostClass;

  // The screen area: dark grey until the preview covers it, so a picture shows whether it did.
  WNDCLASSA screen{};
  screen.lpfnWndProc = DefWindowProcA;
  screen.hInstance = instance;
  screen.hCursor = LoadCursor(nullptr, IDC_ARROW);
  screen.hbrBackground = static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH));
  screen.lpszClassName = kScreenClass;
  return RegisterClassA(&host) != 0 && RegisterClassA(&screen) != 0;
}

int Fail(const std::string& message) {
  MessageBoxA(nullptr, message.c_str(), "Preview host", MB_OK | MB_ICONERROR);
  return 1;
}

}  // namespace

int main(int count, char** arguments) {
  Options options;
  if (!ParseOptions(count, arguments, options)) return Fail("Usage: PreviewHost.exe SCREENSAVER [WIDTH HEIGHT]");
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  if (!RegisterClasses(instance)) return Fail("Cannot register the window classes.");

  RECT frame{0, 0, options.Width + 2 * kMargin, options.Height + 2 * kMargin};
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
  AdjustWindowRect(&frame, style, FALSE);
  const HWND host = CreateWindowA(kHostClass, "Preview host", style, CW_USEDEFAULT, CW_USEDEFAULT,
                                  frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance,
                                  nullptr);
  if (!host) return Fail("Cannot create the host window.");
  const HWND screen = CreateWindowA(kScreenClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, kMargin, kMargin,
                                    options.Width, options.Height, host, nullptr, instance, nullptr);
  if (!screen) return Fail("Cannot create the preview area.");
  previewArea = screen;
  ShowWindow(host, SW_SHOWNORMAL);
  UpdateWindow(host);

  const auto handle = static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(screen));
  StartedProcess screensaver;
  if (!screensaver.Start("\"" + options.Screensaver + "\" /p " + std::to_string(handle)))
    return Fail("Cannot start " + options.Screensaver + ".");

  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return 0;
}
