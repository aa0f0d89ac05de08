/*
 * Carries calls made through OperatingSystem to the Win32 ANSI functions, converting handles,
 * strings and records on the way. The class declares no fields, so calls are linked only by what
 * the system keeps: a registry key or library opened here stays open until the caller closes or
 * frees it. Many failures come back as false, an empty string or the system's own code.
 */
#pragma once
// The operating-system seam on Windows: every call goes to the system.

#include "platform/operating_system.h"

namespace platform::win32 {

class Win32System : public OperatingSystem {
 public:
  // The buffer starts at 261 characters and doubles while the returned length fills it, since a
  // full buffer means a cut path.
  std::string GetModuleFileNameA() override;
  std::string GetCommandLineA() override;
  std::string GetSystemDirectoryA() override;
  bool IsWow64Process() override;
  std::string GetSystemWow64DirectoryA() override;
  std::string GetTempPathA() override;
  bool DeleteFileA(const std::string& path) override;
  bool FileExists(const std::string& path) override;

  std::intptr_t ShellExecuteA(WindowHandle owner, const std::string& verb, const std::string& file,
                              const std::string& parameters, const std::optional<std::string>& directory,
                              int showCommand) override;
  // Over a visible owner a thread hook centres the box: an owner spanning 100 to 500 and a box 200
  // wide give a left edge of 200.
  int MessageBoxA(WindowHandle owner, const std::string& text, const std::string& caption, unsigned style) override;

  std::vector<std::string> GetOpenFileNameA(WindowHandle owner, const FileDialogOptions& options) override;
  std::optional<std::string> GetSaveFileNameA(WindowHandle owner, const FileDialogOptions& options) override;
  std::optional<std::uint32_t> ChooseColorA(WindowHandle owner, std::uint32_t initial) override;
  std::optional<std::string> SHBrowseForFolderA(WindowHandle owner, const std::string& title) override;
  std::string SHGetFolderPathA(int folder) override;
  int ShowCursor(bool show) override;
  bool SystemParametersInfoA(unsigned action, unsigned parameter, unsigned* previous, unsigned winIni) override;
  int GetSystemMetrics(int index) override;
  bool EnumDisplaySettingsA(std::uint32_t modeNumber, DisplayMode& mode) override;
  long ChangeDisplaySettingsA(const DisplayMode& mode, unsigned flags) override;

  // A broadcast waits at most 5000 ms for each window; a message to a single window waits without
  // limit.
  std::intptr_t SendMessageA(WindowHandle window, unsigned message, std::uintptr_t wParam,
                             std::intptr_t lParam) override;
  // Hiding the application's own window also takes the taskbar buttons of its forms away.
  bool ShowWindow(WindowHandle window, int command) override;
  WindowHandle FindWindowA(const std::string& className, const std::string& title) override;
  bool SetForegroundWindow(WindowHandle window) override;
  bool IsWindow(WindowHandle window) override;
  std::int32_t GetWindowLongA(WindowHandle window, int index) override;
  std::int32_t SetWindowLongA(WindowHandle window, int index, std::int32_t value) override;

  // The caller must set info.Size first, as it tells the system which record to fill.
  bool GetVersionExA(OsVersionInfo& info) override;
  SystemTime GetSystemTime() override;
  bool GetSystemPowerStatus(PowerStatus& status) override;
  std::string GetDateFormatA(const CalendarDate& date) override;
  // White text is drawn on black and one colour byte per pixel becomes the coverage. At height 20
  // the bitmap is 7 pixels wider than the measured text.
  TextCoverage DrawUiText(const std::string& text, int pixelHeight) override;
  std::uint32_t timeBeginPeriod(std::uint32_t milliseconds) override;
  std::uint32_t timeEndPeriod(std::uint32_t milliseconds) override;

  LibraryHandle LoadLibraryA(const std::string& name) override;
  ProcAddress GetProcAddress(LibraryHandle library, const std::string& name) override;
  bool FreeLibrary(LibraryHandle library) override;

  long RegOpenKeyExA(RegistryKeyHandle root, const std::string& subKey, std::uint32_t access,
                     RegistryKeyHandle& key) override;
  // On failure data is left empty.
  long RegQueryValueExA(RegistryKeyHandle key, const std::string& name, std::uint32_t& type,
                        std::vector<std::uint8_t>& data) override;
  long RegCloseKey(RegistryKeyHandle key) override;
  // If enumeration yields nothing, the primary screen's size stands in, so the list is never
  // empty.
  std::vector<MonitorArea> DisplayMonitors() override;
  long RegCreateKeyExA(RegistryKeyHandle root, const std::string& subKey, std::uint32_t access,
                       RegistryKeyHandle& key) override;
  long RegSetValueExA(RegistryKeyHandle key, const std::string& name, std::uint32_t type,
                      const std::vector<std::uint8_t>& data) override;
};

}  // namespace platform::win32
