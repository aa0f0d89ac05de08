#include "maker/window/maker_form.h"

#include <algorithm>

#include "platform/application.h"
#include "maker/window/monitor_choice_texts.h"
#include "maker/window/window_memory.h"

namespace maker_window {

using platform::TObject;

// The panel under every control: it lays them out again whenever the window's size changes.
class TWorkArea : public platform::TPanel {
 public:
  TWorkArea(platform::TWinControl& parent, TMakerForm& form) : TPanel(parent), FForm(form) {
    SetBevelOuter(platform::TBevelCut::bvNone);
    SetAlign(platform::TAlign::alClient);
  }

 protected:
  void ParentResized() override { FForm.LayOut(Width(), Height()); }

 private:
  TMakerForm& FForm;
};

namespace {

constexpr int kMargin = 8;
constexpr int kGap = 6;
constexpr int kRowHeight = 23;
constexpr int kButtonWidth = 92;
constexpr int kSideWidth = 330;  // the column of settings and the preview, right of the photos
constexpr int kPreviewHeight = 190;
constexpr int kLabelWidth = 104;

template <class T>
T* Add(platform::TWinControl& parent, const std::string& caption) {
  T* control = parent.AddControl<T>();
  control->SetCaption(caption);
  return control;
}

}  // namespace

TMakerForm::TMakerForm(platform::TApplication& application, BarePrograms programs, std::vector<std::string> photos)
    : TForm(application), FPrograms(std::move(programs)) {
  SetCaption(kCaption);
  SetScaled(true);  // the sizes below are in 96-DPI units; the window takes its monitor's scale
  const WindowMemory memory = ReadWindowMemory(application.GetBackend().System());
  SetBounds(60, 40, memory.Width, memory.Height);
  FLastFolder = memory.LastFolder;
  SetAcceptFiles(true);
  OnDropFiles = [this](TObject& Sender, const std::vector<std::string>& Paths) { FormDropFiles(Sender, Paths); };
  OnClose = [this](TObject& Sender, platform::TCloseAction& Action) { FormClose(Sender, Action); };
  BuildControls();
  ShowSettings();
  ShowSelectedSettings();
  LayOut(FWorkArea->Width(), FWorkArea->Height());
  if (!photos.empty()) {
    AddPaths(photos);
    // The first photo is selected, with its settings and its transition on show.
    ShowPhotos(FProject.Photos().empty() ? std::vector<int>{} : std::vector<int>{0});
  }
  OnShow = [this](TObject&) { PlayPreview(); };
}

TMakerForm::~TMakerForm() { WaitForWork(); }

void TMakerForm::BuildControls() {
  FWorkArea = AddControl<TWorkArea>(*this);
  AlignControls();  // the area takes the window's size, which was set before it was added
  platform::TWinControl& area = *FWorkArea;
  auto click = [this](void (TMakerForm::*handler)(TObject&)) {
    return [this, handler](TObject& Sender) { (this->*handler)(Sender); };
  };

  PhotoList = area.AddControl<platform::TListView>();
  PhotoList->SetThumbnailSize(kThumbnailSize);
  PhotoList->OnSelectionChange = click(&TMakerForm::PhotoListSelectionChange);
  PhotoList->OnKeyDown = [this](TObject& Sender, std::uint16_t& Key) { PhotoListKeyDown(Sender, Key); };
  PhotoList->OnDragDrop = [this](TObject&, int DropIndex) {
    ShowPhotos(FProject.MoveTo(PhotoList->Selection(), DropIndex));
  };
  AddPhotosButton = Add<platform::TButton>(area, "&Add photos...");
  AddPhotosButton->OnClick = click(&TMakerForm::AddPhotosClick);
  AddFolderButton = Add<platform::TButton>(area, "Add &folder...");
  AddFolderButton->OnClick = click(&TMakerForm::AddFolderClick);
  RemoveButton = Add<platform::TButton>(area, "&Remove");
  RemoveButton->OnClick = click(&TMakerForm::RemoveClick);
  MoveUpButton = Add<platform::TButton>(area, "Move &up");
  MoveUpButton->OnClick = click(&TMakerForm::MoveUpClick);
  MoveDownButton = Add<platform::TButton>(area, "Move &down");
  MoveDownButton->OnClick = click(&TMakerForm::MoveDownClick);
  StatusLabel = Add<platform::TLabel>(area, "");

  StyleBox = area.AddControl<platform::TComboBox>();
  StyleBox->SetItems(StyleChoices());
  StyleBox->OnChange = click(&TMakerForm::StyleBoxChange);
  StepEdit = area.AddControl<platform::TEdit>();
  StepEdit->OnChange = click(&TMakerForm::StepEditChange);
  HoldEdit = area.AddControl<platform::TEdit>();
  HoldEdit->OnChange = click(&TMakerForm::HoldEditChange);
  ApplyToAllButton = Add<platform::TButton>(area, "Apply to a&ll");
  ApplyToAllButton->OnClick = click(&TMakerForm::ApplyToAllClick);

  Preview = area.AddControl<transition::TTransitionView>();
  Preview->SetStretch(true);
  Preview->SetCenter(true);
  Preview->OnComplete = click(&TMakerForm::PreviewComplete);
  PlayButton = Add<platform::TButton>(area, "&Play");
  PlayButton->OnClick = click(&TMakerForm::PlayClick);
  StopButton = Add<platform::TButton>(area, "S&top");
  StopButton->OnClick = click(&TMakerForm::StopClick);

  TitleEdit = area.AddControl<platform::TEdit>();
  TitleEdit->OnChange = click(&TMakerForm::SettingsChange);
  BackgroundButton = Add<platform::TButton>(area, "Back&ground...");
  BackgroundButton->OnClick = click(&TMakerForm::BackgroundClick);
  BackgroundSwatch = area.AddControl<platform::TPanel>();
  BackgroundSwatch->SetBevelOuter(platform::TBevelCut::bvLowered);
  LinkCaptionEdit = area.AddControl<platform::TEdit>();
  LinkCaptionEdit->OnChange = click(&TMakerForm::SettingsChange);
  LinkTargetEdit = area.AddControl<platform::TEdit>();
  LinkTargetEdit->OnChange = click(&TMakerForm::SettingsChange);
  LinkTextColorButton = Add<platform::TButton>(area, "Link te&xt...");
  LinkTextColorButton->OnClick = click(&TMakerForm::LinkTextColorClick);
  LinkPanelColorButton = Add<platform::TButton>(area, "Link pa&nel...");
  LinkPanelColorButton->OnClick = click(&TMakerForm::LinkPanelColorClick);
  StretchBox = Add<platform::TCheckBox>(area, "Stretch to the screen");
  StretchBox->OnClick = click(&TMakerForm::SettingsChange);
  FineStretchBox = Add<platform::TCheckBox>(area, "Fine stretch");
  FineStretchBox->OnClick = click(&TMakerForm::SettingsChange);
  FitEdit = area.AddControl<platform::TEdit>();
  FitEdit->OnChange = click(&TMakerForm::SettingsChange);
  QualityEdit = area.AddControl<platform::TEdit>();
  QualityEdit->OnChange = click(&TMakerForm::SettingsChange);
  MonitorsBox = area.AddControl<platform::TComboBox>();
  std::vector<std::string> monitorTexts;
  for (const MonitorChoiceText& choice : kMonitorChoiceTexts) monitorTexts.emplace_back(choice.Text);
  MonitorsBox->SetItems(monitorTexts);
  MonitorsBox->OnChange = click(&TMakerForm::SettingsChange);

  OpenListButton = Add<platform::TButton>(area, "&Open list...");
  OpenListButton->OnClick = click(&TMakerForm::OpenListClick);
  SaveListButton = Add<platform::TButton>(area, "&Save list...");
  SaveListButton->OnClick = click(&TMakerForm::SaveListClick);
  BuildProgress = area.AddControl<platform::TProgressBar>();
  BuildProgress->SetVisible(false);
  BuildButton = Add<platform::TButton>(area, "&Build...");
  BuildButton->SetDefault(true);
  BuildButton->OnClick = click(&TMakerForm::BuildClick);
  CancelBuildButton = Add<platform::TButton>(area, "&Cancel build");
  CancelBuildButton->SetVisible(false);
  CancelBuildButton->OnClick = click(&TMakerForm::CancelBuildClick);

  PhotosLabel = Add<platform::TLabel>(area, "Photos");
  SelectedPhotosLabel = Add<platform::TLabel>(area, "For the selected photos");
  TransitionLabel = Add<platform::TLabel>(area, "Transition:");
  StepLabel = Add<platform::TLabel>(area, "Step (1-100):");
  HoldLabel = Add<platform::TLabel>(area, "Hold (seconds):");
  PreviewLabel = Add<platform::TLabel>(area, "Preview");
  ScreensaverLabel = Add<platform::TLabel>(area, "Screensaver");
  TitleLabel = Add<platform::TLabel>(area, "Title:");
  LinkCaptionLabel = Add<platform::TLabel>(area, "Link caption:");
  LinkTargetLabel = Add<platform::TLabel>(area, "Link target:");
  FitLabel = Add<platform::TLabel>(area, "Fit size:");
  QualityLabel = Add<platform::TLabel>(area, "JPEG quality:");
  MonitorsLabel = Add<platform::TLabel>(area, "Monitors:");
}

// The photos take the left and the room that is left; the side column keeps its width. The
// layout is written in 96-DPI units: the area's size is taken into them and every rectangle
// placed is scaled back to the form's pixels.
void TMakerForm::LayOut(int areaWidth, int areaHeight) {
  const int width = Unscale(areaWidth);
  const int height = Unscale(areaHeight);
  const int bottomRow = height - kMargin - kRowHeight;
  const int sideLeft = std::max(width - kMargin - kSideWidth, kMargin + 200);
  const int listRight = sideLeft - kMargin;
  auto place = [this](platform::TControl* control, int left, int top, int w, int h) {
    control->SetBounds(Scale(left), Scale(top), Scale(w), Scale(h));
  };

  // The photos.
  place(PhotosLabel, kMargin, kMargin, 200, 16);
  const int buttonsTop = bottomRow - kGap - kRowHeight - kGap - kRowHeight;
  place(PhotoList, kMargin, kMargin + 18, std::max(listRight - kMargin, 50), std::max(buttonsTop - kGap - kMargin - 18, 50));
  int x = kMargin;
  for (platform::TButton* button : {AddPhotosButton, AddFolderButton, RemoveButton, MoveUpButton, MoveDownButton}) {
    place(button, x, buttonsTop, kButtonWidth, kRowHeight);
    x += kButtonWidth + kGap;
  }
  place(StatusLabel, kMargin, buttonsTop + kRowHeight + kGap + 4, listRight - kMargin, 16);

  // The side column: the selected photos' settings, the preview, the screensaver's settings.
  int y = kMargin;
  const int field = sideLeft + kLabelWidth;
  const int fieldWidth = kSideWidth - kLabelWidth;
  auto row = [&](platform::TLabel* label, platform::TControl* control, int w) {
    place(label, sideLeft, y + 4, kLabelWidth, 16);
    place(control, field, y, w, kRowHeight);
    y += kRowHeight + 4;
  };
  place(SelectedPhotosLabel, sideLeft, y, kSideWidth, 16);
  y += 18;
  row(TransitionLabel, StyleBox, fieldWidth);
  row(StepLabel, StepEdit, 60);
  place(ApplyToAllButton, field + fieldWidth - kButtonWidth, y, kButtonWidth, kRowHeight);
  row(HoldLabel, HoldEdit, 60);
  place(PreviewLabel, sideLeft, y + 4, kLabelWidth, 16);
  place(PlayButton, field + fieldWidth - 2 * kButtonWidth / 2 - kGap - 4, y, kButtonWidth / 2 + 2, kRowHeight);
  place(StopButton, field + fieldWidth - kButtonWidth / 2 - 2, y, kButtonWidth / 2 + 2, kRowHeight);
  y += kRowHeight + 4;
  place(Preview, sideLeft, y, kSideWidth, kPreviewHeight);
  y += kPreviewHeight + kGap;
  place(ScreensaverLabel, sideLeft, y, kSideWidth, 16);
  y += 18;
  row(TitleLabel, TitleEdit, fieldWidth);
  place(BackgroundButton, sideLeft, y, kButtonWidth, kRowHeight);
  place(BackgroundSwatch, sideLeft + kButtonWidth + kGap, y, 40, kRowHeight);
  place(LinkTextColorButton, field + fieldWidth - 2 * kButtonWidth - kGap, y, kButtonWidth, kRowHeight);
  place(LinkPanelColorButton, field + fieldWidth - kButtonWidth, y, kButtonWidth, kRowHeight);
  y += kRowHeight + 4;
  row(LinkCaptionLabel, LinkCaptionEdit, fieldWidth);
  row(LinkTargetLabel, LinkTargetEdit, fieldWidth);
  place(StretchBox, sideLeft, y, 160, kRowHeight);
  place(FineStretchBox, sideLeft + 170, y, kSideWidth - 170, kRowHeight);
  y += kRowHeight + 4;
  row(FitLabel, FitEdit, 100);
  row(QualityLabel, QualityEdit, 60);
  row(MonitorsLabel, MonitorsBox, fieldWidth);

  // The bottom row.
  place(OpenListButton, kMargin, bottomRow, kButtonWidth, kRowHeight);
  place(SaveListButton, kMargin + kButtonWidth + kGap, bottomRow, kButtonWidth, kRowHeight);
  const int buildLeft = width - kMargin - kButtonWidth;
  place(BuildButton, buildLeft, bottomRow, kButtonWidth, kRowHeight);
  place(CancelBuildButton, buildLeft - kGap - kButtonWidth, bottomRow, kButtonWidth, kRowHeight);
  const int barLeft = kMargin + 2 * (kButtonWidth + kGap);
  place(BuildProgress, barLeft, bottomRow + 3, std::max(buildLeft - 2 * kGap - kButtonWidth - barLeft, 20),
        kRowHeight - 6);
}

void TMakerForm::WaitForWork() {
  for (auto& loader : FLoaders) loader->WaitFor();
  if (FBuild) FBuild->WaitFor();
}

}  // namespace maker_window
