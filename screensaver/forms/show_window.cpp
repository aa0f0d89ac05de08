#include "screensaver/forms/show_window.h"

#include <cstdlib>
#include <exception>

#include "platform/system_values.h"
#include "screensaver/password_hooks.h"
#include "screensaver/temp_prefix.h"
#include "screensaver/show/kept_order.h"
#include "screensaver/show/steering_keys.h"
#include "screensaver/show/system_keys.h"
#include "transition/random.h"

namespace screensaver {

using namespace platform;

namespace {

// A mouse movement of more than this many pixels along either axis, between two mouse events,
// ends the show; smaller ones are the pointer's jitter.
constexpr int kMouseTolerance = 10;

// The width and height of a display mode packed as the display-change message carries them.
std::intptr_t PackedSize(std::uint32_t width, std::uint32_t height) {
  return static_cast<std::intptr_t>(((height & 0xFFFF) << 16) | (width & 0xFFFF));
}

// Holds a flag set for as long as it lives.
class RaisedFlag {
 public:
  explicit RaisedFlag(bool& flag) : FFlag(flag) { FFlag = true; }
  ~RaisedFlag() { FFlag = false; }
  RaisedFlag(const RaisedFlag&) = delete;
  RaisedFlag& operator=(const RaisedFlag&) = delete;

 private:
  bool& FFlag;
};

}  // namespace

TSaver::TSaver(TApplication& application) : TForm(application) {
  SetBorderStyle(TFormBorderStyle::bsNone);
  SetWindowState(TWindowState::wsMaximized);
  SetCaption("Saver");
  OnShow = [this](TObject& sender) { FormShow(sender); };
  OnClose = [this](TObject& sender, TCloseAction& action) { FormClose(sender, action); };
  OnKeyUp = [this](TObject& sender, std::uint16_t& key) { FormKeyUp(sender, key); };

  ShowView = AddControl<transition::TTransitionView>();
  ShowView->SetAlign(TAlign::alClient);
  ShowView->SetCenter(true);
  ShowView->SetStretch(true);
  ShowView->SetColor(clBlack);
  ShowView->OnComplete = [this](TObject& sender) { ShowViewComplete(sender); };
  ShowView->OnStart = [this](TObject&) {
    FMonitors->LeaderStarted();
    FCaptions->TransitionStarted();
  };
  ShowView->OnPaintOver = [this](graphics::Bitmap& buffer) { FCaptions->PaintOver(buffer); };
  ShowView->OnProgress = [this](TObject&) { FMonitors->LeaderStepped(); };
  ShowView->OnMouseMove = [this](TObject& sender, int x, int y) { ShowViewMouseMove(sender, x, y); };

  FHoldTimer = std::make_unique<TTimer>(application);
  HoldTimer = FHoldTimer.get();
  HoldTimer->SetEnabled(false);
  HoldTimer->OnTimer = [this](TObject& sender) { HoldTimerTimer(sender); };

  FSlides = std::make_unique<SlideShow>(application.System(), *ShowView, *HoldTimer);
  FMonitors = std::make_unique<MonitorViews>(application, *ShowView);
  FMonitors->OnInput = [this] { RequestClose(); };
  FMonitors->OnPointerMove = [this](TObject& sender, int x, int y) { ShowViewMouseMove(sender, x, y); };
  FSlides->SetMonitorViews(FMonitors.get());
  FCaptions = std::make_unique<CaptionLayer>(application, *ShowView, *FSlides, *FMonitors);
  FSlides->OnUnpackingFailed = [this] {
    FUnpackingFailed = true;
    RequestClose();
  };
}

void TSaver::FormShow(TObject&) {
  HideCursor();
  SetScreenSaverRunning(true);
  FSlides->LoadFileList(TempPrefix(System()));
  FSlides->SortFileList();
  if (Read(FSlides->DatList(), saver_dat::ChangeResolution)) ChangeDisplayMode();
  ApplyViewSettings();
  StartMotion();
  FCaptions->TakeSettings(FSlides->DatList());
  LayOutMonitors();
  FShown = true;
  UseKeptOrder();
  // The show's window covers the primary monitor, but may not have its size yet.
  for (const MonitorArea& monitor : System().DisplayMonitors()) {
    if (monitor.Primary) FSlides->SetComingViewSize(monitor.Right - monitor.Left, monitor.Bottom - monitor.Top);
  }
  FSlides->Start();
  FMusic = std::make_unique<ShowMusic>(Application().GetBackend(), FSlides->DatList(), FSlides->Lists().FileList);
  HideTaskbarWindow();
}

void TSaver::HoldTimerTimer(TObject&) { FSlides->ShowNextPicture(); }

void TSaver::ShowViewComplete(TObject&) {
  FMonitors->LeaderCompleted();
  FSlides->HoldPicture();
  FCaptions->HoldBegan();
}

void TSaver::FormClose(TObject&, TCloseAction& Action) {
  const RaisedFlag closing(FClosing);
  ShowCursor();
  if (!PasswordAllowsClose()) {
    Action = TCloseAction::caNone;
    return;
  }
  // The music is silent and its device closed before the window goes.
  if (FMusic) FMusic->Stop();
  SetScreenSaverRunning(false);
  if (ResolutionWasChanged()) RestoreDisplayMode();
  if (FMotion) FMotion->Stop();
  FMonitors->Stop();
  ShowView->Stop();
  // The screen goes back to the person before the files go: with thousands of photographs
  // deleting them takes a while, and nobody should watch a still picture meanwhile.
  Hide();
  FSlides->DeleteUnpackedFiles();
}

void TSaver::FormKeyUp(TObject&, std::uint16_t& Key) {
  if (!Steer(Key) && !SystemHandlesKey(Key)) RequestClose();
}

bool TSaver::Steer(std::uint16_t key) {
  // A start that failed before the settings were read has nothing to steer.
  const TStringList& settings = FSlides->DatList();
  if (!FShown || settings.Count() == 0) return false;
  switch (SteeringKeyOf(static_cast<KeyChoice>(Read(settings, saver_dat::Keys)), key)) {
    case SteeringKey::Back:
      FSlides->ShowPreviousPicture();
      return true;
    case SteeringKey::Forward:
      FSlides->SkipToNextPicture();
      return true;
    case SteeringKey::Pause:
      FSlides->SetPaused(!FSlides->Paused());
      FCaptions->PauseChanged();
      return true;
    case SteeringKey::None:
      break;
  }
  return false;
}

void TSaver::ShowViewMouseMove(TObject& Sender, int X, int Y) {
  // Coming over from another monitor's view, the pointer has no position in this one yet.
  if (&Sender != FLastPointerView) {
    FLastPointerView = &Sender;
    FLastX = 0;
    FLastY = 0;
  }
  const bool moved = std::abs(X - FLastX) > kMouseTolerance || std::abs(Y - FLastY) > kMouseTolerance;
  // A stored 0 is no position yet: the first event, or one at the left or top edge.
  if (FLastX > 0 && FLastY > 0 && moved) RequestClose();
  FLastX = X;
  FLastY = Y;
}

void TSaver::WMSysKeyDown(TWMKey& Message) {
  RequestClose();
  TForm::WMSysKeyDown(Message);
}

void TSaver::WMDisplayChange() {
  // At close the show announces the restored resolution itself; nothing is laid out then.
  if (FShown && !FClosing) LayOutMonitors();
}

void TSaver::LayOutMonitors() {
  const auto monitors = static_cast<MonitorChoice>(Read(FSlides->DatList(), saver_dat::Monitors));
  FMonitors->LayOut(System().DisplayMonitors(), monitors == MonitorChoice::Primary);
}

void TSaver::StartMotion() {
  FMotion = MotionForChoice(Application(), Read(FSlides->DatList(), saver_dat::Motion));
  if (!FMotion) return;
  FMotion->Attach(*ShowView);
  FMonitors->SetMotion(FMotion.get());
  FSlides->SetMotion(FMotion.get());
  FMotionReport = MotionReport::FromEnvironment();
  if (FMotionReport) {
    FMotion->OnFrameDrawn = [this](const transition::TTransitionView& view, const transition::Framing& framing,
                                   std::uint32_t tick) {
      if (&view == ShowView) FMotionReport->FrameDrawn(framing, FMotion->PictureSize(), tick);
    };
  }
}

void TSaver::HideCursor() { System().ShowCursor(false); }

void TSaver::ShowCursor() { System().ShowCursor(true); }

void TSaver::SetScreenSaverRunning(bool running) {
  unsigned previous = 0;
  System().SystemParametersInfoA(system_parameter::kSetScreenSaverRunning, running ? 1 : 0, &previous, 0);
}

void TSaver::ChangeDisplayMode() {
  const std::uint16_t width = Read(FSlides->DatList(), saver_dat::ResolutionWidth);
  const std::uint16_t height = Read(FSlides->DatList(), saver_dat::ResolutionHeight);
  FOldWidth = System().GetSystemMetrics(system_metric::kScreenWidth);
  FOldHeight = System().GetSystemMetrics(system_metric::kScreenHeight);
  // A mode the system refuses changes nothing: the show runs at the resolution there is.
  ApplyDisplaySize(width, height);
}

void TSaver::RestoreDisplayMode() {
  ApplyDisplaySize(static_cast<std::uint32_t>(FOldWidth), static_cast<std::uint32_t>(FOldHeight));
  AnnounceDisplayChange();
}

void TSaver::ApplyDisplaySize(std::uint32_t width, std::uint32_t height) {
  DisplayMode mode;
  System().EnumDisplaySettingsA(0, mode);
  mode.Fields = display_field::kPelsWidth | display_field::kPelsHeight;
  mode.PelsWidth = width;
  mode.PelsHeight = height;
  System().ChangeDisplaySettingsA(mode, 0);
}

void TSaver::AnnounceDisplayChange() {
  // The message carries what the display runs in now, colour depth included.
  DisplayMode now;
  if (!System().EnumDisplaySettingsA(display_mode::kCurrentSettings, now)) {
    now.PelsWidth = static_cast<std::uint32_t>(FOldWidth);
    now.PelsHeight = static_cast<std::uint32_t>(FOldHeight);
  }
  System().SendMessageA(kBroadcastWindow, window_message::kDisplayChange, now.BitsPerPel,
                        PackedSize(now.PelsWidth, now.PelsHeight));
}

bool TSaver::ResolutionWasChanged() const {
  const TStringList& settings = FSlides->DatList();
  const bool asked =
      settings.Count() >= saver_dat::ChangeResolution.Line && Read(settings, saver_dat::ChangeResolution);
  // A start that failed before it saved the display's size changed nothing to put back.
  return asked && FOldWidth > 0 && FOldHeight > 0;
}

void TSaver::ApplyViewSettings() {
  const TStringList& settings = FSlides->DatList();
  ShowView->SetStretch(Read(settings, saver_dat::StretchPictures));
  ShowView->SetStretchFine(Read(settings, saver_dat::FineStretch));
  ShowView->SetColor(Read(settings, saver_dat::BackgroundColor));
}

void TSaver::UseKeptOrder() {
  const TStringList& settings = FSlides->DatList();
  const auto choice = static_cast<OrderChoice>(Read(settings, saver_dat::Order));
  if (choice == OrderChoice::First) return;
  const std::string title = Read(settings, saver_dat::Title);
  // A deck drawn from the generator's first seed would be the same at every start.
  FSlides->ReseedRandomGenerator();
  FSlides->SetOrder(std::make_unique<ShowOrder>(choice, FSlides->Lists().PicCount,
                                                FileListDigest(FSlides->Lists().FileList),
                                                ReadKeptOrder(System(), title), transition::Random));
  FSlides->OnPictureChosen = [this, title](const ShowOrder& order) {
    if (const auto kept = order.Kept()) WriteKeptOrder(System(), title, *kept);
  };
}

void TSaver::HideTaskbarWindow() { System().ShowWindow(Application().Handle(), show_window::kHide); }

bool TSaver::PasswordAllowsClose() {
  // The show ends for its own failure, not because someone wants the desktop back.
  if (FUnpackingFailed) return true;
  if (IsWinNT(System()) || !PasswordEnabled(System())) return true;
  try {
    return VerifyPassword(System(), Handle());
  } catch (const std::exception& error) {
    Application().ShowException(error.what());
    return false;
  }
}

void TSaver::RequestClose() {
  // The password prompt runs its own message loop; input that reaches the show meanwhile
  // must not start a second close.
  if (!FClosing) Close();
}

}  // namespace screensaver
