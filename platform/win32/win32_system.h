#pragma once
// The operating-system seam on Windows: every call goes to the system.

#include "platform/operating_system.h"

namespace platform::win32 {

class Win32System : public OperatingSystem {
 public:
  std::string GetModuleFileNameA() override;
  std::string GetSystemDirectoryA() override;
  bool DeleteFileA(const std::string& path) override;
  std::intptr_t ShellExecuteA(WindowHandle owner, const std::string& verb, const std::string& file,
                              const std::string& parameters, const std::optional<std::string>& directory,
                              int showCommand) override;
  int MessageBoxA(WindowHandle owner, const std::string& text, const std::string& caption, unsigned style) override;
};

}  // namespace platform::win32
