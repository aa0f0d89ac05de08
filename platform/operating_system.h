#pragma once
// The one seam for the operating-system calls the programs make. The Windows backend passes
// each call to the system; the headless backend records it and answers as a test scripts it.
// Methods carry the names of the calls they stand for, so each maps to one system call.
// The numbers they take (commands, styles, message numbers) are in platform/system_values.h.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A window of the window system; 0 is no window.
using WindowHandle = std::uintptr_t;
// A loaded library; 0 is none.
using LibraryHandle = std::uintptr_t;
// An exported function of a loaded library; null when there is none. The caller casts it to
// the function's own type (declared with SAVER_WINAPI, see below) before calling it.
using ProcAddress = void (*)();
// An open registry key, or one of the predefined root keys; 0 is none.
using RegistryKeyHandle = std::uintptr_t;

// The calling convention of functions the system exports: stdcall on 32-bit Windows.
#if defined(_WIN32) && defined(__i386__)
#define SAVER_WINAPI __attribute__((stdcall))
#else
#define SAVER_WINAPI
#endif

// Message box styles and answers, with the values the system uses.
namespace message_box {
inline constexpr unsigned kOk = 0x0000;
inline constexpr unsigned kYesNo = 0x0004;
inline constexpr unsigned kIconError = 0x0010;
inline constexpr unsigned kIconQuestion = 0x0020;
inline constexpr unsigned kTaskModal = 0x2000;
inline constexpr int kAnswerOk = 1;
inline constexpr int kAnswerYes = 6;
inline constexpr int kAnswerNo = 7;
}  // namespace message_box

// The show command "normal" for a started program's window.
inline constexpr int kShowNormal = 1;

// The members of a display mode (DEVMODEA) that the programs read or set; Fields marks
// which of them a change means (display_field::).
struct DisplayMode {
  std::uint32_t BitsPerPel = 0;
  std::uint32_t PelsWidth = 0;
  std::uint32_t PelsHeight = 0;
  std::uint32_t DisplayFrequency = 0;
  std::uint32_t Fields = 0;
  friend bool operator==(const DisplayMode&, const DisplayMode&) = default;
};

// Where the machine's power comes from (SYSTEM_POWER_STATUS's ACLineStatus).
struct PowerStatus {
  std::uint8_t ACLineStatus = 255;
};
namespace power_line {
inline constexpr std::uint8_t kOffline = 0;  // on battery
inline constexpr std::uint8_t kOnline = 1;
inline constexpr std::uint8_t kUnknown = 255;
}  // namespace power_line

// The version record (OSVERSIONINFOA); Size is filled in by the caller.
struct OsVersionInfo {
  std::uint32_t Size = 0;
  std::uint32_t MajorVersion = 0;
  std::uint32_t MinorVersion = 0;
  std::uint32_t BuildNumber = 0;
  std::uint32_t PlatformId = 0;
};

// The time of day in universal time (SYSTEMTIME, the clock part).
struct SystemTime {
  std::uint16_t Hour = 0;
  std::uint16_t Minute = 0;
  std::uint16_t Second = 0;
  std::uint16_t Milliseconds = 0;
};

// A day of the calendar, for the user's own date format.
struct CalendarDate {
  std::uint16_t Year = 0;
  std::uint16_t Month = 0;  // 1 to 12
  std::uint16_t Day = 0;    // 1 to 31
};

// Text drawn for laying over a picture: how much each pixel is covered by the text, 0 (not at
// all) to 255 (fully), in rows from the top.
struct TextCoverage {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Alpha;
};

// One monitor of the desktop, in physical pixels of the virtual screen (Right and Bottom
// outside); monitors left of or above the primary one have negative coordinates.
struct MonitorArea {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  bool Primary = false;
  friend bool operator==(const MonitorArea&, const MonitorArea&) = default;
};

// A line of the file type list in the open and save dialogs: "Pictures" and
// "*.jpg;*.png", say.
struct FileFilter {
  std::string Description;
  std::string Patterns;
  friend bool operator==(const FileFilter&, const FileFilter&) = default;
};

// What the open and save dialogs are shown with.
struct FileDialogOptions {
  std::string Title;
  std::vector<FileFilter> Filters;
  std::string InitialFolder;     // empty: the system's choice
  std::string FileName;          // the name offered in the name box
  std::string DefaultExtension;  // without the dot; added to a name typed without one
  bool MultiSelect = false;      // the open dialog: several files at once
};

// The folders SHGetFolderPathA knows, by the system's numbers.
namespace special_folder {
inline constexpr int kDocuments = 0x0005;
}  // namespace special_folder

class OperatingSystem {
 public:
  virtual ~OperatingSystem() = default;

  // The full path of the running program's file.
  virtual std::string GetModuleFileNameA() = 0;
  // The whole command line as the system hands it to the program (program name included).
  virtual std::string GetCommandLineA() = 0;
  // The system directory as the system reports it; empty when it reports none.
  virtual std::string GetSystemDirectoryA() = 0;
  // True when this program is a 32-bit one running under 64-bit Windows' 32-bit layer, which
  // silently sends its files in the system directory to the 32-bit system folder instead.
  virtual bool IsWow64Process() = 0;
  // That 32-bit system folder on 64-bit Windows; empty on 32-bit Windows.
  virtual std::string GetSystemWow64DirectoryA() = 0;
  // The temporary folder as the system reports it, asked with a buffer of 260 characters (it
  // ends in "\"); empty when the system reports none or the path does not fit.
  virtual std::string GetTempPathA() = 0;
  // True when the file was deleted.
  virtual bool DeleteFileA(const std::string& path) = 0;
  // True when a file (not a folder) of that name exists.
  virtual bool FileExists(const std::string& path) = 0;

  // Starts file with parameters; no directory means the current one. Values above 32 mean
  // success; nothing waits for the started program.
  virtual std::intptr_t ShellExecuteA(WindowHandle owner, const std::string& verb, const std::string& file,
                                      const std::string& parameters, const std::optional<std::string>& directory,
                                      int showCommand) = 0;
  // Shows a modal message box and answers the button the user chose.
  virtual int MessageBoxA(WindowHandle owner, const std::string& text, const std::string& caption,
                          unsigned style) = 0;

  // Raises (true) or lowers (false) the cursor's display count; answers the new count. The
  // cursor shows while the count is 0 or more.
  virtual int ShowCursor(bool show) = 0;
  // The actions that take a number and may report a previous state through previous (which
  // may be null), such as system_parameter::kSetScreenSaverRunning. True on success.
  virtual bool SystemParametersInfoA(unsigned action, unsigned parameter, unsigned* previous, unsigned winIni) = 0;
  // system_metric:: values, such as the primary display's size in pixels.
  virtual int GetSystemMetrics(int index) = 0;
  // The monitors of the desktop, as the system reports them now.
  virtual std::vector<MonitorArea> DisplayMonitors() = 0;
  // Mode number modeNumber of the primary display; false when there is no such mode.
  virtual bool EnumDisplaySettingsA(std::uint32_t modeNumber, DisplayMode& mode) = 0;
  // Applies the members of mode that its Fields mark to the primary display; answers the
  // system's result (0 success, negative failures).
  virtual long ChangeDisplaySettingsA(const DisplayMode& mode, unsigned flags) = 0;

  // The common dialogs. Each answers nothing when the user cancelled.
  // The files chosen, by full path.
  virtual std::vector<std::string> GetOpenFileNameA(WindowHandle owner, const FileDialogOptions& options) = 0;
  // The file chosen; the dialog asks before it names a file that exists.
  virtual std::optional<std::string> GetSaveFileNameA(WindowHandle owner, const FileDialogOptions& options) = 0;
  // The colour chosen, as 0x00BBGGRR, starting from initial.
  virtual std::optional<std::uint32_t> ChooseColorA(WindowHandle owner, std::uint32_t initial) = 0;
  // A folder chosen in the system's folder browser.
  virtual std::optional<std::string> SHBrowseForFolderA(WindowHandle owner, const std::string& title) = 0;
  // A special folder's path (special_folder::); empty when the system has none.
  virtual std::string SHGetFolderPathA(int folder) = 0;

  // Sends a message and waits for the answer; kBroadcastWindow sends it to every top-level
  // window.
  virtual std::intptr_t SendMessageA(WindowHandle window, unsigned message, std::uintptr_t wParam,
                                     std::intptr_t lParam) = 0;
  virtual bool ShowWindow(WindowHandle window, int command) = 0;
  virtual WindowHandle FindWindowA(const std::string& className, const std::string& title) = 0;
  virtual bool SetForegroundWindow(WindowHandle window) = 0;
  // Whether the handle names a window that exists.
  virtual bool IsWindow(WindowHandle window) = 0;
  virtual std::int32_t GetWindowLongA(WindowHandle window, int index) = 0;
  // Answers the previous value.
  virtual std::int32_t SetWindowLongA(WindowHandle window, int index, std::int32_t value) = 0;

  // Fills in info (its Size set by the caller); false when the system refuses.
  virtual bool GetVersionExA(OsVersionInfo& info) = 0;
  virtual SystemTime GetSystemTime() = 0;
  // False, with the status untouched, when the system cannot tell.
  virtual bool GetSystemPowerStatus(PowerStatus& status) = 0;
  // The date in the user's long date format (GetDateFormatA with DATE_LONGDATE), in the
  // program's code page; empty when the system cannot write the date.
  virtual std::string GetDateFormatA(const CalendarDate& date) = 0;
  // Text (in the program's code page) drawn in the system's user-interface font with characters
  // pixelHeight pixels high, smoothed; empty coverage for empty text.
  virtual TextCoverage DrawUiText(const std::string& text, int pixelHeight) = 0;
  // Asks that the system's timers keep to this many milliseconds until the matching
  // timeEndPeriod with the same value; 0 when granted (the multimedia timers' TIMERR_NOERROR).
  virtual std::uint32_t timeBeginPeriod(std::uint32_t milliseconds) = 0;
  virtual std::uint32_t timeEndPeriod(std::uint32_t milliseconds) = 0;

  // 0 when the library cannot be loaded.
  virtual LibraryHandle LoadLibraryA(const std::string& name) = 0;
  virtual ProcAddress GetProcAddress(LibraryHandle library, const std::string& name) = 0;
  virtual bool FreeLibrary(LibraryHandle library) = 0;

  // The registry calls answer the system's result code (registry::kSuccess or an error).
  virtual long RegOpenKeyExA(RegistryKeyHandle root, const std::string& subKey, std::uint32_t access,
                             RegistryKeyHandle& key) = 0;
  // Reads a value's type and bytes.
  virtual long RegQueryValueExA(RegistryKeyHandle key, const std::string& name, std::uint32_t& type,
                                std::vector<std::uint8_t>& data) = 0;
  virtual long RegCloseKey(RegistryKeyHandle key) = 0;
  // Opens a key, making it (and the keys above it) where it is missing.
  virtual long RegCreateKeyExA(RegistryKeyHandle root, const std::string& subKey, std::uint32_t access,
                               RegistryKeyHandle& key) = 0;
  // Writes a value's type and bytes, replacing what the value held.
  virtual long RegSetValueExA(RegistryKeyHandle key, const std::string& name, std::uint32_t type,
                              const std::vector<std::uint8_t>& data) = 0;
};

}  // namespace platform
