#include "screensaver/show/picture_prefetch.h"

#include <chrono>
#include <new>
#include <system_error>
#include <utility>

#include "common/errors.h"
#include "codecs/picture.h"
#include "codecs/picture_file.h"

namespace screensaver {

void PicturePrefetch::Start(const Request& request) {
  DropEndedSetAside();
  if (Pending(request)) return;
  SetAsidePending();
  try {
    // The worker gets its own copies: the caller's may be gone before it runs.
    FPending = std::async(std::launch::async, &PicturePrefetch::Decode, FOnWorker, request);
    FPendingRequest = request;
  } catch (const std::system_error&) {
    // No thread to be had: the tick loads the picture itself, as it would without a prefetch.
  }
}

FramedTurn PicturePrefetch::Take(const Request& request) {
  DropEndedSetAside();
  if (!Pending(request)) {
    SetAsidePending();
    return Load(request);
  }
  Decoded decoded = FPending.get();
  if (!decoded.Turn) return Load(request);
  // Read as the load at this moment would read it: a file that is gone or unreadable now fails
  // as it would have without the prefetch, and one that changed is loaded afresh. A partner
  // that is gone or changed only makes the turn anew.
  bool unchanged = false;
  try {
    unchanged = codecs::PictureFileHolds(request.Path, decoded.File);
    if (unchanged && decoded.Turn->Partner) {
      try {
        unchanged = codecs::PictureFileHolds(request.Candidates[*decoded.Turn->Partner], decoded.PartnerFile);
      } catch (const saver::Exception&) {
        unchanged = false;
      }
    }
  } catch (const std::bad_alloc&) {
    throw saver::EOutOfMemory();
  }
  if (!unchanged) return Load(request);
  return std::move(*decoded.Turn);
}

FramedTurn PicturePrefetch::Load(const Request& request) {
  return Turn(codecs::LoadPictureFile(request.Path, request.At), request,
              [&request](std::size_t candidate) -> std::optional<graphics::Bitmap> {
                try {
                  return codecs::LoadPictureFile(request.Candidates[candidate], request.At);
                } catch (...) {
                  return std::nullopt;
                }
              });
}

FramedTurn PicturePrefetch::Turn(graphics::Bitmap picture, const Request& request, const CandidateLoader& load) {
  if (!request.Frame) {
    FramedTurn turn;
    turn.Picture = std::move(picture);
    return turn;
  }
  return FrameTurn(std::move(picture), request.Candidates.size(), load, *request.Frame, request.OtherFrames);
}

void PicturePrefetch::Cancel() {
  if (FPending.valid()) FPending.wait();
  FPending = {};
  for (std::future<Decoded>& decode : FSetAside) decode.wait();
  FSetAside.clear();
}

bool PicturePrefetch::Pending(const Request& request) const {
  return FPending.valid() && FPendingRequest == request;
}

void PicturePrefetch::SetAsidePending() {
  if (!FPending.valid()) return;
  try {
    FSetAside.push_back(std::move(FPending));
  } catch (const std::bad_alloc&) {
    FPending.wait();
  }
  FPending = {};
}

void PicturePrefetch::DropEndedSetAside() {
  std::erase_if(FSetAside, [](const std::future<Decoded>& decode) {
    return decode.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
}

PicturePrefetch::Decoded PicturePrefetch::Decode(const std::function<void()>& onWorker, const Request& request) {
  Decoded decoded;
  // Any failure is met again, and reported, by the load at the tick.
  try {
    if (onWorker) onWorker();
    decoded.File = codecs::ReadPictureFile(request.Path);
    std::vector<std::vector<std::uint8_t>> candidateFiles(request.Candidates.size());
    decoded.Turn = Turn(codecs::DecodePictureFile(request.Path, decoded.File, request.At), request,
                        [&](std::size_t candidate) -> std::optional<graphics::Bitmap> {
                          try {
                            const std::string& path = request.Candidates[candidate];
                            candidateFiles[candidate] = codecs::ReadPictureFile(path);
                            return codecs::DecodePictureFile(path, candidateFiles[candidate], request.At);
                          } catch (...) {
                            return std::nullopt;
                          }
                        });
    if (decoded.Turn->Partner) decoded.PartnerFile = std::move(candidateFiles[*decoded.Turn->Partner]);
  } catch (...) {
    decoded.File.clear();
    decoded.Turn.reset();
  }
  return decoded;
}

}  // namespace screensaver
