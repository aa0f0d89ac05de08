#include "codecs/picture_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

#include "common/errors.h"
#include "graphics/picture_limits.h"

namespace codecs {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

constexpr std::size_t kChunkBytes = 1 << 20;
constexpr std::size_t kComparedPieceBytes = 64 << 10;

// The file's length when the system can tell it cheaply, else 0; only a hint for reserving.
std::size_t LengthHint(std::FILE* file) {
  if (std::fseek(file, 0, SEEK_END) != 0) return 0;
  const long length = std::ftell(file);
  std::rewind(file);
  if (length <= 0 || static_cast<std::uint64_t>(length) > graphics::kMaxPictureFileBytes) return 0;
  return static_cast<std::size_t>(length);
}

FileHandle OpenForReading(const std::string& path) {
  FileHandle file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    throw saver::EFOpenError("Cannot open file \"" + path + "\". " + std::strerror(errno));
  }
  return file;
}

void CheckRead(std::FILE* file, const std::string& path) {
  if (std::ferror(file)) {
    const int error = errno;
    throw saver::EInOutError("Cannot read file \"" + path + "\". " + std::strerror(error), error);
  }
}

}  // namespace

std::vector<std::uint8_t> ReadPictureFile(const std::string& path) {
  FileHandle file = OpenForReading(path);

  std::vector<std::uint8_t> bytes;
  // One chunk more than the file's length, so that the read that meets the end needs no
  // reallocation.
  bytes.reserve(LengthHint(file.get()) + kChunkBytes);
  // Read in chunks up to the limit rather than trusting the reported length: the file may be a
  // pipe, or change while it is read.
  for (;;) {
    const std::size_t used = bytes.size();
    bytes.resize(used + kChunkBytes);
    const std::size_t got = std::fread(bytes.data() + used, 1, kChunkBytes, file.get());
    bytes.resize(used + got);
    if (bytes.size() > graphics::kMaxPictureFileBytes) {
      throw saver::EInvalidGraphic("Picture file too large (\"" + path + "\" has more than " +
                                   std::to_string(graphics::kMaxPictureFileBytes) + " bytes)");
    }
    if (got < kChunkBytes) break;
  }
  CheckRead(file.get(), path);
  return bytes;
}

bool PictureFileHolds(const std::string& path, std::span<const std::uint8_t> bytes) {
  FileHandle file = OpenForReading(path);
  // Small enough to come from memory the heap has handed out before.
  std::vector<std::uint8_t> piece(kComparedPieceBytes);
  std::size_t compared = 0;
  for (;;) {
    const std::size_t got = std::fread(piece.data(), 1, piece.size(), file.get());
    if (got > bytes.size() - compared || !std::equal(piece.begin(), piece.begin() + got, bytes.begin() + compared)) {
      return false;
    }
    compared += got;
    if (got < piece.size()) break;
  }
  CheckRead(file.get(), path);
  return compared == bytes.size();
}

OutputFile::OutputFile(std::string path) : FPath(std::move(path)) {
  FFile = std::fopen(FPath.c_str(), "wb");
  if (!FFile) {
    throw saver::EFOpenError("Cannot create file \"" + FPath + "\". " + std::strerror(errno));
  }
}

OutputFile::~OutputFile() {
  if (FFile) {
    std::fclose(FFile);
    RemovePartialFile();
  }
}

void OutputFile::Write(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return;
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), FFile) != bytes.size()) Fail(errno);
}

void OutputFile::Commit() {
  errno = 0;
  const bool flushed = std::fflush(FFile) == 0 && !std::ferror(FFile);
  const int flushError = errno;
  const bool closed = std::fclose(FFile) == 0;
  const int closeError = errno;
  FFile = nullptr;
  if (!flushed || !closed) {
    RemovePartialFile();
    Fail(!flushed ? flushError : closeError);
  }
}

// Only a regular file is ours to remove: a path may name a device or a pipe.
void OutputFile::RemovePartialFile() const {
  std::error_code ignored;
  if (std::filesystem::is_regular_file(FPath, ignored)) std::filesystem::remove(FPath, ignored);
}

void OutputFile::Fail(int error) {
  throw saver::EInOutError("Cannot write file \"" + FPath + "\". " +
                               (error != 0 ? std::strerror(error) : "Disk full or write error"),
                           error);
}

}  // namespace codecs
