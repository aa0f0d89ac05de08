/*
 * Decodes a list of photos one by one on a background thread and passes each outcome to the
 * callback through Synchronize. A failed photo becomes an error text, so the jobs after it still
 * run. Destruction ends the thread first.
 */
#include "maker/window/thumbnail_loader.h"

#include <exception>

#include "maker/window/photo_decoding.h"

namespace maker_window {

TThumbnailLoader::TThumbnailLoader(platform::TApplication& application, std::vector<ThumbnailJob> jobs, int size,
                                   graphics::Color background, std::function<void(const ThumbnailResult&)> done)
    : TThread(application), FJobs(std::move(jobs)), FSize(size), FBackground(background), FDone(std::move(done)) {
  SetPriority(platform::TThreadPriority::tpLower);
}

// The body uses the members: it is ended before they go.
TThumbnailLoader::~TThumbnailLoader() {
  // Execute checks for this only between jobs, so the wait can last through a whole decode.
  Terminate();
  WaitFor();
}

void TThumbnailLoader::Execute() {
  for (const ThumbnailJob& job : FJobs) {
    if (Terminated()) return;
    ThumbnailResult result;
    result.PhotoId = job.PhotoId;
    try {
      result.Thumbnail = std::make_shared<const graphics::Bitmap>(DecodePhotoToFit(job.Path, FSize, FSize, FBackground));
    } catch (const std::exception& error) {
      result.Error = error.what();
      // The decoders' messages do not always name the file.
      if (result.Error.find(job.Path) == std::string::npos) result.Error = job.Path + ": " + result.Error;
    }
    // The lambda refers to this turn's local result, so it relies on Synchronize not returning
    // before FDone has run.
    Synchronize([this, &result] { FDone(result); });
  }
}

}  // namespace maker_window
