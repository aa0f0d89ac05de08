#pragma once
// The full-screen show: a borderless, maximized window on the primary monitor, filled by one
// transition view that shows the carried pictures one after another, and a window on every
// other monitor whose view follows it (monitor_views.h), or black where the settings ask.
// While it runs the cursor is hidden, the system knows that a screensaver runs, and the
// display may run at the resolution the settings ask for; the carried music plays where they ask
// for it. A released key (but the volume and media keys), a system key or a clear mouse movement
// on any monitor asks it to close (where the settings say so, Left, Right and Space steer the
// show instead: steering_keys.h); the close asks for the screensaver password where the system
// wants one, silences the music, puts the display back and deletes the unpacked files.

#include <cstdint>
#include <memory>

#include "platform/application.h"
#include "platform/form.h"
#include "platform/timer.h"
#include "screensaver/show/motion_choice.h"
#include "screensaver/show/caption_layer.h"
#include "screensaver/show/monitor_views.h"
#include "screensaver/show/motion_report.h"
#include "screensaver/show/show_music.h"
#include "screensaver/show/slide_show.h"
#include "transition/view/transition_view.h"

namespace screensaver {

class TSaver : public platform::TForm {
 public:
  explicit TSaver(platform::TApplication& application);

  transition::TTransitionView* ShowView;
  platform::TTimer* HoldTimer;

  void FormShow(platform::TObject& Sender);
  void HoldTimerTimer(platform::TObject& Sender);
  void ShowViewComplete(platform::TObject& Sender);
  void FormClose(platform::TObject& Sender, platform::TCloseAction& Action);
  void FormKeyUp(platform::TObject& Sender, std::uint16_t& Key);
  // Also the other monitors' views report their pointer moves here.
  void ShowViewMouseMove(platform::TObject& Sender, int X, int Y);

  // A system key (Alt, F10) asks to close; the message then goes on to the system.
  void WMSysKeyDown(platform::TWMKey& Message) override;

  // The desktop changed (a monitor came or went, or the resolution changed): the windows are
  // laid out anew for the monitors there now, and the show goes on.
  void WMDisplayChange() override;

  const SlideShow& Slides() const { return *FSlides; }
  const MonitorViews& Monitors() const { return *FMonitors; }
  // The pictures' motion; none for a still show.
  transition::HeldMotion* Motion() const { return FMotion.get(); }
  const CaptionLayer& Captions() const { return *FCaptions; }
  // The music, once the show has started; it may be silent.
  const ShowMusic* Music() const { return FMusic.get(); }
  std::int32_t OldWidth() const { return FOldWidth; }
  std::int32_t OldHeight() const { return FOldHeight; }

 private:
  platform::OperatingSystem& System() const { return Application().System(); }

  void HideCursor();
  void ShowCursor();
  void SetScreenSaverRunning(bool running);
  // Switches the display to the settings' resolution, keeping the size it had.
  void ChangeDisplayMode();
  // Puts back the size the display had, and tells every window.
  void RestoreDisplayMode();
  void ApplyDisplaySize(std::uint32_t width, std::uint32_t height);
  void AnnounceDisplayChange();
  // Whether the display was switched at start. Without settings (the start failed before it
  // read them) the setting reads as off, so that the show can always be closed.
  bool ResolutionWasChanged() const;
  void ApplyViewSettings();
  // Where the settings ask for it, the show goes on where the previous start left it (or
  // shuffles), and keeps its place in the registry as each picture comes in.
  void UseKeptOrder();
  // One window on each other monitor, with a view that follows the show's own or black, as
  // the settings say.
  void LayOutMonitors();
  // The pictures move while they hold where the settings ask for it, on every view.
  void StartMotion();
  // The application's own window carries the taskbar button; the show has none.
  void HideTaskbarWindow();
  // True when the close may go ahead: on the NT platform, with the password setting off, or
  // with the right password, or when the show ends because its pictures could not be written.
  // A password check that fails to run refuses the close after its error box, like a wrong
  // password: nothing gets past the password.
  bool PasswordAllowsClose();
  // Asks the window to close, unless a close is being decided already.
  void RequestClose();
  // Where the settings let keys steer the show, what key does to it; false for a key that ends it.
  bool Steer(std::uint16_t key);

  std::unique_ptr<platform::TTimer> FHoldTimer;
  std::unique_ptr<SlideShow> FSlides;
  std::unique_ptr<MonitorViews> FMonitors;
  // After the views' owners: it lets go of the views before they go. None for a still show.
  std::unique_ptr<transition::HeldMotion> FMotion;
  // Where a test asks for it, what the motion draws on this window.
  std::unique_ptr<MotionReport> FMotionReport;
  std::unique_ptr<CaptionLayer> FCaptions;
  std::unique_ptr<ShowMusic> FMusic;
  // The view the previous mouse event came from: a movement is measured within one view.
  const platform::TObject* FLastPointerView = nullptr;
  bool FShown = false;
  std::int32_t FOldWidth = 0;
  std::int32_t FOldHeight = 0;
  std::int32_t FLastX = 0;
  std::int32_t FLastY = 0;
  bool FClosing = false;
  bool FUnpackingFailed = false;
};

}  // namespace screensaver
