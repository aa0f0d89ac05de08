#pragma once
// Writing a file so that it appears whole or not at all: the content goes to a temporary file
// beside its place, which takes the place by a rename only once it is complete. A failure on the
// way leaves whatever was there before, and no temporary file. Every program that saves a file
// the user keeps (the packed program, a photo list, a rendered frame) saves it so.

#include <filesystem>
#include <system_error>

namespace container {

class FileReplacement {
 public:
  // The caller writes to temporary, a name of its choice beside target.
  FileReplacement(std::filesystem::path temporary, std::filesystem::path target);
  // Removes the temporary file unless it took its place.
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  const std::filesystem::path& Temporary() const { return FTemporary; }

  // Renames the temporary file to the target, replacing any file there. On failure the
  // temporary file is removed at once and the rename's error is the answer.
  std::error_code Commit();

 private:
  void RemoveTemporary() noexcept;

  std::filesystem::path FTemporary;
  std::filesystem::path FTarget;
  bool FCommitted = false;
};

}  // namespace container
