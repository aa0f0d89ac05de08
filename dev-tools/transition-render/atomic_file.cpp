#include "dev-tools/transition-render/atomic_file.h"

#include <unistd.h>

#include <system_error>

#include "common/errors.h"
#include "container/file_replacement.h"

namespace render {

void WriteFileAtomically(const std::string& path, const std::function<void(const std::string& temporaryPath)>& write) {
  // The process id keeps two renderers writing into one folder from sharing a temporary file.
  const std::string temporaryPath = path + ".partial-" + std::to_string(::getpid());
  container::FileReplacement replacement(temporaryPath, path);
  write(temporaryPath);
  if (const std::error_code error = replacement.Commit()) {
    throw saver::EInOutError("Cannot write file \"" + path + "\". " + error.message(), error.value());
  }
}

}  // namespace render
