#include "container/file_replacement.h"

#include <utility>

namespace container {

namespace fs = std::filesystem;

FileReplacement::FileReplacement(fs::path temporary, fs::path target)
    : FTemporary(std::move(temporary)), FTarget(std::move(target)) {}

FileReplacement::~FileReplacement() {
  if (!FCommitted) RemoveTemporary();
}

std::error_code FileReplacement::Commit() {
  std::error_code error;
  fs::rename(FTemporary, FTarget, error);
  if (error) {
    RemoveTemporary();
  } else {
    FCommitted = true;
  }
  return error;
}

void FileReplacement::RemoveTemporary() noexcept {
  std::error_code ignored;
  fs::remove(FTemporary, ignored);
}

}  // namespace container
