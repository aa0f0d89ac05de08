#include "dev-tools/transition-render/atomic_file.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "common/errors.h"

namespace render {

void WriteFileAtomically(const std::string& path, const std::function<void(const std::string& temporaryPath)>& write) {
  // The process id keeps two renderers writing into one folder from sharing a temporary file.
  const std::string temporaryPath = path + ".partial-" + std::to_string(::getpid());
  const auto removeTemporary = [&temporaryPath] {
    std::error_code ignored;
    std::filesystem::remove(temporaryPath, ignored);
  };
  try {
    write(temporaryPath);
  } catch (...) {
    removeTemporary();
    throw;
  }
  std::error_code error;
  std::filesystem::rename(temporaryPath, path, error);
  if (error) {
    removeTemporary();
    throw saver::EInOutError("Cannot write file \"" + path + "\". " + error.message(), error.value());
  }
}

}  // namespace render
