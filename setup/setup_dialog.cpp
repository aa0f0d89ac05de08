/*
 * Builds the setup dialog in code and ties its events to one CarriedScreensaver, held by
 * reference, which must therefore outlive it. Showing the dialog extracts the file, and the
 * buttons then act on the result: Yes passes its path to the installer, No deletes it, and both
 * close the dialog. Extracted() guards both, so a run that wrote no whole file installs and
 * deletes nothing.
 */
#include "setup/setup_dialog.h"

namespace setup {

using namespace platform;

TSetupDialog::TSetupDialog(TApplication& application, CarriedScreensaver& screensaver)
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

  YesButton = AddControl<TButton>();
  YesButton->SetBounds(24, 104, 97, 25);
  YesButton->SetCaption("&Yes");
  // As the default button this one answers Enter, while No, the cancel button, answers Esc.
  YesButton->SetDefault(true);
  YesButton->SetTabOrder(0);
  YesButton->OnClick = [this](TObject& sender) { YesButtonClick(sender); };

  NoButton = AddControl<TButton>();
  NoButton->SetBounds(152, 104, 97, 25);
  NoButton->SetCaption("&No");
  NoButton->SetCancel(true);
  NoButton->SetTabOrder(1);
  NoButton->OnClick = [this](TObject& sender) { NoButtonClick(sender); };

  MessagePanel = AddControl<TPanel>();
  MessagePanel->SetBounds(8, 8, 257, 81);
  MessagePanel->SetBevelOuter(TBevelCut::bvRaised);
  MessagePanel->SetBevelInner(TBevelCut::bvLowered);
  MessagePanel->SetTabOrder(2);

  IntroductionLabel = MessagePanel->AddControl<TLabel>();
  IntroductionLabel->SetLeft(8);
  IntroductionLabel->SetTop(8);
  IntroductionLabel->SetCaption("This Program will install the Screensaver");

  NameLabel = MessagePanel->AddControl<TLabel>();
  NameLabel->SetLeft(8);
  NameLabel->SetTop(32);
  NameLabel->SetCaption("Label2");
  NameLabel->SetFont({"MS Sans Serif", -11, TFontStyle::fsBold});

  QuestionLabel = MessagePanel->AddControl<TLabel>();
  QuestionLabel->SetLeft(8);
  QuestionLabel->SetTop(56);
  QuestionLabel->SetCaption("Do you want to continue?");
}

void TSetupDialog::FormShow(TObject&) {
  // Has to come before the caption is set, as BaseName is filled from the entry's header; without
  // a container it stays empty, and so does the label.
  FScreensaver.ExtractCarriedScreensaver();
  NameLabel->SetCaption(FScreensaver.BaseName);
}

void TSetupDialog::YesButtonClick(TObject&) {
  // Without a file of this run there is nothing to install: the dialog only closes.
  if (FScreensaver.Extracted()) {
    Application().System().ShellExecuteA(Application().Handle(), "open", "rundll32.exe",
                                         "desk.cpl,InstallScreenSaver " + FScreensaver.InstalledPath(),
                                         std::nullopt, kShowNormal);
  }
  Close();
}

void TSetupDialog::NoButtonClick(TObject&) {
  // Deletes through ExtractedPath, the path this program finds the file under, whereas the
  // installer is given InstalledPath, which other programs can follow.
  if (FScreensaver.Extracted()) Application().System().DeleteFileA(FScreensaver.ExtractedPath());
  Close();
}

}  // namespace setup
