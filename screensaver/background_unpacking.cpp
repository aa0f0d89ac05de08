#include "screensaver/background_unpacking.h"

#include <system_error>
#include <utility>

#include "container/reader.h"

namespace screensaver {
namespace {

BackgroundUnpacking* runningUnpacking = nullptr;

}  // namespace

BackgroundUnpacking::PieceObserver BackgroundUnpacking::BeforeEachPiece;

BackgroundUnpacking::BackgroundUnpacking(std::string tempPrefix, std::string containerPath,
                                         container::BinaryFile file, std::vector<container::IndexedEntry> entries)
    : FTempPrefix(std::move(tempPrefix)),
      FContainerPath(std::move(containerPath)),
      FFile(std::move(file)),
      FEntries(std::move(entries)),
      FStates(FEntries.size(), State::Pending) {
  FPaths.reserve(FEntries.size());
  FIndexByPath.reserve(FEntries.size());
  for (std::size_t index = 0; index < FEntries.size(); ++index) {
    FPaths.push_back(FTempPrefix + FEntries[index].Name);
    FIndexByPath[FPaths.back()] = index;
  }
  // An entry whose name comes again later would only be replaced by it: the file ends up
  // holding the last one's bytes, as when every entry is written in order.
  for (std::size_t index = 0; index < FEntries.size(); ++index) {
    if (FIndexByPath.at(FPaths[index]) != index) FStates[index] = State::Written;
  }
}

BackgroundUnpacking::~BackgroundUnpacking() { Stop(); }

std::uint64_t BackgroundUnpacking::BytesToWrite() const {
  std::uint64_t bytes = 0;
  for (std::size_t index = 0; index < FEntries.size(); ++index) {
    if (FIndexByPath.at(FPaths[index]) == index) bytes += FEntries[index].DataSize;
  }
  return bytes;
}

void BackgroundUnpacking::WriteNow(const std::function<bool(const container::IndexedEntry&)>& wanted) {
  for (std::size_t index = 0; index < FEntries.size(); ++index) {
    if (FStates[index] != State::Pending || !wanted(FEntries[index])) continue;
    Write(FFile, index);
    FStates[index] = State::Written;
  }
}

void BackgroundUnpacking::StartWorker() {
  FWorkerEnded = false;
  try {
    FWorker = std::thread(&BackgroundUnpacking::Work, this);
  } catch (const std::system_error&) {
    // No thread to be had: the start writes everything itself, as it did before it had one.
    FWritingTheRest = true;
    Work();
  }
}

void BackgroundUnpacking::Work() {
  try {
    for (;;) {
      std::ptrdiff_t index = -1;
      {
        std::unique_lock lock(FMutex);
        // Until the rest may be written, only what is asked for; then until nothing is left.
        while (!FStopRequested) {
          index = NextForWorker();
          if (index >= 0 || FWritingTheRest) break;
          FChanged.wait(lock);
        }
      }
      if (index < 0) break;
      const bool whole = Write(FFile, static_cast<std::size_t>(index));
      const std::lock_guard lock(FMutex);
      // A file stopped part way stays "being written": nobody reads it, the close deletes it.
      if (whole) FStates[static_cast<std::size_t>(index)] = State::Written;
      FChanged.notify_all();
      if (!whole) break;
    }
  } catch (...) {
    const std::lock_guard lock(FMutex);
    FFailure = std::current_exception();
  }
  // The container stays open no longer than it is read: on Windows an open file holds on to it.
  try {
    FFile.Close();
  } catch (...) {
  }
  const std::lock_guard lock(FMutex);
  FWorkerEnded = true;
  FChanged.notify_all();
}

std::ptrdiff_t BackgroundUnpacking::NextForWorker() {
  if (FStopRequested) return -1;
  std::ptrdiff_t index = -1;
  if (FRequested >= 0 && FStates[static_cast<std::size_t>(FRequested)] == State::Pending) {
    index = FRequested;
  } else if (FWritingTheRest) {
    while (FWorkerCursor < FStates.size() && FStates[FWorkerCursor] != State::Pending) ++FWorkerCursor;
    if (FWorkerCursor < FStates.size()) index = static_cast<std::ptrdiff_t>(FWorkerCursor);
  }
  FRequested = -1;
  if (index >= 0) FStates[static_cast<std::size_t>(index)] = State::Writing;
  return index;
}

bool BackgroundUnpacking::Write(container::BinaryFile& file, std::size_t index) {
  const container::IndexedEntry& entry = FEntries[index];
  file.Seek(entry.DataOffset);
  container::BinaryFile target = container::BinaryFile::CreateForWriting(FPaths[index]);
  const std::function<bool()> stopRequested = [this] {
    const std::lock_guard lock(FMutex);
    return FStopRequested;
  };
  const bool whole = container::CopyEntryPieces(file, entry.DataSize, target, [&] {
    if (BeforeEachPiece) BeforeEachPiece(entry, stopRequested);
    return stopRequested();
  });
  target.Close();
  return whole;
}

void BackgroundUnpacking::WriteTheRest() {
  const std::lock_guard lock(FMutex);
  FWritingTheRest = true;
  FChanged.notify_all();
}

bool BackgroundUnpacking::MakeReady(const std::string& path) {
  const std::ptrdiff_t found = IndexOf(path);
  if (found < 0) return true;
  const auto index = static_cast<std::size_t>(found);
  {
    std::unique_lock lock(FMutex);
    if (FStates[index] == State::Pending) {
      FRequested = found;
      FChanged.notify_all();
    }
    FChanged.wait(lock, [&] { return FStates[index] == State::Written || FWorkerEnded; });
    if (FStates[index] != State::Written) return false;
  }
  if (SizeOnDisk(path) == FEntries[index].DataSize) return true;
  // Another start's close deleted it, or another start is writing it anew: this program's own
  // copy of the bytes is as good as any.
  try {
    container::BinaryFile file = container::BinaryFile::OpenForReading(FContainerPath);
    Write(file, index);
  } catch (...) {
    // The picture's load meets whatever the file holds now, and reports it.
  }
  return true;
}

bool BackgroundUnpacking::IsWritten(const std::string& path) const {
  const std::ptrdiff_t index = IndexOf(path);
  if (index < 0) return true;
  const std::lock_guard lock(FMutex);
  return FStates[static_cast<std::size_t>(index)] == State::Written;
}

void BackgroundUnpacking::Prioritise(const std::string& path) {
  const std::ptrdiff_t index = IndexOf(path);
  if (index < 0) return;
  const std::lock_guard lock(FMutex);
  if (FStates[static_cast<std::size_t>(index)] == State::Pending) {
    FRequested = index;
    FChanged.notify_all();
  }
}

bool BackgroundUnpacking::Finished() const {
  const std::lock_guard lock(FMutex);
  return FWorkerEnded;
}

std::exception_ptr BackgroundUnpacking::Failure() const {
  const std::lock_guard lock(FMutex);
  return FFailure;
}

void BackgroundUnpacking::Stop() {
  {
    const std::lock_guard lock(FMutex);
    FStopRequested = true;
    FChanged.notify_all();
  }
  if (FWorker.joinable()) FWorker.join();
}

void BackgroundUnpacking::WaitUntilFinished() {
  WriteTheRest();
  if (FWorker.joinable()) FWorker.join();
}

std::ptrdiff_t BackgroundUnpacking::IndexOf(const std::string& path) const {
  const auto found = FIndexByPath.find(path);
  return found == FIndexByPath.end() ? -1 : static_cast<std::ptrdiff_t>(found->second);
}

std::int64_t BackgroundUnpacking::SizeOnDisk(const std::string& path) {
  try {
    return container::BinaryFile::OpenForReading(path).Size();
  } catch (...) {
    return -1;
  }
}

BackgroundUnpacking* RunningUnpacking() { return runningUnpacking; }

RunningUnpackingScope::RunningUnpackingScope(BackgroundUnpacking* unpacking) : FPrevious(runningUnpacking) {
  runningUnpacking = unpacking;
}

RunningUnpackingScope::~RunningUnpackingScope() { runningUnpacking = FPrevious; }

}  // namespace screensaver
