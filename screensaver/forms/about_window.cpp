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

constexpr int kPanelHeight = 36;

}  // namespace

TAbout::TAbout(TApplication& application) : TForm(application) {
  SetLeft(177);
  SetTop(157);
  SetClientWidth(536);
  SetClientHeight(348);
  SetBorderStyle(TFormBorderStyle::bsDialog);
  SetCaption("About");
  SetColor(clBtnFace);
  SetFont({.Name = "MS Sans Serif", .Height = -11});
  OnShow = [this](TObject& sender) { FormShow(sender); };

  Image1 = AddControl<TImage>();
  Image1->SetAutoSize(true);
  Image1->Picture().SetGraphic(codecs::DecodeJpeg(BannerJpeg()));

  Panel1 = AddControl<TPanel>();
  Panel1->SetAlign(TAlign::alBottom);
  Panel1->SetHeight(kPanelHeight);
  Panel1->SetBevelOuter(TBevelCut::bvNone);
  Panel1->SetCaption("Panel1");
  Panel1->SetColor(clBlack);
  Panel1->SetFont({.Name = "Arial",
                   .Height = -13,
                   .Style = TFontStyle::fsBold,
                   .Underline = true,
                   .Color = clWhite,
                   .Charset = kAnsiCharset});
  Panel1->SetTabOrder(0);
  Panel1->OnClick = [this](TObject& sender) { Panel1Click(sender); };
}

void TAbout::FormShow(TObject&) {
  TStringList settings;
  const std::string prefix = TempPrefix(System());
  settings.LoadFromFile(prefix + std::string(show_files::kSettingsFileName));
  SetCaption(Read(settings, saver_dat::Title));
  const std::string aboutPicture = prefix + std::string(show_files::kAboutPictureName);
  if (System().FileExists(aboutPicture)) Image1->Picture().LoadFromFile(aboutPicture);
  SizeToPicture();
  Panel1->SetCaption(Read(settings, saver_dat::LinkCaption));
  FLinkTarget = Read(settings, saver_dat::LinkTarget);
  TFont linkFont = Panel1->Font();
  linkFont.Color = Read(settings, saver_dat::LinkTextColor);
  Panel1->SetFont(linkFont);
  Panel1->SetColor(Read(settings, saver_dat::LinkPanelColor));
  if (!Panel1->Caption().empty()) Panel1->SetCursor(TCursor::crHandPoint);
  HideApplicationWindow();
}

void TAbout::Panel1Click(TObject&) {
  if (Panel1->Caption().empty() || FLinkTarget.empty()) return;
  // No verb: the shell's default action for the target, as a double click would do.
  System().ShellExecuteA(Handle(), "", FLinkTarget, "", std::nullopt, show_window::kMaximized);
}

void TAbout::SizeToPicture() {
  SetClientWidth(Image1->Picture().Width());
  SetClientHeight(Image1->Picture().Height() + kPanelHeight);
}

void TAbout::HideApplicationWindow() { System().ShowWindow(Application().Handle(), show_window::kHide); }

}  // namespace screensaver
