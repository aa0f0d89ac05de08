#include "platform/win32/win32_system.h"

#include <windows.h>
#include <shellapi.h>

#include <vector>

#include "platform/win32/handles.h"

namespace platform::win32 {

static_assert(message_box::kIconError == MB_ICONERROR && message_box::kTaskModal == MB_TASKMODAL &&
              message_box::kOk == MB_OK && message_box::kAnswerOk == IDOK && kShowNormal == SW_SHOWNORMAL);

std::string Win32System::GetModuleFileNameA() {
  // The system cuts the path to the buffer without saying so, except by filling it.
  std::vector<char> buffer(MAX_PATH + 1);
  for (;;) {
    const DWORD length = ::GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length < buffer.size()) return std::string(buffer.data(), length);
    buffer.resize(buffer.size() * 2);
  }
}

std::string Win32System::GetSystemDirectoryA() {
  char buffer[MAX_PATH + 1] = {};
  const UINT length = ::GetSystemDirectoryA(buffer, MAX_PATH);
  // 0 is a failure; a length beyond the buffer is the size the path would need.
  if (length == 0 || length >= MAX_PATH) return {};
  return std::string(buffer, length);
}

bool Win32System::DeleteFileA(const std::string& path) { return ::DeleteFileA(path.c_str()) != 0; }

std::intptr_t Win32System::ShellExecuteA(WindowHandle owner, const std::string& verb, const std::string& file,
                                         const std::string& parameters, const std::optional<std::string>& directory,
                                         int showCommand) {
  const HINSTANCE result = ::ShellExecuteA(ToHwnd(owner), verb.c_str(), file.c_str(), parameters.c_str(),
                                           directory ? directory->c_str() : nullptr, showCommand);
  return reinterpret_cast<std::intptr_t>(result);
}

int Win32System::MessageBoxA(WindowHandle owner, const std::string& text, const std::string& caption,
                             unsigned style) {
  return ::MessageBoxA(ToHwnd(owner), text.c_str(), caption.c_str(), style);
}

}  // namespace platform::win32
