#pragma once
// The setup dialog: names the carried screensaver and asks whether to install it.

#include "platform/application.h"
#include "platform/button.h"
#include "platform/form.h"
#include "platform/label.h"
#include "platform/panel.h"
#include "setup/extraction.h"

namespace setup {

class TForm1 : public platform::TForm {
 public:
  TForm1(platform::TApplication& application, CarriedScreensaver& screensaver);

  platform::TButton* Button1;
  platform::TButton* Button2;
  platform::TPanel* Panel1;
  platform::TLabel* Label1;
  platform::TLabel* Label2;
  platform::TLabel* Label3;

  // Unpacks the screensaver before the dialog is first painted, then names it.
  void FormShow(platform::TObject& Sender);
  // "&Yes": hands the file to the Display control panel's screensaver installer.
  void Button1Click(platform::TObject& Sender);
  // "&No": deletes the file again.
  void Button2Click(platform::TObject& Sender);

 private:
  CarriedScreensaver& FScreensaver;
};

}  // namespace setup
