#include "container/file_replacement.h"

#include <utility>

namespace container {

namespace fs = std::filesystem;

FileReplacement::FileReplacement(fs::path temporary, fs::path target)
    : temporary_(std::move(temporary)), target_(std::move(target)) {}

FileReplacement::~FileReplacement() {
  if (!committed_) RemoveTemporary();
}

std::error_code FileReplacement::Commit() {
  std::error_code error;
  fs::rename(temporary_, target_, error);
  if (error) {
    RemoveTemporary();
  } else {
    committed_ = true;
  }
  return error;
}

void FileReplacement::RemoveTemporary() noexcept {
  std::error_code ignored;
  fs::remove(temporary_, ignored);
}

}  // namespace container
