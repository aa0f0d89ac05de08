/*
 * Plays the operating system from memory: a call typically notes its arguments in a list, then
 * answers from fields that a test set beforehand. Some of those fields are live state shared
 * between calls, so the display mode changed by one call is what the metrics, monitor and
 * enumeration calls read next. Window calls go on to the attached WindowSystem and answer false or
 * 0 when there is none. Libraries and registry keys live in maps under lower-case names; loading
 * or opening hands out a handle, which the later lookups need and which the matching free or close
 * gives up.
 */
#include "platform/headless/headless_system.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/system_values.h"

namespace platform::headless {
namespace {

// Used both when a name is stored and when it is looked up, which is what makes the matching
// case-blind. The cast to unsigned char is needed because std::tolower is undefined for negative
// char values.
std::string LowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The answers of the system's calls that the seam passes on as numbers.
constexpr long kErrorInvalidHandle = 6;
constexpr std::uint32_t kOsVersionInfoExSize = 156;
constexpr std::uint32_t kTimerCannotDo = 97;  // what timeEndPeriod answers for a period not begun

}  // namespace

HeadlessSystem::HeadlessSystem() {
  FDisplayMode = {32, 1024, 768, 60, 0};
  FVersion = {kOsVersionInfoSize, 5, 1, 2600, kPlatformWin32Nt};
  FSystemTime = {12, 0, 0, 0};
}

std::string HeadlessSystem::GetCommandLineA() {
  // Built at the time of the call, so a later SetModuleFileName shows up in the default command
  // line too.
  return FCommandLine ? *FCommandLine : "\"" + FModuleFileName + "\"";
}

bool HeadlessSystem::DeleteFileA(const std::string& path) {
  FDeletedFiles.push_back(path);
  std::error_code error;
  // A path that names no regular file, such as an invented one or a folder, is only recorded and
  // counts as deleted. The error_code overloads report trouble through the result and not by a
  // file system exception.
  if (!std::filesystem::is_regular_file(path, error)) return true;
  return std::filesystem::remove(path, error);
}

bool HeadlessSystem::FileExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

std::intptr_t HeadlessSystem::ShellExecuteA(WindowHandle owner, const std::string& verb, const std::string& file,
                                            const std::string& parameters,
                                            const std::optional<std::string>& directory, int showCommand) {
  FShellExecutes.push_back({owner, verb, file, parameters, directory, showCommand});
  return 42;  // above 32: started
}

int HeadlessSystem::MessageBoxA(WindowHandle owner, const std::string& text, const std::string& caption,
                                unsigned style) {
  // Recorded before the answer is sought, so the callback finds this box already in
  // MessageBoxes(); the reference it receives points into that vector.
  FMessageBoxes.push_back({owner, text, caption, style});
  // Unanswered, a box takes its first button, as Enter does.
  if (FMessageBoxAnswer) return FMessageBoxAnswer(FMessageBoxes.back());
  return (style & message_box::kYesNo) ? message_box::kAnswerYes : message_box::kAnswerOk;
}

namespace {

// With no callback set, the default DialogAnswer has no files and no color, which the dialog calls
// below turn into an empty list or nullopt, their sign for a cancelled dialog.
DialogAnswer Answer(const std::function<DialogAnswer(const DialogCall&)>& answer, const DialogCall& call) {
  return answer ? answer(call) : DialogAnswer{};
}

}  // namespace

std::vector<std::string> HeadlessSystem::GetOpenFileNameA(WindowHandle, const FileDialogOptions& options) {
  FDialogs.push_back({DialogCall::Kind::Open, options, 0, {}});
  std::vector<std::string> files = Answer(FDialogAnswer, FDialogs.back()).Files;
  // A scripted answer may name more files than the dialog allows; with three files and no
  // MultiSelect, just the first is passed on.
  if (!options.MultiSelect && files.size() > 1) files.resize(1);
  return files;
}

std::optional<std::string> HeadlessSystem::GetSaveFileNameA(WindowHandle, const FileDialogOptions& options) {
  FDialogs.push_back({DialogCall::Kind::Save, options, 0, {}});
  const DialogAnswer answer = Answer(FDialogAnswer, FDialogs.back());
  if (answer.Files.empty()) return std::nullopt;
  return answer.Files.front();
}

std::optional<std::uint32_t> HeadlessSystem::ChooseColorA(WindowHandle, std::uint32_t initial) {
  FDialogs.push_back({DialogCall::Kind::Color, {}, initial, {}});
  return Answer(FDialogAnswer, FDialogs.back()).Color;
}

std::optional<std::string> HeadlessSystem::SHBrowseForFolderA(WindowHandle, const std::string& title) {
  FDialogs.push_back({DialogCall::Kind::Folder, {}, 0, title});
  const DialogAnswer answer = Answer(FDialogAnswer, FDialogs.back());
  if (answer.Files.empty()) return std::nullopt;
  return answer.Files.front();
}

std::string HeadlessSystem::SHGetFolderPathA(int folder) {
  return folder == special_folder::kDocuments ? FDocumentsFolder : std::string();
}

int HeadlessSystem::ShowCursor(bool show) {
  FShowCursorCalls.push_back(show);
  // A running count, not a flag: from 0, two hides give -2, and it takes two shows to bring the
  // cursor back to 0.
  FCursorCount += show ? 1 : -1;
  return FCursorCount;
}

bool HeadlessSystem::SystemParametersInfoA(unsigned action, unsigned parameter, unsigned* previous,
                                           unsigned winIni) {
  FSystemParametersCalls.push_back({action, parameter, winIni});
  if (action == system_parameter::kSetScreenSaverRunning) {
    // The old state must be handed out before the next line overwrites it. Other actions are
    // recorded and answered true, with previous left untouched.
    if (previous) *previous = FScreenSaverRunning ? 1 : 0;
    FScreenSaverRunning = parameter != 0;
  }
  return true;
}

int HeadlessSystem::GetSystemMetrics(int index) {
  if (index == system_metric::kScreenWidth) return static_cast<int>(FDisplayMode.PelsWidth);
  if (index == system_metric::kScreenHeight) return static_cast<int>(FDisplayMode.PelsHeight);
  return 0;
}

// The primary monitor's size is copied into the display mode, so GetSystemMetrics agrees with the
// list. If several are marked primary the last one decides; if none is, the mode stays as it was.
// The WindowSystem is not told of this change.
void HeadlessSystem::SetMonitors(const std::vector<MonitorArea>& monitors) {
  FMonitors = monitors;
  for (const MonitorArea& monitor : FMonitors) {
    if (!monitor.Primary) continue;
    FDisplayMode.PelsWidth = static_cast<std::uint32_t>(monitor.Right - monitor.Left);
    FDisplayMode.PelsHeight = static_cast<std::uint32_t>(monitor.Bottom - monitor.Top);
  }
}

std::vector<MonitorArea> HeadlessSystem::DisplayMonitors() {
  const int width = static_cast<int>(FDisplayMode.PelsWidth);
  const int height = static_cast<int>(FDisplayMode.PelsHeight);
  if (FMonitors.empty()) return {{0, 0, width, height, true}};
  std::vector<MonitorArea> monitors = FMonitors;
  // The primary keeps its top left corner but takes its size from the current mode. A primary
  // scripted as 1920 x 1080 at 0,0 is reported as 0,0,1280,720 after a change to 1280 x 720, while
  // the other monitors keep their rectangles.
  for (MonitorArea& monitor : monitors) {
    if (!monitor.Primary) continue;
    monitor.Right = monitor.Left + width;
    monitor.Bottom = monitor.Top + height;
  }
  return monitors;
}

// The display has one mode, the current one, numbered 0.
bool HeadlessSystem::EnumDisplaySettingsA(std::uint32_t modeNumber, DisplayMode& mode) {
  FEnumDisplayCalls.push_back(modeNumber);
  // A caller counting up from 0 gets one mode and then false at 1, with its record left unwritten.
  if (modeNumber != 0 && modeNumber != display_mode::kCurrentSettings) return false;
  mode = FDisplayMode;
  // Fields marks which members are valid. ChangeDisplaySettingsA reads the same bits, so a mode
  // obtained here can be handed back and is applied whole.
  mode.Fields = display_field::kBitsPerPel | display_field::kPelsWidth | display_field::kPelsHeight |
                display_field::kDisplayFrequency;
  return true;
}

long HeadlessSystem::ChangeDisplaySettingsA(const DisplayMode& mode, unsigned flags) {
  FChangeDisplayCalls.push_back({mode, flags});
  if (FChangeDisplayResult != 0) return FChangeDisplayResult;
  const DisplayMode before = FDisplayMode;
  // Members whose bit is missing from Fields are ignored: a request marking just width and height
  // keeps the current depth and frequency.
  if (mode.Fields & display_field::kBitsPerPel) FDisplayMode.BitsPerPel = mode.BitsPerPel;
  if (mode.Fields & display_field::kPelsWidth) FDisplayMode.PelsWidth = mode.PelsWidth;
  if (mode.Fields & display_field::kPelsHeight) FDisplayMode.PelsHeight = mode.PelsHeight;
  if (mode.Fields & display_field::kDisplayFrequency) FDisplayMode.DisplayFrequency = mode.DisplayFrequency;
  const bool resized = before.PelsWidth != FDisplayMode.PelsWidth || before.PelsHeight != FDisplayMode.PelsHeight;
  // Comes after the mode is stored, so that a handler asking for the screen size gets the new one.
  // A change of depth or frequency alone is not announced.
  if (resized && FWindows) FWindows->DisplayResized();
  return 0;
}

std::intptr_t HeadlessSystem::SendMessageA(WindowHandle window, unsigned message, std::uintptr_t wParam,
                                           std::intptr_t lParam) {
  // The message is recorded, not delivered to a window.
  FSentMessages.push_back({window, message, wParam, lParam});
  return 0;
}

bool HeadlessSystem::ShowWindow(WindowHandle window, int command) {
  FShowWindowCalls.push_back({window, command});
  // ShowWindowBy answers the earlier visibility, so false means either that the window was hidden
  // or that there is no such window.
  return FWindows && FWindows->WindowExists(window) && FWindows->ShowWindowBy(window, command);
}

WindowHandle HeadlessSystem::FindWindowA(const std::string& className, const std::string& title) {
  FFindWindowCalls.push_back({className, title});
  return FWindows ? FWindows->FindTopLevelWindow(className, title) : 0;
}

bool HeadlessSystem::SetForegroundWindow(WindowHandle window) {
  FForegroundCalls.push_back(window);
  return IsWindow(window);
}

bool HeadlessSystem::IsWindow(WindowHandle window) { return FWindows && FWindows->WindowExists(window); }

std::int32_t HeadlessSystem::GetWindowLongA(WindowHandle window, int index) {
  return IsWindow(window) ? FWindows->WindowLong(window, index) : 0;
}

std::int32_t HeadlessSystem::SetWindowLongA(WindowHandle window, int index, std::int32_t value) {
  if (!IsWindow(window)) return 0;
  // Read before the write, since the caller is owed the old value.
  const std::int32_t previous = FWindows->WindowLong(window, index);
  FWindows->SetWindowLong(window, index, value);
  return previous;
}

// The system fills in only a record whose size it knows.
bool HeadlessSystem::GetVersionExA(OsVersionInfo& info) {
  ++FVersionCalls;
  if (info.Size != kOsVersionInfoSize && info.Size != kOsVersionInfoExSize) return false;
  // Copying FVersion overwrites the whole record, so the caller's own size is kept aside and put
  // back.
  const std::uint32_t size = info.Size;
  info = FVersion;
  info.Size = size;
  return true;
}

SystemTime HeadlessSystem::GetSystemTime() {
  ++FSystemTimeCalls;
  return FSystemTime;
}

std::string HeadlessSystem::GetDateFormatA(const CalendarDate& date) {
  if (FLongDate) return FLongDate(date);
  static constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                            "July",    "August",   "September", "October", "November", "December"};
  // Keeps the index into kMonths within 0 to 11; month 7 reads entry 6, "July". The day is checked
  // against 31 whatever the month. A format set by the test gets the date before this check.
  if (date.Month < 1 || date.Month > 12 || date.Day < 1 || date.Day > 31) return "";
  return std::to_string(date.Day) + " " + kMonths[date.Month - 1] + " " + std::to_string(date.Year);
}

TextCoverage HeadlessSystem::DrawUiText(const std::string& text, int pixelHeight) {
  TextCoverage coverage;
  if (text.empty() || pixelHeight <= 0) return coverage;
  // At height 10 a block is 5 wide and a space 3, and a block character advances 7. "A B" is then
  // 7 + 3 + 7 = 17 wide, with blocks in columns 1 to 5 and 11 to 15. The minimum of 1 keeps very
  // small heights from giving empty blocks.
  const int block = std::max(1, pixelHeight / 2), space = std::max(1, pixelHeight / 3);
  for (const char c : text) coverage.Width += c == ' ' ? space : block + 2;
  coverage.Height = pixelHeight;
  coverage.Alpha.assign(static_cast<std::size_t>(coverage.Width) * static_cast<std::size_t>(pixelHeight), 0);
  int x = 0;
  // Must advance exactly as the measuring loop above did, or the writes would leave the buffer
  // sized from it.
  for (const char c : text) {
    if (c == ' ') {
      x += space;
      continue;
    }
    // Leaves a fifth of the height clear at top and bottom: rows 2 to 7 are filled at height 10,
    // and all rows below height 5.
    for (int y = pixelHeight / 5; y < pixelHeight - pixelHeight / 5; ++y) {
      for (int i = 0; i < block; ++i) {
        coverage.Alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(coverage.Width) +
                       static_cast<std::size_t>(x + 1 + i)] = 255;
      }
    }
    x += block + 2;
  }
  return coverage;
}

std::uint32_t HeadlessSystem::timeBeginPeriod(std::uint32_t milliseconds) {
  if (milliseconds == 0) return kTimerCannotDo;
  // Equal periods are kept as separate entries, so each needs its own timeEndPeriod.
  FTimerPeriods.push_back(milliseconds);
  return 0;
}

std::uint32_t HeadlessSystem::timeEndPeriod(std::uint32_t milliseconds) {
  const auto asked = std::find(FTimerPeriods.rbegin(), FTimerPeriods.rend(), milliseconds);
  if (asked == FTimerPeriods.rend()) return kTimerCannotDo;
  // A reverse iterator's base() lies one element further on, hence the step with next before
  // converting. Ending 1 in {1, 5, 1} removes the last entry and leaves {1, 5}.
  FTimerPeriods.erase(std::next(asked).base());
  return 0;
}

void HeadlessSystem::AddLibrary(const std::string& name, LibraryExports exports) {
  // The first library gets 0x10010000, the second 0x10020000. Entries are never erased, so handles
  // stay unique, and none is 0, the answer for a failed load.
  const LibraryHandle handle = 0x10000000 + 0x10000 * (FLibraries.size() + 1);
  // Starts with no references: an added library can be loaded but is not loaded yet.
  FLibraries[handle] = {LowerCase(name), std::move(exports), 0};
}

HeadlessSystem::FakeLibrary* HeadlessSystem::LibraryOf(LibraryHandle handle) {
  const auto found = FLibraries.find(handle);
  return found == FLibraries.end() ? nullptr : &found->second;
}

// A library loaded again answers the same handle and counts one more reference.
LibraryHandle HeadlessSystem::LoadLibraryA(const std::string& name) {
  FLibraryLoads.push_back(name);
  for (auto& [handle, library] : FLibraries) {
    if (library.Name == LowerCase(name)) {
      ++library.References;
      return handle;
    }
  }
  return 0;
}

ProcAddress HeadlessSystem::GetProcAddress(LibraryHandle handle, const std::string& name) {
  const FakeLibrary* library = LibraryOf(handle);
  // A library that was never loaded, or was freed as often as loaded, is treated like an unknown
  // handle. Export names, unlike library names, must match in case.
  if (!library || library->References == 0) return nullptr;
  const auto found = library->Exports.find(name);
  return found == library->Exports.end() ? nullptr : found->second;
}

bool HeadlessSystem::FreeLibrary(LibraryHandle handle) {
  FLibraryFrees.push_back(handle);
  FakeLibrary* library = LibraryOf(handle);
  if (!library || library->References == 0) return false;
  // The entry stays at 0 references, so the library can be loaded again under the same handle.
  --library->References;
  return true;
}

int HeadlessSystem::LoadedLibraryCount() const {
  int count = 0;
  // Sums references, so one library loaded twice counts as 2.
  for (const auto& [handle, library] : FLibraries) count += library.References;
  return count;
}

void HeadlessSystem::AddRegistryKey(RegistryKeyHandle root, const std::string& path) {
  // Indexing creates the key without values if it is new and leaves an existing one as it is.
  FRegistry[{root, LowerCase(path)}];
}

void HeadlessSystem::SetRegistryValue(RegistryKeyHandle root, const std::string& path, const std::string& name,
                                      RegistryValue value) {
  FRegistry[{root, LowerCase(path)}][LowerCase(name)] = std::move(value);
}

void HeadlessSystem::SetRegistryDword(RegistryKeyHandle root, const std::string& path, const std::string& name,
                                      std::uint32_t value) {
  // Stored lowest byte first: 0x12345678 becomes 78 56 34 12.
  SetRegistryValue(root, path, name,
                   {registry::kDword,
                    {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                     static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)},
                    registry::kSuccess});
}

long HeadlessSystem::RegOpenKeyExA(RegistryKeyHandle root, const std::string& subKey, std::uint32_t access,
                                   RegistryKeyHandle& key) {
  FRegistryOpens.push_back({root, subKey, access});
  // Cleared first, so a failed open leaves the caller with 0.
  key = 0;
  RegistryKeyName name{root, LowerCase(subKey)};
  // A key opened below an open key continues its path.
  if (const auto parent = FOpenKeys.find(root); parent != FOpenKeys.end()) {
    // The open key's root and path replace the handle: "Program" below an open "software" becomes
    // "software\program". An empty subKey opens the same key again under a new handle.
    name = parent->second;
    if (!subKey.empty()) name.second.append("\\").append(LowerCase(subKey));
  }
  // Only exact paths count: adding "a\b" does not make "a" openable.
  if (!FRegistry.contains(name)) return registry::kFileNotFound;
  key = FNextKey++;
  FOpenKeys[key] = name;
  return registry::kSuccess;
}

long HeadlessSystem::RegQueryValueExA(RegistryKeyHandle key, const std::string& name, std::uint32_t& type,
                                      std::vector<std::uint8_t>& data) {
  const auto open = FOpenKeys.find(key);
  if (open == FOpenKeys.end()) return kErrorInvalidHandle;
  // Indexing adds nothing here, because a handle is given out only for a key in FRegistry and keys
  // are never removed.
  const auto& values = FRegistry[open->second];
  const auto value = values.find(LowerCase(name));
  if (value == values.end()) return registry::kFileNotFound;
  // Lets a test script a value that exists but fails to read; type and data are then left
  // untouched.
  if (value->second.QueryResult != registry::kSuccess) return value->second.QueryResult;
  type = value->second.Type;
  data = value->second.Data;
  return registry::kSuccess;
}

long HeadlessSystem::RegCloseKey(RegistryKeyHandle key) {
  // The erase count tells whether the handle was open, so closing it a second time answers an
  // invalid handle.
  return FOpenKeys.erase(key) == 1 ? registry::kSuccess : kErrorInvalidHandle;
}

long HeadlessSystem::RegCreateKeyExA(RegistryKeyHandle root, const std::string& subKey, std::uint32_t access,
                                     RegistryKeyHandle& key) {
  // The name has to be built just as RegOpenKeyExA builds it, or the open at the end would miss
  // the key created here.
  RegistryKeyName name{root, LowerCase(subKey)};
  if (const auto parent = FOpenKeys.find(root); parent != FOpenKeys.end()) {
    name = parent->second;
    if (!subKey.empty()) name.second.append("\\").append(LowerCase(subKey));
  }
  FRegistry[name];
  // Opening through the normal call also puts each creation into RegistryOpens().
  return RegOpenKeyExA(root, subKey, access, key);
}

long HeadlessSystem::RegSetValueExA(RegistryKeyHandle key, const std::string& name, std::uint32_t type,
                                    const std::vector<std::uint8_t>& data) {
  const auto open = FOpenKeys.find(key);
  if (open == FOpenKeys.end()) return kErrorInvalidHandle;
  if (FRegistryWriteResult != registry::kSuccess) return FRegistryWriteResult;
  // Replaces the whole value, so one scripted to fail on reading becomes readable once written.
  FRegistry[open->second][LowerCase(name)] = {type, data, registry::kSuccess};
  return registry::kSuccess;
}

const RegistryValue* HeadlessSystem::RegistryValueAt(RegistryKeyHandle root, const std::string& path,
                                                     const std::string& name) const {
  // Uses find, so that asking creates no key. The path must be complete from its root key, since
  // handles from RegOpenKeyExA are not resolved here.
  const auto key = FRegistry.find({root, LowerCase(path)});
  if (key == FRegistry.end()) return nullptr;
  const auto value = key->second.find(LowerCase(name));
  return value == key->second.end() ? nullptr : &value->second;
}

}  // namespace platform::headless
