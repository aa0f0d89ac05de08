#pragma once
// A build of the setup program on a thread of its own: the window shows its progress and may
// cancel it. A cancelled build stops before it writes anything; the build writes its output
// through a temporary file, so a failed one leaves nothing either.

#include <functional>
#include <optional>
#include <string>

#include "maker/window/maker_project.h"
#include "platform/thread.h"
#include "maker/core/saver_builder.h"

namespace maker_window {

struct BuildOutcome {
  std::optional<maker::BuildSummary> Summary;  // the build succeeded
  bool Cancelled = false;
  std::string Error;  // neither: why it failed
};

class TBuildThread : public platform::TThread {
 public:
  // progress runs on the GUI thread after each photo (done of total); finished once, at the
  // end, from OnTerminate.
  TBuildThread(platform::TApplication& application, const MakerProject& project, std::string output,
               BarePrograms programs,
               std::function<void(std::size_t done, std::size_t total)> progress,
               std::function<void(const BuildOutcome&)> finished);
  ~TBuildThread() override;

 protected:
  void Execute() override;

 private:
  void Build();

  MakerProject FProject;
  std::string FOutput;
  BarePrograms FPrograms;
  std::function<void(std::size_t, std::size_t)> FProgress;
  std::function<void(const BuildOutcome&)> FFinished;
  BuildOutcome FOutcome;
};

}  // namespace maker_window
