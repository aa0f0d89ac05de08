#include "screensaver/forms/preview_window.h"

#include "platform/command_line.h"
#include "platform/conversions.h"
#include "platform/system_values.h"
#include "screensaver/temp_prefix.h"
#include "show_files/carried_files.h"

namespace screensaver {

using namespace platform;

TPreview::TPreview(TApplication& application) : TForm(application) {
  SetCaption("Preview");
  SetBorderStyle(TFormBorderStyle::bsSingle);
  SetBorderIcons({.SystemMenu = false, .Minimize = false, .Maximize = false});
  SetWindowState(TWindowState::wsMaximized);
  OnCreate = [this](TObject& sender) { FormCreate(sender); };
  OnShow = [this](TObject& sender) { FormShow(sender); };
  OnClose = [this](TObject& sender, TCloseAction& action) { FormClose(sender, action); };

  Image1 = AddControl<TImage>();
  Image1->SetAlign(TAlign::alClient);
  Image1->SetStretch(true);

  View1 = AddControl<transition::TTransitionView>();
  View1->SetAlign(TAlign::alClient);
  View1->SetColor(clBlack);
  View1->SetStretch(true);
  View1->OnComplete = [this](TObject& sender) { View1Complete(sender); };

  FTimer1 = std::make_unique<TTimer>(application);
  Timer1 = FTimer1.get();
  Timer1->SetEnabled(false);
  Timer1->OnTimer = [this](TObject& sender) { Timer1Timer(sender); };

  FSlides = std::make_unique<SlideShow>(application.System(), *View1, *Timer1);
  FSlides->OnUnpackingFailed = [this] { Close(); };
}

void TPreview::CreateParams(TCreateParams& Params) {
  TForm::CreateParams(Params);
  Params.Style |= window_style::kChild;
  Params.ExStyle = 0;
  // A handle travels as a 32-bit number; the system widens it with its sign.
  const std::int32_t host = StrToInt(ParamStr(System(), 2));
  Params.WndParent = static_cast<WindowHandle>(static_cast<std::intptr_t>(host));
}

void TPreview::FormCreate(TObject&) {
  // Asking for the window makes it, as CreateParams says: a child of the host.
  HandleNeeded();
  const std::int32_t style = System().GetWindowLongA(Handle(), window_long::kStyle);
  System().SetWindowLongA(Handle(), window_long::kStyle,
                          static_cast<std::int32_t>(static_cast<std::uint32_t>(style) & ~window_style::kCaption));
  Repaint();
}

void TPreview::FormShow(TObject&) {
  const std::string prefix = TempPrefix(System());
  const std::string previewPicture = prefix + std::string(show_files::kPreviewPictureName);
  if (System().FileExists(previewPicture)) {
    ShowPreviewBitmap(previewPicture);
    return;
  }
  Image1->SetVisible(false);
  View1->SetVisible(true);
  FSlides->LoadFileList(prefix);
  FSlides->SortFileList();
  View1->SetColor(Read(FSlides->DatList(), saver_dat::BackgroundColor));
  FSlides->Start();
  HideTaskbarWindow();
}

void TPreview::Timer1Timer(TObject&) { FSlides->ShowNextPicture(); }

void TPreview::View1Complete(TObject&) { FSlides->HoldPicture(); }

// Also when the host window goes away: the platform then closes the preview without asking.
void TPreview::FormClose(TObject&, TCloseAction&) {
  FSlides->DeleteUnpackedFiles();
  if (View1->Visible()) View1->Stop();
}

void TPreview::ShowPreviewBitmap(const std::string& path) {
  View1->SetVisible(false);
  Image1->SetVisible(true);
  Image1->Picture().LoadFromFile(path);
}

void TPreview::HideTaskbarWindow() { System().ShowWindow(Application().Handle(), show_window::kHide); }

}  // namespace screensaver
