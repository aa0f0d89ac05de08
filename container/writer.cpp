#include "container/writer.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <system_error>

#include "common/errors.h"
#include "common/text_case.h"
#include "container/binary_file.h"
#include "container/executable_image.h"
#include "container/file_replacement.h"
#include "container/filesystem_path.h"
#include "container/format.h"
#include "container/pack_error.h"
#include "container/reader.h"

namespace container {
namespace {

namespace fs = std::filesystem;

constexpr int kErrorFileExists = 80;

// Runs an operation on a file and names the file in any I/O error it raises.
template <typename Operation>
auto OnFile(const std::string& verb, const std::string& path, Operation operation) {
  // Catches EInOutError alone, so an EPackError thrown inside the operation passes through with
  // its own message.
  try {
    return operation();
  } catch (const saver::EInOutError& error) {
    throw EPackError("cannot " + verb + " " + path + ": " + error.what());
  }
}

// The packing tool and the listing take a file too short for a trailer as one without a
// container.
std::optional<ContainerTrailer> FindTrailer(BinaryFile& file) {
  if (file.Size() < static_cast<std::int64_t>(kTrailerSize)) return std::nullopt;
  return ReadTrailer(file);
}

void CheckNames(const std::vector<PackInput>& inputs, std::vector<std::string>& warnings) {
  std::set<std::string> seen;
  for (const PackInput& input : inputs) {
    if (!IsPlainFileName(input.Name)) {
      throw EPackError("entry name \"" + input.Name + "\" (for " + input.SourcePath +
                       ") is not a plain file name: it must not be empty, \".\" or \"..\", and "
                       "must not contain \"\\\", \"/\" or \":\"");
    }
    if (input.Name.size() > kMaxNameLength) {
      throw EPackError("entry name \"" + input.Name + "\" is " + std::to_string(input.Name.size()) +
                       " bytes long; at most " + std::to_string(kMaxNameLength) + " fit");
    }
    // File names compare without regard to case where the entries are unpacked.
    if (!seen.insert(saver::Lowercase(input.Name)).second) {
      warnings.push_back("entry name \"" + input.Name +
                         "\" appears more than once; unpacking keeps only the last of them");
    }
  }
}

// Compares the files behind the paths, so another spelling of the same path is caught too. An
// output that does not exist yet sets error and yields false, which counts as different.
void CheckOutputIsNoInput(const std::string& programPath, const std::string& outputPath,
                          const std::vector<PackInput>& inputs) {
  auto refuseIfSame = [&](const std::string& inputPath) {
    std::error_code error;
    if (fs::equivalent(FileSystemPath(outputPath), FileSystemPath(inputPath), error)) {
      throw EPackError("the output " + outputPath + " is the input " + inputPath +
                       "; choose another output");
    }
  };
  refuseIfSame(programPath);
  for (const PackInput& input : inputs) refuseIfSame(input.SourcePath);
}

// The temporary file the output is written to, beside it, created anew under a name no other
// file has; removed again unless committed.
class PartialOutput {
 public:
  explicit PartialOutput(const std::string& outputPath) : FOutputPath(outputPath) {
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; !FFile; ++attempt) {
      FPath = outputPath + ".partial-" + std::to_string(random() % 1000000);
      try {
        FFile.emplace(BinaryFile::CreateNew(FPath));
      } catch (const saver::EInOutError& error) {
        if (error.ErrorCode() != kErrorFileExists || attempt == 20) {
          throw EPackError("cannot create " + FPath + ": " + error.what());
        }
      }
    }
    FReplacement.emplace(FileSystemPath(FPath), FileSystemPath(FOutputPath));
  }
  PartialOutput(const PartialOutput&) = delete;
  PartialOutput& operator=(const PartialOutput&) = delete;

  void Write(const void* data, std::size_t count) {
    OnFile("write", FPath, [&] { FFile->WriteAll(data, count); });
  }

  // Closes the file, gives it the program's permissions and puts it in the output's place.
  void Commit(const std::string& programPath) {
    OnFile("write", FPath, [&] { FFile->Close(); });
    std::error_code error;
    const fs::perms permissions = fs::status(FileSystemPath(programPath), error).permissions();
    if (!error) fs::permissions(FReplacement->Temporary(), permissions, error);
    error = FReplacement->Commit();
    if (error) throw EPackError("cannot write " + FOutputPath + ": " + error.message());
  }

 private:
  std::string FOutputPath;
  std::string FPath;
  // Declared before the file, so that an uncommitted file is closed before it is removed.
  std::optional<FileReplacement> FReplacement;
  std::optional<BinaryFile> FFile;
};

void CopyBytes(BinaryFile& source, const std::string& sourcePath, std::int64_t count,
               PartialOutput& output) {
  std::vector<char> buffer(static_cast<std::size_t>(std::min<std::int64_t>(count, 1 << 20)));
  while (count > 0) {
    const auto chunk = static_cast<std::size_t>(std::min<std::int64_t>(count, buffer.size()));
    OnFile("read", sourcePath, [&] { source.ReadExactly(buffer.data(), chunk); });
    output.Write(buffer.data(), chunk);
    count -= static_cast<std::int64_t>(chunk);
  }
}

struct OpenInput {
  BinaryFile File;
  std::int64_t Size;
};

OpenInput OpenEntrySource(const PackInput& input) {
  BinaryFile file = OnFile("read", input.SourcePath,
                           [&] { return BinaryFile::OpenForReading(input.SourcePath); });
  const std::int64_t size = OnFile("read", input.SourcePath, [&] { return file.Size(); });
  if (size > kMaxEntrySize) {
    throw EPackError(input.SourcePath + " is " + std::to_string(size) +
                     " bytes long; an entry holds at most " + std::to_string(kMaxEntrySize) +
                     " bytes");
  }
  return {std::move(file), size};
}

}  // namespace

PackResult AppendContainer(const std::string& programPath, const std::string& outputPath,
                           const std::vector<PackInput>& inputs) {
  PackResult result;
  CheckNames(inputs, result.Warnings);
  CheckOutputIsNoInput(programPath, outputPath, inputs);

  BinaryFile program =
      OnFile("read", programPath, [&] { return BinaryFile::OpenForReading(programPath); });
  std::int64_t imageLength = 0;
  OnFile("read", programPath, [&] {
    if (FindTrailer(program)) {
      throw EPackError(programPath +
                       " already carries a container; pack from the program without one");
    }
    try {
      imageLength = ExecutableImageLength(program);
    } catch (const EPackError& error) {
      throw EPackError(programPath + ": " + error.what());
    }
    const std::int64_t leftOut = program.Size() - imageLength;
    if (leftOut > 0) {
      result.Warnings.push_back("leaving out " + std::to_string(leftOut) + " bytes of " +
                                programPath + " that follow its executable image");
    }
  });
  if (imageLength >= kMaxPackedSize) {
    throw EPackError("the executable image of " + programPath + " is " +
                     std::to_string(imageLength) +
                     " bytes long; the container must start below 2 GiB");
  }
  result.FirstEntryOffset = static_cast<std::uint32_t>(imageLength);

  // Each input is opened once to check it and again to copy it: thousands of photographs held
  // open at once would pass the number of files a process may open.
  std::vector<std::int64_t> sizes;
  std::int64_t packedSize = imageLength + static_cast<std::int64_t>(kTrailerSize);
  for (const PackInput& input : inputs) {
    sizes.push_back(OpenEntrySource(input).Size);
    packedSize += static_cast<std::int64_t>(kEntryHeaderSize) + sizes.back();
  }
  if (packedSize >= kMaxPackedSize) {
    throw EPackError("the packed file would be " + std::to_string(packedSize) +
                     " bytes long; it must stay below 2 GiB");
  }

  PartialOutput output(outputPath);
  OnFile("read", programPath, [&] { program.Seek(0); });
  CopyBytes(program, programPath, imageLength, output);
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    OpenInput source = OpenEntrySource(inputs[i]);
    if (source.Size != sizes[i]) {
      throw EPackError(inputs[i].SourcePath + " changed its size while it was packed");
    }
    const auto header = EncodeEntryHeader({inputs[i].Name, static_cast<std::uint32_t>(source.Size)});
    output.Write(header.data(), header.size());
    CopyBytes(source.File, inputs[i].SourcePath, source.Size, output);
  }
  const auto trailer =
      EncodeTrailer(result.FirstEntryOffset, static_cast<std::int32_t>(inputs.size()));
  output.Write(trailer.data(), trailer.size());
  output.Commit(programPath);
  return result;
}

std::optional<ContainerListing> ListContainer(const std::string& path) {
  BinaryFile file = BinaryFile::OpenForReading(path);
  const std::optional<ContainerTrailer> trailer = FindTrailer(file);
  if (!trailer) return std::nullopt;

  ContainerListing listing;
  listing.FirstEntryOffset = trailer->FirstEntryOffset;
  listing.EntryCount = trailer->EntryCount;
  // Headers and data must end at or before this offset, which is the bound for the checks in the
  // loop.
  const std::int64_t trailerStart = file.Size() - static_cast<std::int64_t>(kTrailerSize);
  std::int64_t position = trailer->FirstEntryOffset;
  if (position >= kMaxPackedSize) {
    listing.Problem = "the first entry offset " + std::to_string(position) + " is 2 GiB or more";
    return listing;
  }
  if (trailer->EntryCount < 0) {
    listing.Problem = "the entry count " + std::to_string(trailer->EntryCount) + " is negative";
    return listing;
  }
  for (std::int32_t index = 1; index <= trailer->EntryCount; ++index) {
    const std::string which =
        "entry " + std::to_string(index) + " of " + std::to_string(trailer->EntryCount);
    if (position + static_cast<std::int64_t>(kEntryHeaderSize) > trailerStart) {
      listing.Problem =
          which + ": its header at offset " + std::to_string(position) + " runs into the trailer";
      return listing;
    }
    file.Seek(position);
    EntryHeaderBytes bytes;
    file.ReadExactly(bytes.data(), bytes.size());
    EntryHeader header = DecodeEntryHeader(bytes);
    // Recorded before its name and size are checked, so a listing with a Problem still shows the
    // entry at fault.
    listing.Entries.push_back({header.Name, header.DataSize, position});
    // Computed in 64 bits, so a DataSize near 4 GiB cannot wrap. A header at 100,000 with 5,000
    // bytes of data puts the next one at 105,260.
    position += static_cast<std::int64_t>(kEntryHeaderSize) + header.DataSize;
    if (!IsPlainFileName(header.Name)) {
      listing.Problem = which + ": \"" + header.Name + "\" is not a plain file name";
      return listing;
    }
    if (position > trailerStart) {
      listing.Problem = which + ": its " + std::to_string(header.DataSize) +
                        " bytes of data reach into the trailer";
      return listing;
    }
  }
  if (position != trailerStart) {
    listing.Problem = std::to_string(trailerStart - position) +
                      " bytes lie between the last entry and the trailer";
  }
  return listing;
}

}  // namespace container
