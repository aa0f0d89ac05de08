#pragma once
// The preview: a borderless child of the window the Display control panel names on the
// command line, filling it. It shows the carried preview bitmap when there is one, and
// otherwise runs the full-screen show's slide show in miniature. It takes no input and never
// touches the cursor, the display mode or the password; closing it ends the program and, after
// a slide show, deletes the unpacked files.

#include <memory>

#include "platform/application.h"
#include "platform/form.h"
#include "platform/image.h"
#include "platform/timer.h"
#include "screensaver/show/motion_choice.h"
#include "screensaver/show/slide_show.h"
#include "transition/view/transition_view.h"

namespace screensaver {

class TPreview : public platform::TForm {
 public:
  explicit TPreview(platform::TApplication& application);

  platform::TImage* PreviewImage;
  transition::TTransitionView* ShowView;
  platform::TTimer* HoldTimer;

  void FormCreate(platform::TObject& Sender);
  void HoldTimerTimer(platform::TObject& Sender);
  void FormShow(platform::TObject& Sender);
  void ShowViewComplete(platform::TObject& Sender);
  // Runs also when the host window goes away and takes the preview with it.
  void FormClose(platform::TObject& Sender, platform::TCloseAction& Action);

  const SlideShow& Slides() const { return *FSlides; }
  // The pictures' motion; none for a still show.
  transition::HeldMotion* Motion() const { return FMotion.get(); }

 protected:
  // A child window of the host, without extended styles.
  void CreateParams(platform::TCreateParams& Params) override;

 private:
  platform::OperatingSystem& System() const { return Application().System(); }

  // Shows the bitmap in place of the slide show.
  void ShowPreviewBitmap(const std::string& path);
  void HideTaskbarWindow();

  std::unique_ptr<platform::TTimer> FHoldTimer;
  std::unique_ptr<SlideShow> FSlides;
  // The pictures' motion in miniature; none for a still show.
  std::unique_ptr<transition::HeldMotion> FMotion;
};

}  // namespace screensaver
