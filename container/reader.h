#pragma once
// The three reading steps both programs build their readers from:
//
//   auto container = ReadContainerTrailer();          // std::nullopt: no container
//   for each entry to read:
//     EntryHeader header = ReadEntryHeader(container->File);
//     CopyEntryData(container->File, header.DataSize, prefix + header.Name);
//   container->File.Close();
//
// Every failure raises saver::EInOutError (or saver::EOutOfMemory) and ends the reading;
// files written before it stay as they are.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "container/binary_file.h"
#include "container/format.h"

namespace container {

struct OpenContainer {
  BinaryFile File;  // positioned at the first entry header
  std::uint32_t FirstEntryOffset = 0;
  std::int32_t EntryCount = 0;
};

// The trailer at the end of file, when its signature matches. A file too short for a trailer
// fails ("I/O error 131").
std::optional<ContainerTrailer> ReadTrailer(BinaryFile& file);

// Opens the running program's own executable and tests its trailer.
std::optional<OpenContainer> ReadContainerTrailer();
// The same for the file at path. Without a valid signature the file is closed again and
// the answer is std::nullopt; a file too short for a trailer fails ("I/O error 131").
std::optional<OpenContainer> ReadContainerTrailer(const std::string& path);

// Reads the next 260-byte header; the file is left at the entry's data. A name that would
// leave the caller's directory (see IsPlainFileName) fails as "Invalid filename".
EntryHeader ReadEntryHeader(BinaryFile& file);
// The same for the header at position; where the file stands afterwards is not defined.
EntryHeader ReadEntryHeaderAt(BinaryFile& file, std::int64_t position);

// The first count bytes of the data of the entry whose header is at headerOffset.
std::string ReadEntryDataAt(BinaryFile& file, std::int64_t headerOffset, std::uint32_t count);

// Creates targetPath (replacing any file of that name) and copies the entry's dataSize bytes
// into it; the file is left at the next header. Data reaching past the end of the file fails
// as "Read beyond end of file", leaving the target empty.
void CopyEntryData(BinaryFile& file, std::uint32_t dataSize, const std::string& targetPath);

// The largest piece an entry is copied in. An entry may be as large as the container (a
// screensaver of a whole photo library inside its setup program); held whole it would not fit
// a 32-bit program's memory, and one piece of this size costs no more time than one write.
inline constexpr std::size_t kCopyPieceSize = std::size_t{1} << 20;

// Copies dataSize bytes from the file's position into target, a piece at a time. stopRequested,
// when given, is asked before each piece: true ends the copy there and the answer is false.
bool CopyEntryPieces(BinaryFile& file, std::uint32_t dataSize, BinaryFile& target,
                     const std::function<bool()>& stopRequested = {});

}  // namespace container
