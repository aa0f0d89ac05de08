#pragma once
// The about window, what the screensaver shows as its configuration: a picture (the carried
// "about.bmp", or the built-in banner) above a panel that can act as a web link. Its title and
// the panel's caption, link and colours come from the settings file.

#include <string>

#include "platform/application.h"
#include "platform/form.h"
#include "platform/image.h"
#include "platform/panel.h"

namespace screensaver {

class TAbout : public platform::TForm {
 public:
  explicit TAbout(platform::TApplication& application);

  platform::TImage* BannerImage;
  platform::TPanel* LinkPanel;

  void FormShow(platform::TObject& Sender);
  void LinkPanelClick(platform::TObject& Sender);

  // What the link panel opens; set when the window is shown, kept while the program runs.
  const std::string& LinkTarget() const { return FLinkTarget; }

 private:
  platform::OperatingSystem& System() const { return Application().System(); }

  // Fits the client area to the picture and the panel beneath it.
  void SizeToPicture();
  void HideApplicationWindow();

  std::string FLinkTarget;
};

}  // namespace screensaver
