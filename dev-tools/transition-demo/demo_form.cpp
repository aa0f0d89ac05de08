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
  bool stretch;
  bool stretchFine;
  bool center;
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
  canvas.fill({0, 0, kSize, kSize}, {30, 50, 110});
  canvas.fill({0, 0, kSize / 2, kSize / 2}, {60, 90, 170});
  canvas.fill({kSize / 2, kSize / 2, kSize, kSize}, {60, 90, 170});
  return tile;
}

}  // namespace

TDemoForm::TDemoForm(platform::TApplication& application, const DemoOptions& options,
                     const std::string& programFolder)
    : TForm(application), FOptions(options), FStyle(options.firstStyle) {
  SetBorderStyle(platform::TFormBorderStyle::bsSingle);
  // Wider than the pictures (4:3), so that fitted pictures leave the background to be seen.
  SetBounds(40, 40, 800, 450);
  const std::string folder = options.pictureFolder.empty() ? programFolder : options.pictureFolder;
  const std::string separator = folder.empty() || folder.back() == '\\' || folder.back() == '/' ? "" : "\\";
  FPictures[0].LoadFromFile(folder + separator + "new.jpg");
  FPictures[1].LoadFromFile(folder + separator + "old.jpg");

  View1 = AddControl<transition::TTransitionView>();
  View1->SetAlign(platform::TAlign::alClient);
  View1->SetColor(platform::clBlack);
  View1->SetTabStop(true);
  View1->BgPicture().SetGraphic(BackgroundTile());
  View1->SetBgMode(TBackgroundMode::bmNone);
  NextPlacement();
  View1->OnComplete = [this](platform::TObject& Sender) { View1Complete(Sender); };
  View1->OnProgress = [this](platform::TObject& Sender) { View1Progress(Sender); };
  View1->OnKeyDown = [this](platform::TObject& Sender, std::uint16_t& Key) { View1KeyDown(Sender, Key); };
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
  View1->SetStyle(0);
  View1->SetPicture(&FPictures[1]);
  View1->Execute();
}

void TDemoForm::FormClose(platform::TObject&, platform::TCloseAction&) { View1->Stop(); }

void TDemoForm::View1Complete(platform::TObject&) {
  if (!FIntro) FStyle = (FStyle + 1) % transition::StyleCount;
  FIntro = false;
  StartTransition();
}

// With /pause-at, every transition holds still once, when it has got that far.
void TDemoForm::View1Progress(platform::TObject&) {
  if (FIntro || FHeld || !FOptions.pauseAt) return;
  if (View1->Progress() >= *FOptions.pauseAt && View1->Progress() < 100) {
    FHeld = true;
    SetPaused(true);
  }
}

void TDemoForm::View1KeyDown(platform::TObject&, std::uint16_t& Key) {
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
  View1->SetStyle(static_cast<transition::TShowStyle>(FStyle));
  View1->SetPicture(&FPictures[FTurn]);
  FTurn = 1 - FTurn;
  View1->Execute();
}

void TDemoForm::JumpTo(int style) {
  View1->Stop();
  FIntro = false;
  SetPaused(false);
  FStyle = (style + transition::StyleCount) % transition::StyleCount;
  StartTransition();
}

// Pausing hands the running transition to manual stepping, where it holds still; going on
// hands it back to the animation thread.
void TDemoForm::SetPaused(bool paused) {
  FPaused = paused;
  View1->SetManual(paused);
}

void TDemoForm::NextPlacement() {
  const Placement& placement = kPlacements[FPlacement];
  View1->SetStretch(placement.stretch);
  View1->SetStretchFine(placement.stretchFine);
  View1->SetCenter(placement.center);
  FPlacement = (FPlacement + 1) % static_cast<int>(std::size(kPlacements));
}

void TDemoForm::NextBackground() {
  const auto current = std::find(std::begin(kBackgrounds), std::end(kBackgrounds), View1->BgMode());
  const auto next = current + 1 == std::end(kBackgrounds) ? std::begin(kBackgrounds) : current + 1;
  View1->SetBgMode(*next);
}

}  // namespace transition_demo
