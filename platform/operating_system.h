#pragma once
// The one seam for the operating-system calls the programs make. The Windows backend passes
// each call to the system; the headless backend records it and answers as a test scripts it.
// Methods carry the names of the calls they stand for, so each maps to one system call.

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// A window of the window system; 0 is no window.
using WindowHandle = std::uintptr_t;

// Message box styles and answers, with the values the system uses.
namespace message_box {
inline constexpr unsigned kOk = 0x0000;
inline constexpr unsigned kIconError = 0x0010;
inline constexpr unsigned kTaskModal = 0x2000;
inline constexpr int kAnswerOk = 1;
}  // namespace message_box

// The show command "normal" for a started program's window.
inline constexpr int kShowNormal = 1;

class OperatingSystem {
 public:
  virtual ~OperatingSystem() = default;

  // The full path of the running program's file.
  virtual std::string GetModuleFileNameA() = 0;
  // The system directory as the system reports it; empty when it reports none.
  virtual std::string GetSystemDirectoryA() = 0;
  // True when the file was deleted.
  virtual bool DeleteFileA(const std::string& path) = 0;
  // Starts file with parameters; no directory means the current one. Values above 32 mean
  // success; nothing waits for the started program.
  virtual std::intptr_t ShellExecuteA(WindowHandle owner, const std::string& verb, const std::string& file,
                                      const std::string& parameters, const std::optional<std::string>& directory,
                                      int showCommand) = 0;
  // Shows a modal message box and answers the button the user chose.
  virtual int MessageBoxA(WindowHandle owner, const std::string& text, const std::string& caption,
                          unsigned style) = 0;
};

}  // namespace platform
