#include "maker/window/build_thread.h"

#include <exception>

namespace maker_window {
namespace {

// Raised from the progress report to leave the build when the user cancelled.
struct BuildCancelled {};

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
  const maker::BuildRequest request = project_.BuildRequestFor(output_, programs_);
  if (Terminated()) throw BuildCancelled{};
  outcome_.Summary = maker::BuildScreensaver(request, [this](std::size_t done, std::size_t total) {
    if (Terminated()) throw BuildCancelled{};
    if (progress_) Synchronize([this, done, total] { progress_(done, total); });
    if (Terminated()) throw BuildCancelled{};
  });
}

}  // namespace maker_window
