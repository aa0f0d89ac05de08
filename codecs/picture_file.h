#pragma once
// Whole-file reading for the picture decoders and safe file writing for the encoders.

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace codecs {

// Throws EFOpenError when the file cannot be opened ("Cannot open file "<path>". <reason>"),
// EInOutError when reading fails, and EInvalidGraphic when the file is larger than any picture
// the loaders accept (kMaxPictureFileBytes).
std::vector<std::uint8_t> ReadPictureFile(const std::string& path);

// Whether the file holds exactly these bytes now. It is read and compared piece by piece, so the
// check needs no buffer of the file's size: a large buffer is fresh memory, and touching fresh
// memory costs more than reading the file. A file that cannot be opened or read fails as in
// ReadPictureFile; one that differs is reported as soon as a piece differs.
bool PictureFileHolds(const std::string& path, std::span<const std::uint8_t> bytes);

// A file being written. Creating it throws EFOpenError ("Cannot create file "<path>". <reason>");
// Write and Commit throw EInOutError. A regular file that is destroyed without a successful
// commit is removed, so a failed save never leaves a truncated picture behind.
class OutputFile {
 public:
  explicit OutputFile(std::string path);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // For libraries that write through the C stream themselves.
  std::FILE* Stream() { return FFile; }
  const std::string& Path() const { return FPath; }

  void Write(std::span<const std::uint8_t> bytes);
  // Flushes and closes the file; afterwards it is kept.
  void Commit();

 private:
  [[noreturn]] void Fail(int error);
  void RemovePartialFile() const;

  std::string FPath;
  std::FILE* FFile = nullptr;
};

}  // namespace codecs
