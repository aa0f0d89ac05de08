/*
 * Creates a folder with a random number in its name and deletes it with its contents in the
 * destructor. The constructor either leaves FPath naming a folder it made itself or throws, so
 * Write and Path need no check of their own. The paths they return are of use only while the
 * object lives.
 */
#include "maker/core/temporary_folder.h"

#include <fstream>
#include <random>
#include <system_error>

#include "maker/core/maker_error.h"
#include "maker/core/text_paths.h"

namespace maker {

namespace fs = std::filesystem;

TemporaryFolder::TemporaryFolder(const std::string& prefix) {
  std::error_code error;
  const fs::path parent = fs::temp_directory_path(error);
  if (error) throw EMakerError("the system names no temporary folder: " + error.message());
  std::random_device seed;
  std::mt19937 random(seed());
  // create_directory answers false for a name that exists already: another one is drawn.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path candidate = parent / PathFromText(prefix + std::to_string(random() % 100000000));
    if (fs::create_directory(candidate, error)) {
      FPath = candidate;
      return;
    }
    // A real failure would most likely recur under another name, so only a taken name leads to a
    // new draw.
    if (error) break;
  }
  throw EMakerError("cannot create a temporary folder in " + TextFromPath(parent) +
                    (error ? ": " + error.message() : ""));
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  // This form reports a failure in ignored instead of throwing it out of the destructor.
  fs::remove_all(FPath, ignored);
}

std::string TemporaryFolder::Write(const std::string& name, const void* data, std::size_t size) const {
  const fs::path path = FPath / PathFromText(name);
  std::ofstream file(path, std::ios::binary);
  file.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  // Closing writes out what is still buffered, so the check after it also catches a disk that
  // fills up at the end.
  file.close();
  if (!file) throw EMakerError("cannot write the temporary file " + TextFromPath(path));
  return TextFromPath(path);
}

std::string TemporaryFolder::Path(const std::string& name) const { return TextFromPath(FPath / PathFromText(name)); }

}  // namespace maker
