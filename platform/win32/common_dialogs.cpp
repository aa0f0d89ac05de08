// The system's common dialogs: open, save, colour, folder, and the special folders.
// The dialog library and the COM calls of the folder browser are looked up when a dialog is
// first shown, not imported: only the maker window shows them, and the other programs that
// link the backend import neither library.

#include <windows.h>
#include <commdlg.h>
#include <shlobj.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/win32/handles.h"
#include "platform/win32/system_function.h"
#include "platform/win32/win32_system.h"

namespace platform::win32 {
namespace {

constexpr char kDialogLibrary[] = "comdlg32.dll";
constexpr char kComLibrary[] = "ole32.dll";

// Room for the names of several hundred photos chosen at once.
constexpr std::size_t kFileBufferSize = 256 * 1024;

// "Pictures\0*.jpg;*.png\0All files\0*.*\0\0", as the dialogs take their filters.
std::string FilterText(const std::vector<FileFilter>& filters) {
  std::string text;
  for (const FileFilter& filter : filters) {
    text += filter.Description;
    text += '\0';
    text += filter.Patterns;
    text += '\0';
  }
  // The dialog reads pairs of strings until it meets an empty one, which this extra zero supplies.
  text += '\0';
  return text;
}

struct FileDialog {
  FileDialog(WindowHandle owner, const FileDialogOptions& options)
      : Filter(FilterText(options.Filters)), Buffer(kFileBufferSize, '\0') {
    options.FileName.copy(Buffer.data(), Buffer.size() - 1);
    Dialog.lStructSize = sizeof Dialog;
    Dialog.hwndOwner = ToHwnd(owner);
    Dialog.lpstrFilter = options.Filters.empty() ? nullptr : Filter.c_str();
    Dialog.nFilterIndex = 1;
    Dialog.lpstrFile = Buffer.data();
    Dialog.nMaxFile = static_cast<DWORD>(Buffer.size());
    Dialog.lpstrInitialDir = options.InitialFolder.empty() ? nullptr : options.InitialFolder.c_str();
    Dialog.lpstrTitle = options.Title.empty() ? nullptr : options.Title.c_str();
    Dialog.lpstrDefExt = options.DefaultExtension.empty() ? nullptr : options.DefaultExtension.c_str();
    Dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  }
  std::string Filter;
  std::string Buffer;
  OPENFILENAMEA Dialog{};
};

}  // namespace

std::vector<std::string> Win32System::GetOpenFileNameA(WindowHandle owner, const FileDialogOptions& options) {
  FileDialog file(owner, options);
  file.Dialog.Flags |= OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | (options.MultiSelect ? OFN_ALLOWMULTISELECT : 0);
  static const auto showOpenDialog = SystemFunction<decltype(::GetOpenFileNameA)>(kDialogLibrary, "GetOpenFileNameA");
  if (!showOpenDialog || !showOpenDialog(&file.Dialog)) return {};
  // One file: its full path. Several: the folder, then each name, each ended by a zero.
  std::vector<std::string> parts;
  for (const char* part = file.Buffer.c_str(); *part; part += std::strlen(part) + 1) parts.emplace_back(part);
  if (parts.size() <= 1) return parts;
  std::string folder = parts.front();
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  std::vector<std::string> paths;
  for (std::size_t k = 1; k < parts.size(); ++k) paths.push_back(folder + parts[k]);
  return paths;
}

std::optional<std::string> Win32System::GetSaveFileNameA(WindowHandle owner, const FileDialogOptions& options) {
  FileDialog file(owner, options);
  file.Dialog.Flags |= OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
  static const auto showSaveDialog = SystemFunction<decltype(::GetSaveFileNameA)>(kDialogLibrary, "GetSaveFileNameA");
  if (!showSaveDialog || !showSaveDialog(&file.Dialog)) return std::nullopt;
  return std::string(file.Buffer.c_str());
}

std::optional<std::uint32_t> Win32System::ChooseColorA(WindowHandle owner, std::uint32_t initial) {
  static COLORREF customColors[16] = {};  // kept between the dialogs, as the system expects
  CHOOSECOLORA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = ToHwnd(owner);
  dialog.rgbResult = initial;
  dialog.lpCustColors = customColors;
  dialog.Flags = CC_RGBINIT | CC_FULLOPEN;
  static const auto showColorDialog = SystemFunction<decltype(::ChooseColorA)>(kDialogLibrary, "ChooseColorA");
  if (!showColorDialog || !showColorDialog(&dialog)) return std::nullopt;
  return static_cast<std::uint32_t>(dialog.rgbResult);
}

std::optional<std::string> Win32System::SHBrowseForFolderA(WindowHandle owner, const std::string& title) {
  BROWSEINFOA browse{};
  browse.hwndOwner = ToHwnd(owner);
  browse.lpszTitle = title.c_str();
  browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  static const auto startCom = SystemFunction<decltype(::CoInitializeEx)>(kComLibrary, "CoInitializeEx");
  static const auto endCom = SystemFunction<decltype(::CoUninitialize)>(kComLibrary, "CoUninitialize");
  static const auto freeComMemory = SystemFunction<decltype(::CoTaskMemFree)>(kComLibrary, "CoTaskMemFree");
  const bool comStarted = startCom && endCom && SUCCEEDED(startCom(nullptr, COINIT_APARTMENTTHREADED));
  std::optional<std::string> chosen;
  if (LPITEMIDLIST item = ::SHBrowseForFolderA(&browse)) {
    char path[MAX_PATH] = {};
    if (::SHGetPathFromIDListA(item, path)) chosen = path;
    if (freeComMemory) freeComMemory(item);
  }
  if (comStarted) endCom();
  return chosen;
}

std::string Win32System::SHGetFolderPathA(int folder) {
  char path[MAX_PATH] = {};
  // A folder that cannot be found gives an empty string, not an error.
  if (FAILED(::SHGetFolderPathA(nullptr, folder, nullptr, 0, path))) return {};
  return path;
}

}  // namespace platform::win32
