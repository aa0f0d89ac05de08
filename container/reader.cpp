#include "container/reader.h"

#include <algorithm>
#include <memory>
#include <new>

#include "common/errors.h"
#include "container/io_error.h"
#include "container/own_executable.h"

namespace container {

std::optional<OpenContainer> ReadContainerTrailer() {
  return ReadContainerTrailer(OwnExecutablePath());
}

std::optional<ContainerTrailer> ReadTrailer(BinaryFile& file) {
  file.Seek(file.Size() - static_cast<std::int64_t>(kTrailerSize));
  TrailerBytes bytes;
  file.ReadExactly(bytes.data(), bytes.size());
  const ContainerTrailer trailer = DecodeTrailer(bytes);
  if (!SignatureMatches(trailer)) return std::nullopt;
  return trailer;
}

std::optional<OpenContainer> ReadContainerTrailer(const std::string& path) {
  BinaryFile file = BinaryFile::OpenForReading(path);
  const std::optional<ContainerTrailer> trailer = ReadTrailer(file);
  if (!trailer) return std::nullopt;
  // The offset is taken as a signed 32-bit position: from 2^31 on it is negative and the
  // seek fails, as it always has on the system the programs run on.
  file.Seek(static_cast<std::int32_t>(trailer->FirstEntryOffset));
  return OpenContainer{std::move(file), trailer->FirstEntryOffset, trailer->EntryCount};
}

namespace {

EntryHeader DecodeCheckedEntryHeader(const EntryHeaderBytes& bytes) {
  EntryHeader header = DecodeEntryHeader(bytes);
  if (!IsPlainFileName(header.Name)) RaiseIoError(kErrorPathNotFound);
  return header;
}

}  // namespace

EntryHeader ReadEntryHeader(BinaryFile& file) {
  EntryHeaderBytes bytes;
  file.ReadExactly(bytes.data(), bytes.size());
  return DecodeCheckedEntryHeader(bytes);
}

EntryHeader ReadEntryHeaderAt(BinaryFile& file, std::int64_t position) {
  EntryHeaderBytes bytes;
  file.ReadExactlyAt(position, bytes.data(), bytes.size());
  return DecodeCheckedEntryHeader(bytes);
}

std::string ReadEntryDataAt(BinaryFile& file, std::int64_t headerOffset, std::uint32_t count) {
  std::string data(count, '\0');
  file.ReadExactlyAt(headerOffset + static_cast<std::int64_t>(kEntryHeaderSize), data.data(), data.size());
  return data;
}

void CopyEntryData(BinaryFile& file, std::uint32_t dataSize, const std::string& targetPath) {
  BinaryFile target = BinaryFile::CreateForWriting(targetPath);
  // Checked before anything is copied, so that a damaged size leaves the target empty.
  if (dataSize > file.Size() - file.Position()) RaiseReadBeyondEnd();
  CopyEntryPieces(file, dataSize, target);
  target.Close();
}

bool CopyEntryPieces(BinaryFile& file, std::uint32_t dataSize, BinaryFile& target,
                     const std::function<bool()>& stopRequested) {
  std::unique_ptr<char[]> buffer;
  try {
    // A small entry gets a buffer of its own size. The contents stay uninitialised, since each
    // piece is read in full before it is written.
    buffer = std::make_unique_for_overwrite<char[]>(std::min<std::size_t>(dataSize, kCopyPieceSize));
  } catch (const std::bad_alloc&) {
    throw saver::EOutOfMemory();
  }
  // 2,500,000 bytes go as two pieces of 1,048,576 and one of 402,848; a size of 0 copies nothing
  // and answers true.
  for (std::uint32_t left = dataSize; left > 0;) {
    if (stopRequested && stopRequested()) return false;
    const auto piece = static_cast<std::uint32_t>(std::min<std::size_t>(left, kCopyPieceSize));
    file.ReadExactly(buffer.get(), piece);
    target.WriteAll(buffer.get(), piece);
    left -= piece;
  }
  return true;
}

}  // namespace container
