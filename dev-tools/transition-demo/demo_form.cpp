#include "dev-tools/transition-demo/demo_form.h"

#include <algorithm>
#include <iterator>

#include "graphics/canvas.h"
#include "platform/application.h"
#include "transition/show_style.h"

namespace transition_demo {
namespace {

using transition::TBackgroundMode;

constexpr std::uint16_t kKeySpace = 0x20;
constexpr std::uint16_t kKeyLeft = 0x25;
constexpr std::uint16_t kKeyRight = 0x27;
constexpr std::uint16_t kKeyB = 'B';
constexpr std::uint16_t kKeyS = 'S';

struct Placement {
  bool Stretch;
  bool StretchFine;
  bool Center;
};

// Fitted (the whole picture, undistorted), filled (the whole window, distorted), centred.
constexpr Placement kPlacements[] = {{true, true, false}, {true, false, false}, {false, false, true}};

constexpr TBackgroundMode kBackgrounds[] = {TBackgroundMode::bmNone, TBackgroundMode::bmTiled,
                                            TBackgroundMode::bmStretched, TBackgroundMode::bmCentered};

// A small chequered tile in two blues, for the background modes.
graphics::Bitmap BackgroundTile() {
  constexpr int kSize = 48;
  graphics::Bitmap tile(kSize, kSize);
  graphics::Canvas canvas(tile);
  canvas.Fill({0, 0, kSize, kSize}, {30, 50, 110});
  canvas.Fill({0, 0, kSize / 2, kSize / 2}, {60, 90, 170});
  canvas.Fill({kSize / 2, kSize / 2, kSize, kSize}, {60, 90, 170});
  return tile;
}

}  // namespace

TDemoForm::TDemoForm(platform::TApplication& application, const DemoOptions& options,
                     const std::string& programFolder)
    : TForm(application), FOptions(options), FStyle(options.FirstStyle) {
  SetBorderStyle(platform::TFormBorderStyle::bsSingle);
  // Wider than the pictures (4:3), so that fitted pictures leave the background to be seen.
  SetBounds(40, 40, 800, 450);
  const std::string folder = options.PictureFolder.empty() ? programFolder : options.PictureFolder;
  const std::string separator = folder.empty() || folder.back() == '\\' || folder.back() == '/' ? "" : "\\";
  FPictures[0].LoadFromFile(folder + separator + "new.jpg");
  FPictures[1].LoadFromFile(folder + separator + "old.jpg");

  DemoView = AddControl<transition::TTransitionView>();
  DemoView->SetAlign(platform::TAlign::alClient);
  DemoView->SetColor(platform::clBlack);
  DemoView->SetTabStop(true);
  DemoView->BgPicture().SetGraphic(BackgroundTile());
  DemoView->SetBgMode(TBackgroundMode::bmNone);
  NextPlacement();
  DemoView->OnComplete = [this](platform::TObject& Sender) { DemoViewComplete(Sender); };
  DemoView->OnProgress = [this](platform::TObject& Sender) { DemoViewProgress(Sender); };
  DemoView->OnKeyDown = [this](platform::TObject& Sender, std::uint16_t& Key) { DemoViewKeyDown(Sender, Key); };
  OnShow = [this](platform::TObject& Sender) { FormShow(Sender); };
  OnClose = [this](platform::TObject& Sender, platform::TCloseAction& Action) { FormClose(Sender, Action); };
  SetCaption(CaptionFor(FStyle));
}

std::string TDemoForm::CaptionFor(int style) {
  return "Transition " + std::to_string(style) + ": " + std::string(transition::StyleName(style));
}

// The old picture comes in at once ("Swap"), so that the first style starts from it.
void TDemoForm::FormShow(platform::TObject&) {
  FIntro = true;
  DemoView->SetStyle(0);
  DemoView->SetPicture(&FPictures[1]);
  DemoView->Execute();
}

void TDemoForm::FormClose(platform::TObject&, platform::TCloseAction&) { DemoView->Stop(); }

void TDemoForm::DemoViewComplete(platform::TObject&) {
  if (!FIntro) FStyle = (FStyle + 1) % transition::StyleCount;
  FIntro = false;
  StartTransition();
}

// With /pause-at, every transition holds still once, when it has got that far.
void TDemoForm::DemoViewProgress(platform::TObject&) {
  if (FIntro || FHeld || !FOptions.PauseAt) return;
  if (DemoView->Progress() >= *FOptions.PauseAt && DemoView->Progress() < 100) {
    FHeld = true;
    SetPaused(true);
  }
}

void TDemoForm::DemoViewKeyDown(platform::TObject&, std::uint16_t& Key) {
  switch (Key) {
    case kKeyRight: JumpTo(FStyle + 1); break;
    case kKeyLeft: JumpTo(FStyle - 1); break;
    case kKeySpace: SetPaused(!FPaused); break;
    case kKeyS: NextPlacement(); break;
    case kKeyB: NextBackground(); break;
    default: return;
  }
  Key = 0;
}

void TDemoForm::StartTransition() {
  FHeld = false;
  SetCaption(CaptionFor(FStyle));
  DemoView->SetStyle(static_cast<transition::TShowStyle>(FStyle));
  DemoView->SetPicture(&FPictures[FTurn]);
  FTurn = 1 - FTurn;
  DemoView->Execute();
}

void TDemoForm::JumpTo(int style) {
  DemoView->Stop();
  FIntro = false;
  SetPaused(false);
  FStyle = (style + transition::StyleCount) % transition::StyleCount;
  StartTransition();
}

// Pausing hands the running transition to manual stepping, where it holds still; going on
// hands it back to the animation thread.
void TDemoForm::SetPaused(bool paused) {
  FPaused = paused;
  DemoView->SetManual(paused);
}

void TDemoForm::NextPlacement() {
  const Placement& placement = kPlacements[FPlacement];
  DemoView->SetStretch(placement.Stretch);
  DemoView->SetStretchFine(placement.StretchFine);
  DemoView->SetCenter(placement.Center);
  FPlacement = (FPlacement + 1) % static_cast<int>(std::size(kPlacements));
}

void TDemoForm::NextBackground() {
  const auto current = std::find(std::begin(kBackgrounds), std::end(kBackgrounds), DemoView->BgMode());
  const auto next = current + 1 == std::end(kBackgrounds) ? std::begin(kBackgrounds) : current + 1;
  DemoView->SetBgMode(*next);
}

}  // namespace transition_demo
