#include "maker/window/build_thread.h"

#include <atomic>
#include <exception>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "maker/core/maker_error.h"
#include "maker/core/text_paths.h"

namespace maker_window {
namespace {

namespace fs = std::filesystem;

// Raised from the progress report to leave the build when the user cancelled.
struct BuildCancelled {};

// The list file the build reads the photos' settings from, as the command line would: in the
// temporary folder, removed on every way out.
class TemporaryListFile {
 public:
  explicit TemporaryListFile(const std::string& text) {
    static std::atomic<int> counter{0};
    std::error_code error;
    const fs::path folder = fs::temp_directory_path(error);
    if (error) throw maker::EMakerError("there is no temporary folder to write the photo list in: " + error.message());
    path_ = maker::TextFromPath(folder / ("saver-maker-list-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) +
                                          "-" + std::to_string(counter++) + ".txt"));
    std::ofstream file(maker::PathFromText(path_), std::ios::binary);
    file << text;
    file.close();
    if (!file) {
      Remove();
      throw maker::EMakerError("cannot write the temporary photo list " + path_);
    }
  }
  ~TemporaryListFile() { Remove(); }
  TemporaryListFile(const TemporaryListFile&) = delete;
  TemporaryListFile& operator=(const TemporaryListFile&) = delete;

  const std::string& Path() const { return path_; }

 private:
  void Remove() {
    std::error_code ignored;
    fs::remove(maker::PathFromText(path_), ignored);
  }
  std::string path_;
};

}  // namespace

TBuildThread::TBuildThread(platform::TApplication& application, const MakerProject& project, std::string output,
                           BarePrograms programs,
                           std::function<void(std::size_t, std::size_t)> progress,
                           std::function<void(const BuildOutcome&)> finished)
    : TThread(application),
      project_(project),
      output_(std::move(output)),
      programs_(std::move(programs)),
      progress_(std::move(progress)),
      finished_(std::move(finished)) {
  OnTerminate = [this](platform::TObject&) {
    if (finished_) finished_(outcome_);
  };
}

TBuildThread::~TBuildThread() {
  Terminate();
  WaitFor();
}

void TBuildThread::Execute() {
  try {
    Build();
  } catch (const BuildCancelled&) {
    outcome_.Cancelled = true;
  } catch (const std::exception& error) {
    outcome_.Error = error.what();
  }
}

void TBuildThread::Build() {
  const TemporaryListFile list(project_.ListText());
  const maker::BuildOptions options =
      project_.BuildOptionsFor(output_, list.Path(), programs_);
  if (Terminated()) throw BuildCancelled{};
  outcome_.Summary = maker::BuildScreensaver(options, [this](std::size_t done, std::size_t total) {
    if (Terminated()) throw BuildCancelled{};
    if (progress_) Synchronize([this, done, total] { progress_(done, total); });
    if (Terminated()) throw BuildCancelled{};
  });
}

}  // namespace maker_window
