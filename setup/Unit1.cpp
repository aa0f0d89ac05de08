/*
 * Builds the setup dialog in code and runs its events against one shared CarriedScreensaver.
 * Showing the form unpacks the file and puts its name in the dialog; the buttons then either start
 * the installer on that file or delete it, and both close the form. Each handler asks Extracted()
 * first, so it touches only a file that this run wrote whole.
 */
#include "setup/Unit1.h"

namespace setup {

using namespace platform;

TForm1::TForm1(TApplication& application, CarriedScreensaver& screensaver)
    : TForm(application), FScreensaver(screensaver) {
  SetLeft(215);
  SetTop(165);
  SetClientWidth(273);
  SetClientHeight(141);
  SetBorderStyle(TFormBorderStyle::bsDialog);
  SetCaption("Setup");
  SetColor(clBtnFace);
  SetFont({"MS Sans Serif", -11, TFontStyle::fsNormal});
  OnShow = [this](TObject& sender) { FormShow(sender); };

  Button1 = AddControl<TButton>();
  Button1->SetBounds(24, 104, 97, 25);
  Button1->SetCaption("&Yes");
  // Enter presses this button, and Escape presses the other through SetCancel, so leaving with
  // Escape also deletes the unpacked file.
  Button1->SetDefault(true);
  Button1->SetTabOrder(0);
  Button1->OnClick = [this](TObject& sender) { Button1Click(sender); };

  Button2 = AddControl<TButton>();
  Button2->SetBounds(152, 104, 97, 25);
  Button2->SetCaption("&No");
  Button2->SetCancel(true);
  Button2->SetTabOrder(1);
  Button2->OnClick = [this](TObject& sender) { Button2Click(sender); };

  Panel1 = AddControl<TPanel>();
  Panel1->SetBounds(8, 8, 257, 81);
  Panel1->SetBevelOuter(TBevelCut::bvRaised);
  Panel1->SetBevelInner(TBevelCut::bvLowered);
  Panel1->SetTabOrder(2);

  Label1 = Panel1->AddControl<TLabel>();
  Label1->SetLeft(8);
  Label1->SetTop(8);
  Label1->SetCaption("This Program will install the Screensaver");

  Label2 = Panel1->AddControl<TLabel>();
  Label2->SetLeft(8);
  Label2->SetTop(32);
  Label2->SetCaption("Label2");
  Label2->SetFont({"MS Sans Serif", -11, TFontStyle::fsBold});

  Label3 = Panel1->AddControl<TLabel>();
  Label3->SetLeft(8);
  Label3->SetTop(56);
  Label3->SetCaption("Do you want to continue?");
}

void TForm1::FormShow(TObject&) {
  // Has to come before the caption is set, because the extraction fills BaseName. Without a
  // container BaseName stays empty, and so does the label.
  FScreensaver.ExtractCarriedScreensaver();
  Label2->SetCaption(FScreensaver.BaseName);
}

void TForm1::Button1Click(TObject&) {
  // Without a file of this run there is nothing to install: the dialog only closes.
  if (FScreensaver.Extracted()) {
    // rundll32 takes the library, the function after the comma, then the path as that function's
    // argument. The file stays on disk, since the installer started here works on it.
    Application().System().ShellExecuteA(Application().Handle(), "open", "rundll32.exe",
                                         "desk.cpl,InstallScreenSaver " + FScreensaver.InstalledPath(),
                                         std::nullopt, kShowNormal);
  }
  Close();
}

void TForm1::Button2Click(TObject&) {
  if (FScreensaver.Extracted()) Application().System().DeleteFileA(FScreensaver.ExtractedPath());
  Close();
}

}  // namespace setup
