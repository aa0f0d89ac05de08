#pragma once
// Decodes the thumbnails of newly added photos on a thread of its own, so that the window
// stays responsive while hundreds come in. Each result is handed to the GUI thread as it is
// ready: the thumbnail, or why the photo does not decode.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics/bitmap.h"
#include "graphics/color.h"
#include "platform/thread.h"

namespace maker_window {

struct ThumbnailJob {
  int PhotoId = 0;
  std::string Path;
};

struct ThumbnailResult {
  int PhotoId = 0;
  std::shared_ptr<const graphics::Bitmap> Thumbnail;  // none when the photo does not decode
  std::string Error;                                  // then: the file and the reason
};

class TThumbnailLoader : public platform::TThread {
 public:
  // done runs on the GUI thread once per job, in order.
  TThumbnailLoader(platform::TApplication& application, std::vector<ThumbnailJob> jobs, int size,
                   graphics::Color background, std::function<void(const ThumbnailResult&)> done);
  ~TThumbnailLoader() override;

 protected:
  void Execute() override;

 private:
  std::vector<ThumbnailJob> FJobs;
  int FSize;
  graphics::Color FBackground;
  std::function<void(const ThumbnailResult&)> FDone;
};

}  // namespace maker_window
