/*
 * Answers the operating system's calls from state held in memory: many calls log their arguments
 * first, then reply from a preset result, an answer function or a small model of the display,
 * libraries and registry. Window questions go through windows_, and while that is null no window
 * exists. Registry and library handles are issued here and are looked up in the maps that hold
 * them. File checks and deletions do reach the real disk. No method here takes a lock.
 */
#include "platform/headless/headless_system.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/system_values.h"

namespace platform::headless {
namespace {

std::string LowerCase(std::string text) {
  // The cast to unsigned char matters because std::tolower is undefined for negative char values.
  // Registry paths, value names and library names pass through here both when stored and when
  // looked up, so their case never decides a match.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The answers of the system's calls that the seam passes on as numbers.
constexpr long kErrorInvalidHandle = 6;
constexpr std::uint32_t kOsVersionInfoExSize = 156;

}  // namespace

HeadlessSystem::HeadlessSystem() {
  displayMode_ = {32, 1024, 768, 60, 0};
  version_ = {kOsVersionInfoSize, 5, 1, 2600, kPlatformWin32Nt};
  systemTime_ = {12, 0, 0, 0};
}

std::string HeadlessSystem::GetCommandLineA() {
  return commandLine_ ? *commandLine_ : "\"" + moduleFileName_ + "\"";
}

bool HeadlessSystem::DeleteFileA(const std::string& path) {
  deletedFiles_.push_back(path);
  // The error_code overloads return failures instead of throwing. A path that names no regular
  // file is left alone and answers true, but is still logged.
  std::error_code error;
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
  shellExecutes_.push_back({owner, verb, file, parameters, directory, showCommand});
  return 42;  // above 32: started
}

int HeadlessSystem::MessageBoxA(WindowHandle owner, const std::string& text, const std::string& caption,
                                unsigned style) {
  messageBoxes_.push_back({owner, text, caption, style});
  return messageBoxAnswer_ ? messageBoxAnswer_(messageBoxes_.back()) : message_box::kAnswerOk;
}

namespace {

// The call refers into dialogs_, so the reference holds only until another dialog is logged. With
// no answer function set, the default answer has no files, which the save and folder dialogs turn
// into nullopt.
DialogAnswer Answer(const std::function<DialogAnswer(const DialogCall&)>& answer, const DialogCall& call) {
  return answer ? answer(call) : DialogAnswer{};
}

}  // namespace

std::vector<std::string> HeadlessSystem::GetOpenFileNameA(WindowHandle, const FileDialogOptions& options) {
  dialogs_.push_back({DialogCall::Kind::Open, options, 0, {}});
  std::vector<std::string> files = Answer(dialogAnswer_, dialogs_.back()).Files;
  // A single-select dialog gives at most one path: three answered files are cut to the first, and
  // an empty answer stays empty.
  if (!options.MultiSelect && files.size() > 1) files.resize(1);
  return files;
}

std::optional<std::string> HeadlessSystem::GetSaveFileNameA(WindowHandle, const FileDialogOptions& options) {
  dialogs_.push_back({DialogCall::Kind::Save, options, 0, {}});
  const DialogAnswer answer = Answer(dialogAnswer_, dialogs_.back());
  if (answer.Files.empty()) return std::nullopt;
  return answer.Files.front();
}

std::optional<std::uint32_t> HeadlessSystem::ChooseColorA(WindowHandle, std::uint32_t initial) {
  dialogs_.push_back({DialogCall::Kind::Color, {}, initial, {}});
  return Answer(dialogAnswer_, dialogs_.back()).Color;
}

std::optional<std::string> HeadlessSystem::SHBrowseForFolderA(WindowHandle, const std::string& title) {
  dialogs_.push_back({DialogCall::Kind::Folder, {}, 0, title});
  const DialogAnswer answer = Answer(dialogAnswer_, dialogs_.back());
  if (answer.Files.empty()) return std::nullopt;
  return answer.Files.front();
}

std::string HeadlessSystem::SHGetFolderPathA(int folder) {
  return folder == special_folder::kDocuments ? documentsFolder_ : std::string();
}

int HeadlessSystem::ShowCursor(bool show) {
  showCursorCalls_.push_back(show);
  // Calls nest: two hides lower the count by two, and two shows are needed to bring it back.
  cursorCount_ += show ? 1 : -1;
  return cursorCount_;
}

bool HeadlessSystem::SystemParametersInfoA(unsigned action, unsigned parameter, unsigned* previous,
                                           unsigned winIni) {
  systemParametersCalls_.push_back({action, parameter, winIni});
  if (action == system_parameter::kSetScreenSaverRunning) {
    // The old state is written out before the new one replaces it, so a caller can restore it
    // later. Other actions are only logged and leave previous untouched.
    if (previous) *previous = screenSaverRunning_ ? 1 : 0;
    screenSaverRunning_ = parameter != 0;
  }
  return true;
}

int HeadlessSystem::GetSystemMetrics(int index) {
  // Read from the current mode, so the metrics follow both SetMonitors and ChangeDisplaySettingsA.
  if (index == system_metric::kScreenWidth) return static_cast<int>(displayMode_.PelsWidth);
  if (index == system_metric::kScreenHeight) return static_cast<int>(displayMode_.PelsHeight);
  return 0;
}

void HeadlessSystem::SetMonitors(const std::vector<MonitorArea>& monitors) {
  monitors_ = monitors;
  for (const MonitorArea& monitor : monitors_) {
    if (!monitor.Primary) continue;
    // The primary monitor sets the screen size: Left 100 and Right 1380 give a width of 1280. A
    // list without a primary keeps the former size. DisplayResized is not called from here.
    displayMode_.PelsWidth = static_cast<std::uint32_t>(monitor.Right - monitor.Left);
    displayMode_.PelsHeight = static_cast<std::uint32_t>(monitor.Bottom - monitor.Top);
  }
}

std::vector<MonitorArea> HeadlessSystem::DisplayMonitors() {
  const int width = static_cast<int>(displayMode_.PelsWidth);
  const int height = static_cast<int>(displayMode_.PelsHeight);
  if (monitors_.empty()) return {{0, 0, width, height, true}};
  std::vector<MonitorArea> monitors = monitors_;
  // The primary's far edges are recomputed from the current mode, so a mode change shows without
  // rewriting monitors_. A primary stored as 1920 by 1080 at 0, 0 reports Right 800 and Bottom 600
  // once the mode is 800 by 600; the others keep their rectangles.
  for (MonitorArea& monitor : monitors) {
    if (!monitor.Primary) continue;
    monitor.Right = monitor.Left + width;
    monitor.Bottom = monitor.Top + height;
  }
  return monitors;
}

// The display has one mode, the current one, numbered 0.
bool HeadlessSystem::EnumDisplaySettingsA(std::uint32_t modeNumber, DisplayMode& mode) {
  enumDisplayCalls_.push_back(modeNumber);
  // Number 1 already answers false, which ends a caller's loop counting up from 0.
  if (modeNumber != 0 && modeNumber != display_mode::kCurrentSettings) return false;
  mode = displayMode_;
  // Marks these members as filled in, on the caller's copy. ChangeDisplaySettingsA applies only
  // marked members, so the record can be edited and passed back.
  mode.Fields = display_field::kBitsPerPel | display_field::kPelsWidth | display_field::kPelsHeight |
                display_field::kDisplayFrequency;
  return true;
}

long HeadlessSystem::ChangeDisplaySettingsA(const DisplayMode& mode, unsigned flags) {
  changeDisplayCalls_.push_back({mode, flags});
  // A preset failure returns after the call is logged but before displayMode_ changes.
  if (changeDisplayResult_ != 0) return changeDisplayResult_;
  const DisplayMode before = displayMode_;
  if (mode.Fields & display_field::kBitsPerPel) displayMode_.BitsPerPel = mode.BitsPerPel;
  if (mode.Fields & display_field::kPelsWidth) displayMode_.PelsWidth = mode.PelsWidth;
  if (mode.Fields & display_field::kPelsHeight) displayMode_.PelsHeight = mode.PelsHeight;
  if (mode.Fields & display_field::kDisplayFrequency) displayMode_.DisplayFrequency = mode.DisplayFrequency;
  // Only a real change of size is announced, not a new colour depth or the same size again. The
  // call comes after all members are updated, so metrics read while handling it are the new ones.
  const bool resized = before.PelsWidth != displayMode_.PelsWidth || before.PelsHeight != displayMode_.PelsHeight;
  if (resized && windows_) windows_->DisplayResized();
  return 0;
}

std::intptr_t HeadlessSystem::SendMessageA(WindowHandle window, unsigned message, std::uintptr_t wParam,
                                           std::intptr_t lParam) {
  // The message is only logged; no window receives it.
  sentMessages_.push_back({window, message, wParam, lParam});
  return 0;
}

bool HeadlessSystem::ShowWindow(WindowHandle window, int command) {
  showWindowCalls_.push_back({window, command});
  return windows_ && windows_->WindowExists(window) && windows_->ShowWindowBy(window, command);
}

WindowHandle HeadlessSystem::FindWindowA(const std::string& className, const std::string& title) {
  findWindowCalls_.push_back({className, title});
  return windows_ ? windows_->FindTopLevelWindow(className, title) : 0;
}

bool HeadlessSystem::SetForegroundWindow(WindowHandle window) {
  foregroundCalls_.push_back(window);
  // The answer says whether the window exists; the focus is not moved here.
  return IsWindow(window);
}

bool HeadlessSystem::IsWindow(WindowHandle window) { return windows_ && windows_->WindowExists(window); }

std::int32_t HeadlessSystem::GetWindowLongA(WindowHandle window, int index) {
  return IsWindow(window) ? windows_->WindowLong(window, index) : 0;
}

std::int32_t HeadlessSystem::SetWindowLongA(WindowHandle window, int index, std::int32_t value) {
  if (!IsWindow(window)) return 0;
  // Must be read before the write, since the caller is owed the old value.
  const std::int32_t previous = windows_->WindowLong(window, index);
  windows_->SetWindowLong(window, index, value);
  return previous;
}

// The system fills in only a record whose size it knows.
bool HeadlessSystem::GetVersionExA(OsVersionInfo& info) {
  ++versionCalls_;
  if (info.Size != kOsVersionInfoSize && info.Size != kOsVersionInfoExSize) return false;
  // The caller sets Size beforehand, and copying version_ would overwrite it. Keeping it aside
  // means a caller that passed 156 gets 156 back.
  const std::uint32_t size = info.Size;
  info = version_;
  info.Size = size;
  return true;
}

SystemTime HeadlessSystem::GetSystemTime() {
  ++systemTimeCalls_;
  return systemTime_;
}

void HeadlessSystem::AddLibrary(const std::string& name, LibraryExports exports) {
  // The first library gets 0x10010000, the second 0x10020000. Entries are not erased when freed,
  // so the size keeps growing and handles do not repeat.
  const LibraryHandle handle = 0x10000000 + 0x10000 * (libraries_.size() + 1);
  libraries_[handle] = {LowerCase(name), std::move(exports), 0};
}

HeadlessSystem::FakeLibrary* HeadlessSystem::LibraryOf(LibraryHandle handle) {
  const auto found = libraries_.find(handle);
  return found == libraries_.end() ? nullptr : &found->second;
}

// A library loaded again answers the same handle and counts one more reference.
LibraryHandle HeadlessSystem::LoadLibraryA(const std::string& name) {
  libraryLoads_.push_back(name);
  for (auto& [handle, library] : libraries_) {
    // The whole name must match, apart from case; no extension is added.
    if (library.Name == LowerCase(name)) {
      ++library.References;
      return handle;
    }
  }
  return 0;
}

ProcAddress HeadlessSystem::GetProcAddress(LibraryHandle handle, const std::string& name) {
  const FakeLibrary* library = LibraryOf(handle);
  // A library freed down to zero references counts as unloaded, though its entry stays and can be
  // loaded again under the same handle.
  if (!library || library->References == 0) return nullptr;
  const auto found = library->Exports.find(name);
  return found == library->Exports.end() ? nullptr : found->second;
}

bool HeadlessSystem::FreeLibrary(LibraryHandle handle) {
  libraryFrees_.push_back(handle);
  FakeLibrary* library = LibraryOf(handle);
  // Refusing at zero keeps the count from going negative: two loads allow exactly two frees.
  if (!library || library->References == 0) return false;
  --library->References;
  return true;
}

int HeadlessSystem::LoadedLibraryCount() const {
  int count = 0;
  // Sums references, not libraries: one library loaded twice counts as 2, and 0 means every load
  // was freed.
  for (const auto& [handle, library] : libraries_) count += library.References;
  return count;
}

void HeadlessSystem::AddRegistryKey(RegistryKeyHandle root, const std::string& path) {
  // Indexing alone creates the key, empty, or leaves an existing one with its values. Parent keys
  // are not created.
  registry_[{root, LowerCase(path)}];
}

void HeadlessSystem::SetRegistryValue(RegistryKeyHandle root, const std::string& path, const std::string& name,
                                      RegistryValue value) {
  registry_[{root, LowerCase(path)}][LowerCase(name)] = std::move(value);
}

void HeadlessSystem::SetRegistryDword(RegistryKeyHandle root, const std::string& path, const std::string& name,
                                      std::uint32_t value) {
  // The bytes go lowest first, as a little-endian machine stores them: 0x01020304 becomes 04 03 02
  // 01.
  SetRegistryValue(root, path, name,
                   {registry::kDword,
                    {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                     static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)},
                    registry::kSuccess});
}

long HeadlessSystem::RegOpenKeyExA(RegistryKeyHandle root, const std::string& subKey, std::uint32_t access,
                                   RegistryKeyHandle& key) {
  registryOpens_.push_back({root, subKey, access});
  key = 0;
  RegistryKeyName name{root, LowerCase(subKey)};
  // A key opened below an open key continues its path.
  if (const auto parent = openKeys_.find(root); parent != openKeys_.end()) {
    // Open keys store their full path, so "Options" below "software\app" becomes
    // "software\app\options". An empty subKey opens the parent key itself again.
    name = parent->second;
    if (!subKey.empty()) name.second.append("\\").append(LowerCase(subKey));
  }
  if (!registry_.contains(name)) return registry::kFileNotFound;
  // Each open issues a new handle, even for the same key, and each needs its own close.
  key = nextKey_++;
  openKeys_[key] = name;
  return registry::kSuccess;
}

long HeadlessSystem::RegQueryValueExA(RegistryKeyHandle key, const std::string& name, std::uint32_t& type,
                                      std::vector<std::uint8_t>& data) {
  const auto open = openKeys_.find(key);
  if (open == openKeys_.end()) return kErrorInvalidHandle;
  // Indexing adds nothing here, because a handle is issued only for a key already in registry_.
  const auto& values = registry_[open->second];
  const auto value = values.find(LowerCase(name));
  if (value == values.end()) return registry::kFileNotFound;
  // A value can be preset to fail its query; type and data then stay as the caller had them.
  if (value->second.QueryResult != registry::kSuccess) return value->second.QueryResult;
  type = value->second.Type;
  data = value->second.Data;
  return registry::kSuccess;
}

long HeadlessSystem::RegCloseKey(RegistryKeyHandle key) {
  // Only the handle goes; the key and its values remain. Handles opened below it still work, as
  // they hold their own full path. A second close answers kErrorInvalidHandle.
  return openKeys_.erase(key) == 1 ? registry::kSuccess : kErrorInvalidHandle;
}

long HeadlessSystem::RegCreateKeyExA(RegistryKeyHandle root, const std::string& subKey, std::uint32_t access,
                                     RegistryKeyHandle& key) {
  RegistryKeyName name{root, LowerCase(subKey)};
  if (const auto parent = openKeys_.find(root); parent != openKeys_.end()) {
    name = parent->second;
    if (!subKey.empty()) name.second.append("\\").append(LowerCase(subKey));
  }
  // Adds the key if it is absent and keeps existing values. The name must be built just as
  // RegOpenKeyExA builds it, or the open that follows would not find it. That open also logs the
  // creation in registryOpens_.
  registry_[name];
  return RegOpenKeyExA(root, subKey, access, key);
}

long HeadlessSystem::RegSetValueExA(RegistryKeyHandle key, const std::string& name, std::uint32_t type,
                                    const std::vector<std::uint8_t>& data) {
  const auto open = openKeys_.find(key);
  if (open == openKeys_.end()) return kErrorInvalidHandle;
  // The handle is checked first, then the preset result; in either failure nothing is written.
  if (registryWriteResult_ != registry::kSuccess) return registryWriteResult_;
  // Replaces the whole value, including a preset query failure, so later queries succeed.
  registry_[open->second][LowerCase(name)] = {type, data, registry::kSuccess};
  return registry::kSuccess;
}

const RegistryValue* HeadlessSystem::RegistryValueAt(RegistryKeyHandle root, const std::string& path,
                                                     const std::string& name) const {
  // Uses find so that looking never creates a key. The result points into registry_ and is given
  // even when the value is preset to fail its query.
  const auto key = registry_.find({root, LowerCase(path)});
  if (key == registry_.end()) return nullptr;
  const auto value = key->second.find(LowerCase(name));
  return value == key->second.end() ? nullptr : &value->second;
}

}  // namespace platform::headless
