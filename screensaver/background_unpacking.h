#pragma once
// The carried files of a show or preview start, written while the first picture comes in and
// holds instead of before it.
//
// The order of events at such a start, and why it keeps the promises of the unpacking and of
// the show:
//
//  1. Before any window: the container's entry headers are walked (no data is copied), every
//     file that is no picture (the settings, the transition list, the about window's and the
//     preview's bitmaps) is written, and then the list file, naming every carried file in
//     container order. A damaged container or a failing file fails here, as before, in the
//     last-chance box and without a list file.
//  2. A worker thread is started. The window loads the list file and deletes it, as it always
//     has, and asks for the picture it shows first: the worker writes it, and the window waits
//     for it. Until the first picture is on the screen the worker writes nothing else, so that
//     it takes no processor time and no disk time from the start.
//  3. Once the first picture has come in, the worker writes the others in container order (a
//     picture the window asks for first, such as the next one to decode, goes before them).
//  4. The hold timer's first tick waits, polling, until every picture is on disk: so the first
//     picture's hold ends with every carried file written, and no later step sees anything but
//     the whole set. Closing meanwhile stays instant.
//  5. A close stops the worker after the piece it is copying and deletes every listed file, the
//     ones not written yet included (their deletion fails, ignored). The show's window is hidden
//     before the deleting: thousands of files take a while to delete, the screen is back at once.
//  6. Another start of the same screensaver writes the same files under the same names, and its
//     close deletes them. Before a picture is read, a file that is missing or of another size
//     is written again from this program's own container: what either start shows is whole.
//  7. A file that fails on the worker (a full disk, a folder that refuses it) ends the writing;
//     the window closes as it does on a key (without asking for a password: nobody asked to
//     stop), its close deletes what was written, and the program ends in the last-chance box
//     with the error's message and exit code 1, as a failing start always has.
//
// A start without a window that takes the files (the preview showing its carried bitmap) waits
// for the worker before it ends, so that the files stay in the temporary folder as after any
// other start.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "container/binary_file.h"
#include "container/entry_index.h"

namespace screensaver {

class BackgroundUnpacking {
 public:
  // The container at containerPath, open in file, and its entries; writes nothing yet. Each
  // entry is written to tempPrefix + its name.
  BackgroundUnpacking(std::string tempPrefix, std::string containerPath, container::BinaryFile file,
                      std::vector<container::IndexedEntry> entries);
  // Stops the worker and waits for it.
  ~BackgroundUnpacking();
  BackgroundUnpacking(const BackgroundUnpacking&) = delete;
  BackgroundUnpacking& operator=(const BackgroundUnpacking&) = delete;

  // The target paths, in container order.
  const std::vector<std::string>& Paths() const { return FPaths; }
  std::uint64_t BytesToWrite() const;

  // Writes, on the calling thread and in container order, the entries wanted picks. Raises the
  // I/O error of the first that fails.
  void WriteNow(const std::function<bool(const container::IndexedEntry&)>& wanted);
  // Starts the worker. It writes only the entries asked for (MakeReady, Prioritise) until
  // WriteTheRest, then the others in container order.
  void StartWorker();
  // Lets the worker write every entry; the start's first picture is on the screen.
  void WriteTheRest();

  // Makes sure the file at path holds its carried bytes before it is read: an entry the worker
  // has not written yet is written next and waited for; a file written already that is gone
  // or has another size now is written again. False when the writing failed or was stopped. A
  // path no entry is written to is left alone.
  bool MakeReady(const std::string& path);
  // Whether the entry written to path is on disk (true for a path of no entry).
  bool IsWritten(const std::string& path) const;
  // Asks the worker to write the entry for path next, without waiting for it.
  void Prioritise(const std::string& path);

  // Every entry written, or the writing failed or was stopped.
  bool Finished() const;
  // The error that ended the writing, or none.
  std::exception_ptr Failure() const;
  // Stops the worker after the piece it is copying, and waits for it.
  void Stop();
  // Waits until the worker has written every entry, or failed.
  void WaitUntilFinished();

  // A window loaded the list: it owns the files from now on, and deletes them when it closes.
  void TakeFiles() { FTaken = true; }
  bool FilesTaken() const { return FTaken; }

  // For tests: runs before each piece of an entry is copied, on the thread that copies it, with
  // the question whether the writing has been asked to stop. Set it before a start.
  using PieceObserver = std::function<void(const container::IndexedEntry&, const std::function<bool()>& stopRequested)>;
  static PieceObserver BeforeEachPiece;

 private:
  enum class State { Pending, Writing, Written };

  void Work();
  // The next entry for the worker, or none; marks it as being written. Under the lock.
  std::ptrdiff_t NextForWorker();
  // Copies one entry into its file from the open container; false when stopped part way.
  bool Write(container::BinaryFile& file, std::size_t index);
  std::ptrdiff_t IndexOf(const std::string& path) const;
  // The size of the file at path, -1 when it cannot be opened.
  static std::int64_t SizeOnDisk(const std::string& path);

  const std::string FTempPrefix;
  const std::string FContainerPath;
  container::BinaryFile FFile;  // the worker's, once it runs
  std::vector<container::IndexedEntry> FEntries;
  std::vector<std::string> FPaths;  // FTempPrefix + each entry's name
  std::unordered_map<std::string, std::size_t> FIndexByPath;  // the last entry written to each path

  mutable std::mutex FMutex;
  std::condition_variable FChanged;
  std::vector<State> FStates;
  std::size_t FWorkerCursor = 0;  // no pending entry before it
  std::ptrdiff_t FRequested = -1;
  bool FWritingTheRest = false;
  bool FStopRequested = false;
  bool FWorkerEnded = true;
  std::exception_ptr FFailure;
  bool FTaken = false;
  std::thread FWorker;  // last: it runs on everything above
};

// The unpacking of the start that runs now, for the window that loads its list; none when the
// files were written before the window (or by a test).
BackgroundUnpacking* RunningUnpacking();

// Makes an unpacking the running one while it lives.
class RunningUnpackingScope {
 public:
  explicit RunningUnpackingScope(BackgroundUnpacking* unpacking);
  ~RunningUnpackingScope();
  RunningUnpackingScope(const RunningUnpackingScope&) = delete;
  RunningUnpackingScope& operator=(const RunningUnpackingScope&) = delete;

 private:
  BackgroundUnpacking* FPrevious;
};

}  // namespace screensaver
