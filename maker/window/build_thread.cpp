/*
 * Runs one build away from the GUI thread and brings its outcome back there. Execute turns the way
 * Build ends into a summary, the cancelled mark or an error text in FOutcome, and OnTerminate
 * hands that to the window. Cancelling is cooperative: Terminate only sets a flag, which Build
 * reads before it starts and around each progress report.
 */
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
      FProject(project),
      FOutput(std::move(output)),
      FPrograms(std::move(programs)),
      FProgress(std::move(progress)),
      FFinished(std::move(finished)) {
  OnTerminate = [this](platform::TObject&) {
    if (FFinished) FFinished(FOutcome);
  };
}

TBuildThread::~TBuildThread() {
  // The thread uses the members, which are destroyed right after this body, so it must have ended
  // by then.
  Terminate();
  WaitFor();
}

void TBuildThread::Execute() {
  try {
    // BuildCancelled is no std::exception, so a cancelled build does not pass for a failed one.
    Build();
  } catch (const BuildCancelled&) {
    FOutcome.Cancelled = true;
  } catch (const std::exception& error) {
    FOutcome.Error = error.what();
  }
}

void TBuildThread::Build() {
  const maker::BuildRequest request = FProject.BuildRequestFor(FOutput, FPrograms);
  if (Terminated()) throw BuildCancelled{};
  FOutcome.Summary = maker::BuildScreensaver(request, [this](std::size_t done, std::size_t total) {
    if (Terminated()) throw BuildCancelled{};
    if (FProgress) Synchronize([this, done, total] { FProgress(done, total); });
    // The user may cancel while FProgress runs on the GUI thread, so the flag is read again before
    // the build goes on.
    if (Terminated()) throw BuildCancelled{};
  });
}

}  // namespace maker_window
