/*
 * The constructor builds a window that is complete on its own, with the compiled-in banner and
 * placeholder captions. FormShow then overwrites these with the settings file's values and, where
 * it exists, the carried picture, both found under the temporary prefix. The window gets its final
 * size only there, since it follows whichever picture was chosen. The link target read at that
 * moment is stored for later clicks on the panel.
 */
#include "screensaver/forms/about_window.h"

#include "codecs/jpeg_decoder.h"
#include "platform/string_list.h"
#include "platform/system_values.h"
#include "screensaver/temp_prefix.h"
#include "screensaver/forms/banner.h"
#include "screensaver/show/settings.h"
#include "show_files/carried_files.h"

namespace screensaver {

using namespace platform;

namespace {

constexpr int kLinkPanelHeight = 36;

}  // namespace

TAbout::TAbout(TApplication& application) : TForm(application) {
  SetLeft(177);
  SetTop(157);
  // Provisional: SizeToPicture replaces this size when the window is shown.
  SetClientWidth(536);
  SetClientHeight(348);
  SetBorderStyle(TFormBorderStyle::bsDialog);
  SetCaption("About");
  SetColor(clBtnFace);
  SetFont({.Name = "MS Sans Serif", .Height = -11});
  OnShow = [this](TObject& sender) { FormShow(sender); };

  BannerImage = AddControl<TImage>();
  BannerImage->SetAutoSize(true);
  BannerImage->Picture().SetGraphic(codecs::DecodeJpeg(BannerJpeg()));

  LinkPanel = AddControl<TPanel>();
  LinkPanel->SetAlign(TAlign::alBottom);
  LinkPanel->SetHeight(kLinkPanelHeight);
  LinkPanel->SetBevelOuter(TBevelCut::bvNone);
  LinkPanel->SetCaption("Panel1");
  LinkPanel->SetColor(clBlack);
  LinkPanel->SetFont({.Name = "Arial",
                      .Height = -13,
                      .Style = TFontStyle::fsBold,
                      .Underline = true,
                      .Color = clWhite,
                      .Charset = kAnsiCharset});
  LinkPanel->SetTabOrder(0);
  LinkPanel->OnClick = [this](TObject& sender) { LinkPanelClick(sender); };
}

void TAbout::FormShow(TObject&) {
  TStringList settings;
  const std::string prefix = TempPrefix(System());
  settings.LoadFromFile(prefix + std::string(show_files::kSettingsFileName));
  SetCaption(Read(settings, saver_dat::Title));
  const std::string aboutPicture = prefix + std::string(show_files::kAboutPictureName);
  // Without a carried picture the banner decoded in the constructor stays. This must come before
  // SizeToPicture, which measures the picture held now.
  if (System().FileExists(aboutPicture)) BannerImage->Picture().LoadFromFile(aboutPicture);
  SizeToPicture();
  LinkPanel->SetCaption(Read(settings, saver_dat::LinkCaption));
  FLinkTarget = Read(settings, saver_dat::LinkTarget);
  // Only the colour changes on this copy, so the face, height, bold and underline set in the
  // constructor survive.
  TFont linkFont = LinkPanel->Font();
  linkFont.Color = Read(settings, saver_dat::LinkTextColor);
  LinkPanel->SetFont(linkFont);
  LinkPanel->SetColor(Read(settings, saver_dat::LinkPanelColor));
  if (!LinkPanel->Caption().empty()) LinkPanel->SetCursor(TCursor::crHandPoint);
  HideApplicationWindow();
}

void TAbout::LinkPanelClick(TObject&) {
  if (LinkPanel->Caption().empty() || FLinkTarget.empty()) return;
  // No verb: the shell's default action for the target, as a double click would do.
  System().ShellExecuteA(Handle(), "", FLinkTarget, "", std::nullopt, show_window::kMaximized);
}

void TAbout::SizeToPicture() {
  SetClientWidth(BannerImage->Picture().Width());
  // The panel sits inside the client area, so its height is added: the 320 x 200 banner gives a
  // client area of 320 x 236.
  SetClientHeight(BannerImage->Picture().Height() + kLinkPanelHeight);
}

void TAbout::HideApplicationWindow() { System().ShowWindow(Application().Handle(), show_window::kHide); }

}  // namespace screensaver
