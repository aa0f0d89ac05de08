#pragma once
// The operating-system seam for tests: every call is recorded, every answer scripted.
// Nothing here touches the machine.

#include <functional>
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

class HeadlessSystem : public OperatingSystem {
 public:
  // Scripted answers.
  void SetModuleFileName(const std::string& path) { moduleFileName_ = path; }
  // An empty text stands for a system that reports no system directory.
  void SetSystemDirectory(const std::string& path) { systemDirectory_ = path; }
  // Runs when a message box would be shown, and answers for the user; without one the
  // user presses OK.
  void SetMessageBoxAnswer(std::function<int(const MessageBoxCall&)> answer) { messageBoxAnswer_ = std::move(answer); }

  // The calls made so far, in order.
  const std::vector<std::string>& DeletedFiles() const { return deletedFiles_; }
  const std::vector<ShellExecuteCall>& ShellExecutes() const { return shellExecutes_; }
  const std::vector<MessageBoxCall>& MessageBoxes() const { return messageBoxes_; }

  std::string GetModuleFileNameA() override { return moduleFileName_; }
  std::string GetSystemDirectoryA() override { return systemDirectory_; }
  bool DeleteFileA(const std::string& path) override;
  std::intptr_t ShellExecuteA(WindowHandle owner, const std::string& verb, const std::string& file,
                              const std::string& parameters, const std::optional<std::string>& directory,
                              int showCommand) override;
  int MessageBoxA(WindowHandle owner, const std::string& text, const std::string& caption, unsigned style) override;

 private:
  std::string moduleFileName_ = "C:\\Program Files\\Program.exe";
  std::string systemDirectory_ = "C:\\WINDOWS\\system32";
  std::function<int(const MessageBoxCall&)> messageBoxAnswer_;
  std::vector<std::string> deletedFiles_;
  std::vector<ShellExecuteCall> shellExecutes_;
  std::vector<MessageBoxCall> messageBoxes_;
};

}  // namespace platform::headless
