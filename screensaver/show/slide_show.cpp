#include "screensaver/show/slide_show.h"

#include <algorithm>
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
  TakeFramingSettings();
  FPicIndex = FOrder->Current();
  PictureChosen();
  TakeRecordSettings(FPicIndex);
  FView.SetStyleName(std::string(show_files::kFirstPictureStyle));
  ShowCurrentPicture();
}

void SlideShow::HoldPicture() {
  // The first picture is on the screen: now the others are written, while it holds.
  if (FUnpacking) FUnpacking->WriteTheRest();
  if (FMotion) FMotion->Hold();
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
  if (FPortraitTurns) {
    FPortraitTurns->AdvanceToNextTurn(*FOrder);
  } else {
    FOrder->Advance();
  }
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
  if (paused) {
    FHold.Pause();
    if (FMotion) FMotion->Pause();
  } else {
    FHold.Resume();
    if (FMotion) FMotion->Resume();
  }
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
  std::vector<std::int32_t> candidates;
  const PicturePrefetch::Request request = TurnRequest(0, candidates);
  std::optional<FramedTurn> kept = FRecentTurns.Find(request);
  FramedTurn turn = kept ? std::move(*kept) : FPrefetch.Take(request);
  FRecentTurns.Keep(request, turn);
  if (FPortraitTurns) {
    if (turn.Partner) HoldForTheLonger(candidates[*turn.Partner]);
    FPortraitTurns->TurnShown(*FOrder, turn.Shape, candidates, turn.CandidateShapes, turn.Partner);
    // The order stands after the partner when it came right after the picture.
    if (FOrder->Current() != FPicIndex) PictureChosen();
  }
  // Each of the other pictures is made at the size of the views that show it; the motion may
  // crop it to where it starts.
  std::vector<MonitorViews::OwnPicture> own;
  for (const graphics::Bitmap& other : turn.Others) own.push_back({other.Width(), other.Height(), {}});
  if (FMotion) turn.Picture = FMotion->Prepare(std::move(turn.Picture), FTimer.Interval(), &turn.Others);
  for (std::size_t k = 0; k < own.size(); ++k) own[k].Picture = std::move(turn.Others[k]);
  if (FMonitorViews) FMonitorViews->SetOwnPictures(std::move(own));
  FView.Picture().SetGraphic(std::move(turn.Picture));
  FView.Execute();
  // The decode of the next picture gets the transition's time as well as the hold's; but not
  // before the view has its size (the first picture may come up before the window has it): a
  // decode for no size would only be set aside at the hold.
  if (!FView.Stretch() || ViewHasItsSize()) PrefetchNextPicture();
}

void SlideShow::PrefetchNextPicture() {
  // A hold of 0 lasts for good: no next picture to prepare.
  if (FTimer.Interval() == 0 || FLists.PicCount <= 0) return;
  std::vector<std::int32_t> candidates;
  const PicturePrefetch::Request next =
      TurnRequest(FPortraitTurns ? FPortraitTurns->PlacesToNextTurn(*FOrder) : 1, candidates);
  // A picture not written yet is decoded at the tick instead; it is written next meanwhile. So
  // is one whose candidates for a partner are not all written.
  bool written = true;
  for (const std::string& path : next.Candidates) written = IsWrittenElsePrioritised(path) && written;
  if (!IsWrittenElsePrioritised(next.Path) || !written) return;
  FPrefetch.Start(next);
}

bool SlideShow::IsWrittenElsePrioritised(const std::string& path) {
  if (!FUnpacking || FUnpacking->IsWritten(path)) return true;
  FUnpacking->Prioritise(path);
  return false;
}

PicturePrefetch::Request SlideShow::TurnRequest(std::size_t places, std::vector<std::int32_t>& candidates) {
  PicturePrefetch::Request request{FLists.PicFiles.Strings(FOrder->Ahead(places)), ShownAt(), FramingNow(), {}, {}};
  candidates.clear();
  if (request.Frame) request.OtherFrames = OtherFramings(*request.Frame);
  if (!request.Frame || !request.Frame->Pairs || !FPortraitTurns) return request;
  for (const std::int32_t record : FPortraitTurns->Candidates(*FOrder, places)) {
    const std::string& path = FLists.PicFiles.Strings(record);
    // The turn that comes now writes its candidates first (the first picture comes before the
    // others are written); one that cannot be written comes at its own turn, which reports it.
    if (FUnpacking && places == 0 && !FUnpacking->MakeReady(path)) continue;
    candidates.push_back(record);
    request.Candidates.push_back(path);
  }
  return request;
}

bool SlideShow::FramesPictures() const {
  // Only pictures fitted into the view have bands beside them; stretched to fill it, or at their
  // own size, they come as they always did.
  return (FPortraitTurns || FFillBlurs) && FView.Stretch() && FView.StretchFine();
}

std::optional<Framing> SlideShow::FramingNow() const {
  if (!FramesPictures()) return std::nullopt;
  const int width = ViewHasItsSize() ? FView.ClientWidth() : FComingWidth;
  const int height = ViewHasItsSize() ? FView.ClientHeight() : FComingHeight;
  if (width <= 0 || height <= 0) return std::nullopt;
  return Framing{width, height, FPortraitTurns && PairsPortraits(width, height), FFillBlurs, FView.ColorValue()};
}

std::vector<Framing> SlideShow::OtherFramings(const Framing& own) const {
  std::vector<Framing> framings;
  if (!FMonitorViews) return framings;
  for (const auto& window : FMonitorViews->Windows()) {
    const transition::TTransitionView* view = window->View();
    if (!view || view->ClientWidth() <= 0 || view->ClientHeight() <= 0) continue;
    Framing framing = own;
    framing.Width = view->ClientWidth();
    framing.Height = view->ClientHeight();
    framing.Pairs = FPortraitTurns && PairsPortraits(framing.Width, framing.Height);
    if (framing != own && std::find(framings.begin(), framings.end(), framing) == framings.end()) {
      framings.push_back(framing);
    }
  }
  return framings;
}

void SlideShow::TakeFramingSettings() {
  // A show steered by keys can go back: the picture before and the one shown now are kept.
  const bool steered = static_cast<KeyChoice>(Read(FLists.DatList, saver_dat::Keys)) == KeyChoice::Steer;
  FRecentTurns.SetKept(steered ? 2 : 0);
  FFillBlurs = static_cast<FillChoice>(Read(FLists.DatList, saver_dat::Fill)) == FillChoice::Blur;
  FPortraitTurns.reset();
  if (static_cast<PortraitsChoice>(Read(FLists.DatList, saver_dat::Portraits)) != PortraitsChoice::Pair) return;
  std::vector<std::optional<std::int64_t>> taken(static_cast<std::size_t>(std::max(FLists.PicCount, 0)));
  for (std::size_t record = 0; record < taken.size(); ++record) {
    const TextField field = InRecord(picture_record::DateTaken, static_cast<int>(record));
    // A transition list written before the records carried dates may hold fewer lines.
    if (field.Line <= FLists.PicList.Count()) taken[record] = SecondsTaken(Read(FLists.PicList, field));
  }
  FPortraitTurns.emplace(std::move(taken));
}

void SlideShow::HoldForTheLonger(std::int32_t partner) {
  const std::uint32_t own = FTimer.Interval();
  const std::uint32_t partners = HoldInterval(Read(FLists.PicList, InRecord(picture_record::HoldSeconds, partner)));
  // A hold of 0 lasts for good: the longest of all.
  FTimer.SetInterval(own == 0 || partners == 0 ? 0 : std::max(own, partners));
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
