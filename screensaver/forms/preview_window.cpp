/*
 * FormShow chooses between two modes that share one window: a still bitmap in PreviewImage, or a
 * slide show in ShowView. The slide show runs as a cycle of events: a finished transition calls
 * HoldPicture, and a tick of the hold timer calls ShowNextPicture, which brings in the next one.
 * SlideShow works on the view and timer created here, while this class only passes their events
 * on. FormClose serves both modes and ends whatever is running.
 */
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

  PreviewImage = AddControl<TImage>();
  PreviewImage->SetAlign(TAlign::alClient);
  PreviewImage->SetStretch(true);

  ShowView = AddControl<transition::TTransitionView>();
  ShowView->SetAlign(TAlign::alClient);
  ShowView->SetColor(clBlack);
  ShowView->SetStretch(true);
  ShowView->OnComplete = [this](TObject& sender) { ShowViewComplete(sender); };

  FHoldTimer = std::make_unique<TTimer>(application);
  HoldTimer = FHoldTimer.get();
  // No tick may ask for a picture before FormShow has loaded the list.
  HoldTimer->SetEnabled(false);
  HoldTimer->OnTimer = [this](TObject& sender) { HoldTimerTimer(sender); };

  // The slide show is handed references to the view and the timer, so both must exist by now.
  FSlides = std::make_unique<SlideShow>(application.System(), *ShowView, *HoldTimer);
  FSlides->OnUnpackingFailed = [this] { Close(); };
}

void TPreview::CreateParams(TCreateParams& Params) {
  TForm::CreateParams(Params);
  Params.Style |= window_style::kChild;
  Params.ExStyle = 0;
  // A handle travels as a 32-bit number; the system widens it with its sign.
  const std::int32_t host = StrToInt(ParamStr(System(), 2));
  // For example, "-65536" becomes 0xFFFFFFFFFFFF0000 where pointers have 64 bits, not
  // 0x00000000FFFF0000.
  Params.WndParent = static_cast<WindowHandle>(static_cast<std::intptr_t>(host));
}

void TPreview::FormCreate(TObject&) {
  // Asking for the window makes it, as CreateParams says: a child of the host.
  HandleNeeded();
  // The style can be read only once the window exists, hence the call above. In Win32 the caption
  // style includes the thin border's bit, so clearing it removes the frame as well.
  const std::int32_t style = System().GetWindowLongA(Handle(), window_long::kStyle);
  System().SetWindowLongA(Handle(), window_long::kStyle,
                          static_cast<std::int32_t>(static_cast<std::uint32_t>(style) & ~window_style::kCaption));
  Repaint();
}

void TPreview::FormShow(TObject&) {
  const std::string prefix = TempPrefix(System());
  const std::string previewPicture = prefix + std::string(show_files::kPreviewPictureName);
  // The bitmap mode ends here: no list is loaded and neither motion nor slide show starts.
  if (System().FileExists(previewPicture)) {
    ShowPreviewBitmap(previewPicture);
    return;
  }
  PreviewImage->SetVisible(false);
  ShowView->SetVisible(true);
  // The list comes first because the colour and motion below are read from the settings loaded
  // with it.
  FSlides->LoadFileList(prefix);
  FSlides->SortFileList();
  ShowView->SetColor(Read(FSlides->DatList(), saver_dat::BackgroundColor));
  FMotion = MotionForChoice(Application(), Read(FSlides->DatList(), saver_dat::Motion));
  // A still show has no motion object. Otherwise it is attached to the view and given to the slide
  // show before Start, so that it is in place from the first picture.
  if (FMotion) {
    FMotion->Attach(*ShowView);
    FSlides->SetMotion(FMotion.get());
  }
  FSlides->Start();
  HideTaskbarWindow();
}

void TPreview::HoldTimerTimer(TObject&) { FSlides->ShowNextPicture(); }

void TPreview::ShowViewComplete(TObject&) { FSlides->HoldPicture(); }

// Also when the host window goes away: the platform then closes the preview without asking.
void TPreview::FormClose(TObject&, TCloseAction&) {
  if (FMotion) FMotion->Stop();
  FSlides->DeleteUnpackedFiles();
  // A visible view means the slide show mode, since ShowPreviewBitmap hides it.
  if (ShowView->Visible()) ShowView->Stop();
}

void TPreview::ShowPreviewBitmap(const std::string& path) {
  // Both controls fill the client area, so one is hidden whenever the other is shown.
  ShowView->SetVisible(false);
  PreviewImage->SetVisible(true);
  PreviewImage->Picture().LoadFromFile(path);
}

void TPreview::HideTaskbarWindow() { System().ShowWindow(Application().Handle(), show_window::kHide); }

}  // namespace screensaver
