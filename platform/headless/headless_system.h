#pragma once
// The operating-system seam for tests: every call is recorded, every answer scripted. Files are
// the exception: FileExists asks the real file system, and DeleteFileA deletes a real file
// when there is one, so that code which writes real files into a scratch folder can be tested.
//
// The window calls act on the windows of a WindowSystem (the headless desktop plays it); a
// system without one knows no window.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/operating_system.h"

namespace platform::headless {

struct ShellExecuteCall {
  WindowHandle Owner = 0;
  std::string Verb;
  std::string File;
  std::string Parameters;
  std::optional<std::string> Directory;
  int ShowCommand = 0;
  friend bool operator==(const ShellExecuteCall&, const ShellExecuteCall&) = default;
};

struct MessageBoxCall {
  WindowHandle Owner = 0;
  std::string Text;
  std::string Caption;
  unsigned Style = 0;
};

// A common dialog the code showed: which, and what with.
struct DialogCall {
  enum class Kind { Open, Save, Color, Folder } Which = Kind::Open;
  FileDialogOptions Options;  // the open and save dialogs
  std::uint32_t InitialColor = 0;
  std::string Title;  // the folder browser
};

// The user's answer to a common dialog; a dialog left without one is cancelled.
struct DialogAnswer {
  std::vector<std::string> Files;  // open: the files; save, folder: the first
  std::optional<std::uint32_t> Color;
};

struct SystemParametersCall {
  unsigned Action = 0;
  unsigned Parameter = 0;
  unsigned WinIni = 0;
  friend bool operator==(const SystemParametersCall&, const SystemParametersCall&) = default;
};

struct ChangeDisplayCall {
  DisplayMode Mode;
  unsigned Flags = 0;
  friend bool operator==(const ChangeDisplayCall&, const ChangeDisplayCall&) = default;
};

struct SendMessageCall {
  WindowHandle Window = 0;
  unsigned Message = 0;
  std::uintptr_t WParam = 0;
  std::intptr_t LParam = 0;
  friend bool operator==(const SendMessageCall&, const SendMessageCall&) = default;
};

struct ShowWindowCall {
  WindowHandle Window = 0;
  int Command = 0;
  friend bool operator==(const ShowWindowCall&, const ShowWindowCall&) = default;
};

struct FindWindowCall {
  std::string ClassName;
  std::string Title;
  friend bool operator==(const FindWindowCall&, const FindWindowCall&) = default;
};

struct RegistryOpenCall {
  RegistryKeyHandle Root = 0;
  std::string SubKey;
  std::uint32_t Access = 0;
  friend bool operator==(const RegistryOpenCall&, const RegistryOpenCall&) = default;
};

// A value of the scripted registry. A value that cannot be read answers QueryResult.
struct RegistryValue {
  std::uint32_t Type = 0;
  std::vector<std::uint8_t> Data;
  long QueryResult = 0;
};

// The exports of a fake library, by name.
using LibraryExports = std::map<std::string, ProcAddress>;

// The windows the window calls of the seam act on.
class WindowSystem {
 public:
  virtual ~WindowSystem() = default;
  virtual bool WindowExists(WindowHandle window) const = 0;
  // A top-level window of that class and title; an empty text matches any. 0 when none.
  virtual WindowHandle FindTopLevelWindow(const std::string& className, const std::string& title) const = 0;
  // Shows or hides the window; answers whether it was visible before.
  virtual bool ShowWindowBy(WindowHandle window, int command) = 0;
  // The window's style or extended style (window_long::); 0 for any other index.
  virtual std::int32_t WindowLong(WindowHandle window, int index) const = 0;
  virtual void SetWindowLong(WindowHandle window, int index, std::int32_t value) = 0;
  // The primary display took a new size.
  virtual void DisplayResized() {}
};

class HeadlessSystem : public OperatingSystem {
 public:
  HeadlessSystem();

  // Scripted answers.
  void SetModuleFileName(const std::string& path) { FModuleFileName = path; }
  // Without one, the command line is the program's path in quotes.
  void SetCommandLine(const std::string& commandLine) { FCommandLine = commandLine; }
  // An empty text stands for a system that reports no system directory.
  void SetSystemDirectory(const std::string& path) { FSystemDirectory = path; }
  // A 32-bit program under 64-bit Windows' 32-bit layer, and the 32-bit system folder there (by
  // default a program on 32-bit Windows, which has no such folder).
  void SetWow64(bool wow64, const std::string& wow64Directory) {
    FWow64 = wow64;
    FWow64Directory = wow64Directory;
  }
  // An empty text stands for a system that reports no temporary folder. A test that lets the
  // code write real files points it at a scratch folder (ending in the path separator).
  void SetTempPath(const std::string& path) { FTempPath = path; }
  // Runs when a message box would be shown, and answers for the user; without one the
  // user presses OK.
  void SetMessageBoxAnswer(std::function<int(const MessageBoxCall&)> answer) { FMessageBoxAnswer = std::move(answer); }
  // Runs when a common dialog would be shown, and answers for the user; without one every
  // dialog is cancelled.
  void SetDialogAnswer(std::function<DialogAnswer(const DialogCall&)> answer) { FDialogAnswer = std::move(answer); }
  void SetDocumentsFolder(const std::string& path) { FDocumentsFolder = path; }
  // The display's mode now (1024 x 768, 32 bits, 60 Hz unless scripted); GetSystemMetrics
  // reports its size.
  void SetDisplayMode(const DisplayMode& mode) { FDisplayMode = mode; }
  // The monitors DisplayMonitors reports; without them one primary monitor of the display's
  // size. The primary monitor's size is the display mode's (SetMonitors sets it), so that a
  // change of resolution changes it. A display change the test makes is told to the windows
  // by HeadlessDesktop::ChangeMonitors.
  void SetMonitors(const std::vector<MonitorArea>& monitors);
  const DisplayMode& CurrentDisplayMode() const { return FDisplayMode; }
  // What ChangeDisplaySettingsA answers; a result other than 0 leaves the display as it is.
  void SetChangeDisplayResult(long result) { FChangeDisplayResult = result; }
  // The version GetVersionExA reports (the NT platform unless scripted).
  void SetVersion(const OsVersionInfo& version) { FVersion = version; }
  void SetPlatformId(std::uint32_t platformId) { FVersion.PlatformId = platformId; }
  void SetSystemTime(const SystemTime& time) { FSystemTime = time; }
  // What GetSystemPowerStatus reports (on the mains unless scripted).
  void SetPowerStatus(const PowerStatus& status) { FPowerStatus = status; }
  // The timer periods asked for with timeBeginPeriod and not yet ended, in the order asked.
  const std::vector<std::uint32_t>& TimerPeriods() const { return FTimerPeriods; }
  // A library LoadLibraryA can load, by name (compared without regard to case).
  void AddLibrary(const std::string& name, LibraryExports exports);
  // A key of the registry, below a root key (the path compared without regard to case);
  // setting a value makes its key.
  void AddRegistryKey(RegistryKeyHandle root, const std::string& path);
  void SetRegistryValue(RegistryKeyHandle root, const std::string& path, const std::string& name,
                        RegistryValue value);
  void SetRegistryDword(RegistryKeyHandle root, const std::string& path, const std::string& name,
                        std::uint32_t value);
  // What RegSetValueExA answers from now on; a result other than success writes nothing.
  void SetRegistryWriteResult(long result) { FRegistryWriteResult = result; }
  // A value of the scripted registry, as the code wrote it; nullptr when there is none.
  const RegistryValue* RegistryValueAt(RegistryKeyHandle root, const std::string& path, const std::string& name) const;
  // The windows the window calls act on; the desktop sets itself.
  void SetWindowSystem(WindowSystem* windows) { FWindows = windows; }

  // The calls made so far, in order.
  const std::vector<std::string>& DeletedFiles() const { return FDeletedFiles; }
  const std::vector<ShellExecuteCall>& ShellExecutes() const { return FShellExecutes; }
  const std::vector<MessageBoxCall>& MessageBoxes() const { return FMessageBoxes; }
  const std::vector<DialogCall>& Dialogs() const { return FDialogs; }
  // Each ShowCursor call's argument.
  const std::vector<bool>& ShowCursorCalls() const { return FShowCursorCalls; }
  // The cursor's display count: 0 at the start, shown while 0 or more.
  int CursorCount() const { return FCursorCount; }
  const std::vector<SystemParametersCall>& SystemParametersCalls() const { return FSystemParametersCalls; }
  // The screensaver-running state that kSetScreenSaverRunning sets.
  bool ScreenSaverRunning() const { return FScreenSaverRunning; }
  const std::vector<std::uint32_t>& EnumDisplayCalls() const { return FEnumDisplayCalls; }
  const std::vector<ChangeDisplayCall>& ChangeDisplayCalls() const { return FChangeDisplayCalls; }
  const std::vector<SendMessageCall>& SentMessages() const { return FSentMessages; }
  const std::vector<ShowWindowCall>& ShowWindowCalls() const { return FShowWindowCalls; }
  const std::vector<WindowHandle>& ForegroundCalls() const { return FForegroundCalls; }
  const std::vector<FindWindowCall>& FindWindowCalls() const { return FFindWindowCalls; }
  int VersionCalls() const { return FVersionCalls; }
  int SystemTimeCalls() const { return FSystemTimeCalls; }
  // Every LoadLibraryA name, loaded or not, and every FreeLibrary handle.
  const std::vector<std::string>& LibraryLoads() const { return FLibraryLoads; }
  const std::vector<LibraryHandle>& LibraryFrees() const { return FLibraryFrees; }
  // Loads not yet freed.
  int LoadedLibraryCount() const;
  const std::vector<RegistryOpenCall>& RegistryOpens() const { return FRegistryOpens; }
  // Keys opened and not yet closed.
  int OpenRegistryKeyCount() const { return static_cast<int>(FOpenKeys.size()); }

  std::string GetModuleFileNameA() override { return FModuleFileName; }
  std::string GetCommandLineA() override;
  std::string GetSystemDirectoryA() override { return FSystemDirectory; }
  bool IsWow64Process() override { return FWow64; }
  std::string GetSystemWow64DirectoryA() override { return FWow64Directory; }
  std::string GetTempPathA() override { return FTempPath; }
  bool DeleteFileA(const std::string& path) override;
  bool FileExists(const std::string& path) override;
  std::intptr_t ShellExecuteA(WindowHandle owner, const std::string& verb, const std::string& file,
                              const std::string& parameters, const std::optional<std::string>& directory,
                              int showCommand) override;
  int MessageBoxA(WindowHandle owner, const std::string& text, const std::string& caption, unsigned style) override;

  std::vector<std::string> GetOpenFileNameA(WindowHandle owner, const FileDialogOptions& options) override;
  std::optional<std::string> GetSaveFileNameA(WindowHandle owner, const FileDialogOptions& options) override;
  std::optional<std::uint32_t> ChooseColorA(WindowHandle owner, std::uint32_t initial) override;
  std::optional<std::string> SHBrowseForFolderA(WindowHandle owner, const std::string& title) override;
  std::string SHGetFolderPathA(int folder) override;

  int ShowCursor(bool show) override;
  bool SystemParametersInfoA(unsigned action, unsigned parameter, unsigned* previous, unsigned winIni) override;
  int GetSystemMetrics(int index) override;
  std::vector<MonitorArea> DisplayMonitors() override;
  bool EnumDisplaySettingsA(std::uint32_t modeNumber, DisplayMode& mode) override;
  long ChangeDisplaySettingsA(const DisplayMode& mode, unsigned flags) override;

  std::intptr_t SendMessageA(WindowHandle window, unsigned message, std::uintptr_t wParam,
                             std::intptr_t lParam) override;
  bool ShowWindow(WindowHandle window, int command) override;
  WindowHandle FindWindowA(const std::string& className, const std::string& title) override;
  bool SetForegroundWindow(WindowHandle window) override;
  bool IsWindow(WindowHandle window) override;
  std::int32_t GetWindowLongA(WindowHandle window, int index) override;
  std::int32_t SetWindowLongA(WindowHandle window, int index, std::int32_t value) override;

  bool GetVersionExA(OsVersionInfo& info) override;
  SystemTime GetSystemTime() override;
  bool GetSystemPowerStatus(PowerStatus& status) override {
    status = FPowerStatus;
    return true;
  }
  // "14 July 2023", or as SetLongDateFormat says.
  std::string GetDateFormatA(const CalendarDate& date) override;
  void SetLongDateFormat(std::function<std::string(const CalendarDate&)> format) { FLongDate = std::move(format); }
  // Each character but the space a solid block half as wide as it is high, with a pixel free on
  // either side; the space a third of the height wide.
  TextCoverage DrawUiText(const std::string& text, int pixelHeight) override;
  std::uint32_t timeBeginPeriod(std::uint32_t milliseconds) override;
  std::uint32_t timeEndPeriod(std::uint32_t milliseconds) override;

  LibraryHandle LoadLibraryA(const std::string& name) override;
  ProcAddress GetProcAddress(LibraryHandle library, const std::string& name) override;
  bool FreeLibrary(LibraryHandle library) override;

  long RegOpenKeyExA(RegistryKeyHandle root, const std::string& subKey, std::uint32_t access,
                     RegistryKeyHandle& key) override;
  long RegQueryValueExA(RegistryKeyHandle key, const std::string& name, std::uint32_t& type,
                        std::vector<std::uint8_t>& data) override;
  long RegCloseKey(RegistryKeyHandle key) override;
  long RegCreateKeyExA(RegistryKeyHandle root, const std::string& subKey, std::uint32_t access,
                       RegistryKeyHandle& key) override;
  long RegSetValueExA(RegistryKeyHandle key, const std::string& name, std::uint32_t type,
                      const std::vector<std::uint8_t>& data) override;

 private:
  struct FakeLibrary {
    std::string Name;
    LibraryExports Exports;
    int References = 0;
  };
  using RegistryKeyName = std::pair<RegistryKeyHandle, std::string>;  // root, lower-case path

  FakeLibrary* LibraryOf(LibraryHandle handle);

  std::string FModuleFileName = "C:\\Program Files\\Program.exe";
  std::optional<std::string> FCommandLine;
  std::string FSystemDirectory = "C:\\WINDOWS\\system32";
  bool FWow64 = false;
  std::string FWow64Directory;
  std::string FTempPath = "C:\\WINDOWS\\TEMP\\";
  std::function<int(const MessageBoxCall&)> FMessageBoxAnswer;
  std::function<DialogAnswer(const DialogCall&)> FDialogAnswer;
  std::string FDocumentsFolder = "C:\\Users\\User\\Documents";
  std::vector<DialogCall> FDialogs;
  DisplayMode FDisplayMode;
  long FChangeDisplayResult = 0;
  OsVersionInfo FVersion;
  std::function<std::string(const CalendarDate&)> FLongDate;
  SystemTime FSystemTime;
  PowerStatus FPowerStatus{power_line::kOnline};
  std::vector<std::uint32_t> FTimerPeriods;
  WindowSystem* FWindows = nullptr;

  std::vector<std::string> FDeletedFiles;
  std::vector<ShellExecuteCall> FShellExecutes;
  std::vector<MessageBoxCall> FMessageBoxes;
  std::vector<bool> FShowCursorCalls;
  int FCursorCount = 0;
  std::vector<SystemParametersCall> FSystemParametersCalls;
  bool FScreenSaverRunning = false;
  std::vector<std::uint32_t> FEnumDisplayCalls;
  std::vector<ChangeDisplayCall> FChangeDisplayCalls;
  std::vector<SendMessageCall> FSentMessages;
  std::vector<ShowWindowCall> FShowWindowCalls;
  std::vector<WindowHandle> FForegroundCalls;
  std::vector<FindWindowCall> FFindWindowCalls;
  int FVersionCalls = 0;
  int FSystemTimeCalls = 0;

  std::map<LibraryHandle, FakeLibrary> FLibraries;
  std::vector<std::string> FLibraryLoads;
  std::vector<LibraryHandle> FLibraryFrees;

  std::map<RegistryKeyName, std::map<std::string, RegistryValue>> FRegistry;  // values by lower-case name
  std::map<RegistryKeyHandle, RegistryKeyName> FOpenKeys;
  RegistryKeyHandle FNextKey = 0x1000;
  long FRegistryWriteResult = 0;
  std::vector<MonitorArea> FMonitors;
  std::vector<RegistryOpenCall> FRegistryOpens;
};

}  // namespace platform::headless
