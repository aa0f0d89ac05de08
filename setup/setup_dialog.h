#pragma once
// The setup dialog: names the carried screensaver and asks whether to install it.

#include "platform/application.h"
#include "platform/button.h"
#include "platform/form.h"
#include "platform/label.h"
#include "platform/panel.h"
#include "setup/extraction.h"

namespace setup {

class TSetupDialog : public platform::TForm {
 public:
  TSetupDialog(platform::TApplication& application, CarriedScreensaver& screensaver);

  platform::TButton* YesButton;
  platform::TButton* NoButton;
  platform::TPanel* MessagePanel;
  platform::TLabel* IntroductionLabel;
  platform::TLabel* NameLabel;
  platform::TLabel* QuestionLabel;

  // Unpacks the screensaver before the dialog is first painted, then names it.
  void FormShow(platform::TObject& Sender);
  // "&Yes": hands the file to the Display control panel's screensaver installer.
  void YesButtonClick(platform::TObject& Sender);
  // "&No": deletes the file again.
  void NoButtonClick(platform::TObject& Sender);

 private:
  CarriedScreensaver& FScreensaver;
};

}  // namespace setup
