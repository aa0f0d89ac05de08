#include "platform/headless/headless_system.h"

namespace platform::headless {

bool HeadlessSystem::DeleteFileA(const std::string& path) {
  deletedFiles_.push_back(path);
  return true;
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

}  // namespace platform::headless
