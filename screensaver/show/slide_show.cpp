#include "screensaver/show/slide_show.h"

#include <thread>

#include "platform/application.h"
#include "platform/control_backend.h"
#include "platform/thread.h"
#include "screensaver/temp_prefix.h"
#include "show_files/style_keywords.h"
#include "transition/random.h"

namespace screensaver {
namespace {

// On a single processor the next picture is decoded below the animation's priority (the view's
// threads run at normal priority unless told otherwise), so that the frames come first. With
// more processors it keeps normal priority: lowered there, it only lost time (under Wine, on an
// idle machine of two processors, a 24-megapixel decode took 1.4 s instead of 1.1 s).
constexpr platform::TThreadPriority kSingleProcessorDecodePriority = platform::TThreadPriority::tpLower;

// While the carried pictures are still being written when the first hold ends, the show looks
// again this often: the picture stays a little longer, and input is served meanwhile.
constexpr std::uint32_t kUnpackingPollMilliseconds = 50;

// A picture asked for by a key comes in quickly, whatever its record says: four frames of a fade.
constexpr transition::TShowStyle kSteeredStyle = 118;
constexpr int kSteeredStep = 25;

std::uint32_t MillisecondsSinceMidnight(const platform::SystemTime& time) {
  return ((time.Hour * 60u + time.Minute) * 60u + time.Second) * 1000u + time.Milliseconds;
}

}  // namespace

SlideShow::SlideShow(platform::OperatingSystem& system, transition::TTransitionView& view, platform::TTimer& timer)
    : FSystem(system),
      FView(view),
      FTimer(timer),
      FHold(view.Application().GetBackend().Controls().SystemClock(), timer),
      FPrefetch([&controls = view.Application().GetBackend().Controls()] {
        if (std::thread::hardware_concurrency() == 1) {
          controls.SetCurrentThreadPriority(platform::SystemThreadPriority(kSingleProcessorDecodePriority));
        }
      }) {}

void SlideShow::LoadFileList(const std::string& tempPrefix) {
  const std::string path = tempPrefix + kFileListOpenName;
  FLists.FileList.LoadFromFile(path);
  FSystem.DeleteFileA(path);
  FUnpacking = RunningUnpacking();
  if (FUnpacking) FUnpacking->TakeFiles();
}

void SlideShow::Start() {
  if (!FOrder) FOrder = std::make_unique<ShowOrder>(OrderChoice::First, FLists.PicCount, 0, std::nullopt, nullptr);
  FPicIndex = FOrder->Current();
  PictureChosen();
  TakeRecordSettings(FPicIndex);
  FView.SetStyleName(std::string(show_files::kFirstPictureStyle));
  ShowCurrentPicture();
}

void SlideShow::HoldPicture() {
  // The first picture is on the screen: now the others are written, while it holds.
  if (FUnpacking) FUnpacking->WriteTheRest();
  FHold.BeginHold();
  PrefetchNextPicture();
}

void SlideShow::ShowNextPicture() {
  // Every carried file is on disk before the first hold ends, and stays the show's concern.
  if (FUnpacking && !FUnpacking->Finished()) {
    FTimer.SetInterval(kUnpackingPollMilliseconds);
    return;
  }
  FTimer.SetEnabled(false);
  FHold.EndHold();
  if (!UnpackingWentWell()) return;
  ReseedRandomGenerator();
  FOrder->Advance();
  FPicIndex = FOrder->Current();
  PictureChosen();
  TakeRecordSettings(FPicIndex);
  ChooseStyle(FPicIndex);
  ShowCurrentPicture();
}

void SlideShow::ShowPreviousPicture() {
  if (FOrder && FOrder->GoBack()) ShowSteeredPicture();
}

void SlideShow::SkipToNextPicture() {
  if (!FOrder) return;
  FOrder->Advance();
  ShowSteeredPicture();
}

void SlideShow::SetPaused(bool paused) {
  if (paused)
    FHold.Pause();
  else
    FHold.Resume();
}

void SlideShow::ShowSteeredPicture() {
  FTimer.SetEnabled(false);
  FHold.EndHold();
  if (!UnpackingWentWell()) return;
  FView.Stop();
  FPicIndex = FOrder->Current();
  PictureChosen();
  TakeRecordSettings(FPicIndex);
  FView.SetStyle(kSteeredStyle);
  FView.SetStep(kSteeredStep);
  ShowCurrentPicture();
}

void SlideShow::DeleteUnpackedFiles() {
  if (FUnpacking) FUnpacking->Stop();
  FPrefetch.Cancel();
  for (const std::string& path : FLists.FileList.Lines()) FSystem.DeleteFileA(path);
}

void SlideShow::TakeRecordSettings(int record) {
  FView.SetStep(Read(FLists.PicList, InRecord(picture_record::StepSize, record)));
  FTimer.SetInterval(HoldInterval(Read(FLists.PicList, InRecord(picture_record::HoldSeconds, record))));
}

void SlideShow::ChooseStyle(int record) {
  const std::string& style = Read(FLists.PicList, InRecord(picture_record::TransitionStyle, record));
  if (const auto number = SelectedStyle(style)) FView.SetStyle(*number);
}

void SlideShow::ShowCurrentPicture() {
  if (FUnpacking && !FUnpacking->MakeReady(FLists.PicFiles.Strings(FPicIndex))) {
    UnpackingWentWell();
    return;
  }
  FView.Picture().SetGraphic(FPrefetch.Take(FLists.PicFiles.Strings(FPicIndex), ShownAt()));
  FView.Execute();
  // The decode of the next picture gets the transition's time as well as the hold's; but not
  // before the view has its size (the first picture may come up before the window has it): a
  // decode for no size would only be set aside at the hold.
  if (!FView.Stretch() || ViewHasItsSize()) PrefetchNextPicture();
}

void SlideShow::PrefetchNextPicture() {
  // A hold of 0 lasts for good: no next picture to prepare.
  if (FTimer.Interval() == 0 || FLists.PicCount <= 0) return;
  const std::string& next = FLists.PicFiles.Strings(FOrder->Next());
  // A picture not written yet is decoded at the tick instead; it is written next meanwhile.
  if (FUnpacking && !FUnpacking->IsWritten(next)) {
    FUnpacking->Prioritise(next);
    return;
  }
  FPrefetch.Start(next, ShownAt());
}

bool SlideShow::UnpackingWentWell() {
  if (!FUnpacking || !FUnpacking->Failure()) return true;
  if (OnUnpackingFailed) OnUnpackingFailed();
  return false;
}

void SlideShow::PictureChosen() {
  if (OnPictureChosen) OnPictureChosen(*FOrder);
}

PicturePrefetch::ShownAt SlideShow::ShownAt() const {
  if (!FView.Stretch() || !ViewHasItsSize()) return std::nullopt;
  // One decode serves every monitor: made for the largest view, each view scales it down.
  if (FMonitorViews) {
    return graphics::StretchTarget{FMonitorViews->LargestWidth(), FMonitorViews->LargestHeight(), FView.StretchFine()};
  }
  return graphics::StretchTarget{FView.ClientWidth(), FView.ClientHeight(), FView.StretchFine()};
}

bool SlideShow::ViewHasItsSize() const { return FView.ClientWidth() > 0 && FView.ClientHeight() > 0; }

void SlideShow::ReseedRandomGenerator() { transition::RandomSeed(MillisecondsSinceMidnight(FSystem.GetSystemTime())); }

}  // namespace screensaver
