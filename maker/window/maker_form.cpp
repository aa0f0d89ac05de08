/*
 * Builds the maker's main window, places its controls and keeps them enabled or disabled to suit
 * its state. BuildControls makes each control once and ties its events to the form's handlers;
 * LayOut then places them all again for every new size, and MinHeight adds up the same rows to
 * find the least height. UpdateEnabled works out what can be used from the selection, the undo
 * list and whether a build runs, so it is called after any of these change.
 */
#include "maker/window/maker_form.h"

#include <algorithm>
#include <cctype>

#include "platform/application.h"
#include "maker/window/choice_texts.h"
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
  // Passes on the area's own size in pixels; LayOut does the conversion to 96-DPI units.
  void ParentResized() override { FForm.LayOut(Width(), Height()); }

 private:
  TMakerForm& FForm;
};

namespace {

constexpr int kMargin = 8;
constexpr int kGap = 6;
constexpr int kRowHeight = 23;
// 27 units.
constexpr int kRow = kRowHeight + 4;  // from one row of fields to the next
constexpr int kTextRow = 18;          // a heading or a line of explanation
constexpr int kButtonWidth = 92;
constexpr int kPhotoButtonWidth = 88;
// 3 * 88 + 2 * 6 = 276 units, room for three photo buttons side by side.
constexpr int kPhotosWidth = 3 * kPhotoButtonWidth + 2 * kGap;  // the narrowest the photos get
constexpr int kSelectedWidth = 320;  // the selected photos' settings and the preview
constexpr int kShowWidth = 360;      // the screensaver's settings
constexpr int kPreviewHeight = 150;  // at the least; it takes the height left
constexpr int kLabelWidth = 104;
constexpr int kNumberWidth = 64;

// For controls with a caption. Edits, boxes and lists have none at the start and are added
// directly.
template <class T>
T* Add(platform::TWinControl& parent, const std::string& caption) {
  T* control = parent.AddControl<T>();
  control->SetCaption(caption);
  return control;
}

// The styles as the transition box lists them: Random first, then the names in alphabetical
// order (as the show spells them), so that a name is found by its first letters.
std::vector<std::string> SortedStyles() {
  std::vector<std::string> styles = StyleChoices();
  // The sort starts after the first entry, which keeps Random on top; StyleChoices must hold at
  // least that one. The box's order thus differs from that of StyleChoices, and an index into one
  // is no index into the other.
  std::sort(styles.begin() + 1, styles.end(), [](const std::string& a, const std::string& b) {
    // Compares without regard to case. By plain character codes "Wipe" would come before "blinds",
    // as capitals have the lower codes.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
  });
  return styles;
}

}  // namespace

// The order matters: the controls must exist before MinHeight counts the choice rows and before
// the Show functions fill them, and the project is filled before the undo list is emptied.
TMakerForm::TMakerForm(platform::TApplication& application, BarePrograms programs, std::vector<std::string> photos)
    : TForm(application), FPrograms(std::move(programs)) {
  SetCaption(kCaption);
  SetScaled(true);  // the sizes below are in 96-DPI units; the window takes its monitor's scale
  const WindowMemory memory = ReadWindowMemory(application.GetBackend().System());
  FLastFolder = memory.LastFolder;
  FLastBuildFolder = memory.LastBuildFolder;
  SetAcceptFiles(true);
  OnDropFiles = [this](TObject& Sender, const std::vector<std::string>& Paths) { FormDropFiles(Sender, Paths); };
  OnClose = [this](TObject& Sender, platform::TCloseAction& Action) { FormClose(Sender, Action); };
  OnShortCut = [this](TObject& Sender, std::uint16_t& Key) { FormShortCut(Sender, Key); };
  FReplay = std::make_unique<platform::TTimer>(application);
  // The timer starts switched off, so nothing replays before the preview has been played.
  FReplay->SetEnabled(false);
  FReplay->SetInterval(kReplayPause);
  FReplay->OnTimer = [this](TObject& Sender) { ReplayTimer(Sender); };
  BuildControls();
  SetMinClientSize(kMinWidth, MinHeight());
  // A remembered size below the minimum is raised to it, so the window opens with all its rows in
  // view.
  SetBounds(60, 40, std::max(memory.Width, kMinWidth), std::max(memory.Height, MinHeight()));
  ShowSettings();
  ShowSongs(-1);
  ShowSelectedSettings();
  // The area took its size before its controls were made, so they are placed here even if
  // SetBounds above changed nothing.
  LayOut(FWorkArea->Width(), FWorkArea->Height());
  if (!photos.empty()) {
    // Paths that bring no photo leave the project empty; the selection is then empty too, as index
    // 0 would name nothing.
    AddPaths(photos);
    // The first photo is selected, with its settings and its transition on show.
    ShowPhotos(FProject.Photos().empty() ? std::vector<int>{} : std::vector<int>{0});
  }
  // Drops what the filling above recorded: a window just opened has nothing to undo or to save,
  // even with photos from the command line.
  FUndo.clear();
  FUnsaved = false;
  // After the clearing, because the Undo button follows FUndo.
  UpdateEnabled();
  OnShow = [this](TObject&) { PlayPreview(); };
}

// The threads end before the members go. The wait cancels nothing, so a build that was not told to
// stop runs to its end first. The timer goes next, as its handler calls into this form.
TMakerForm::~TMakerForm() {
  WaitForWork();
  FReplay.reset();
}

// Runs once, from the constructor; the control pointers the other methods use are set here.
void TMakerForm::BuildControls() {
  FWorkArea = AddControl<TWorkArea>(*this);
  AlignControls();  // the area takes the window's size, which was set before it was added
  platform::TWinControl& area = *FWorkArea;
  // Turns a method of the form into an event handler. The handler and this are captured by value,
  // so the result stays good after BuildControls returns.
  auto click = [this](void (TMakerForm::*handler)(TObject&)) {
    return [this, handler](TObject& Sender) { (this->*handler)(Sender); };
  };
  // Captures by reference, which is enough since label and swatch are used only within this
  // function.
  auto label = [&](const std::string& text) { return Add<platform::TLabel>(area, text); };
  auto swatch = [&] {
    auto* panel = area.AddControl<platform::TPanel>();
    panel->SetBevelOuter(platform::TBevelCut::bvLowered);
    return panel;
  };

  // The controls are made in the order Tab visits them.
  PhotosLabel = label("Photos, in the order the show brings them");
  PhotoList = area.AddControl<platform::TListView>();
  PhotoList->SetThumbnailSize(kThumbnailSize);
  PhotoList->OnSelectionChange = click(&TMakerForm::PhotoListSelectionChange);
  PhotoList->OnKeyDown = [this](TObject& Sender, std::uint16_t& Key) { PhotoListKeyDown(Sender, Key); };
  PhotoList->OnDragDrop = [this](TObject&, int DropIndex) {
    // The undo step is taken before the move, while the project still has the old order. MoveTo's
    // result is then what ShowPhotos selects, so the moved photos stay selected in their new
    // places.
    RememberForUndo();
    ShowPhotos(FProject.MoveTo(PhotoList->Selection(), DropIndex));
    Changed();
  };
  AddPhotosButton = Add<platform::TButton>(area, "&Add photos...");
  AddPhotosButton->OnClick = click(&TMakerForm::AddPhotosClick);
  AddFolderButton = Add<platform::TButton>(area, "Add &folder...");
  AddFolderButton->OnClick = click(&TMakerForm::AddFolderClick);
  RemoveButton = Add<platform::TButton>(area, "&Remove");
  RemoveButton->OnClick = click(&TMakerForm::RemoveClick);
  UndoButton = Add<platform::TButton>(area, "Un&do");
  UndoButton->OnClick = click(&TMakerForm::UndoClick);
  MoveUpButton = Add<platform::TButton>(area, "Move &up");
  MoveUpButton->OnClick = click(&TMakerForm::MoveUpClick);
  MoveDownButton = Add<platform::TButton>(area, "Move do&wn");
  MoveDownButton->OnClick = click(&TMakerForm::MoveDownClick);
  StatusLabel = label("");

  SelectedPhotosLabel = label("For the selected photos");
  TransitionLabel = label("Transition:");
  StyleBox = area.AddControl<platform::TComboBox>();
  StyleBox->SetItems(SortedStyles());
  StyleBox->OnChange = click(&TMakerForm::StyleBoxChange);
  // The dropped list is made as wide as the longest style name in the form's font, so that names
  // wider than the box itself can be read in full.
  int longest = 0;
  for (const std::string& style : StyleBox->Items()) {
    longest = std::max(longest, Application().GetBackend().MeasureText(style, Font()).Width);
  }
  StyleBox->SetDroppedWidth(longest + 32);  // room for the scroll bar
  StepLabel = label("Speed:");
  StepEdit = area.AddControl<platform::TEdit>();
  // The limits come from the maker's core, so the window and the build work to the same range.
  StepEdit->SetSpinRange(maker::kStepRange.Low, maker::kStepRange.High);
  StepEdit->OnChange = click(&TMakerForm::StepEditChange);
  StepEdit->OnExit = click(&TMakerForm::StepEditExit);
  StepHelpLabel = label("1 slow - 100 fast");
  HoldLabel = label("Hold (seconds):");
  HoldEdit = area.AddControl<platform::TEdit>();
  HoldEdit->SetSpinRange(maker::kHoldSecondsRange.Low, maker::kHoldSecondsRange.High);
  HoldEdit->OnChange = click(&TMakerForm::HoldEditChange);
  HoldEdit->OnExit = click(&TMakerForm::HoldEditExit);
  HoldHelpLabel = label("0: stays for good");
  CaptionLabel = label("Caption:");
  CaptionEdit = area.AddControl<platform::TEdit>();
  CaptionEdit->OnChange = click(&TMakerForm::CaptionEditChange);
  CaptionEdit->OnExit = [this](TObject&) { FUndoField = nullptr; };
  CaptionHelpLabel = label("");
  ApplyToAllButton = Add<platform::TButton>(area, "Apply to a&ll");
  ApplyToAllButton->OnClick = click(&TMakerForm::ApplyToAllClick);

  PreviewLabel = label("Preview");
  PlayButton = Add<platform::TButton>(area, "&Play");
  PlayButton->OnClick = click(&TMakerForm::PlayClick);
  StopButton = Add<platform::TButton>(area, "S&top");
  StopButton->OnClick = click(&TMakerForm::StopClick);
  Preview = area.AddControl<transition::TTransitionView>();
  Preview->SetStretch(true);
  Preview->SetCenter(true);
  Preview->OnComplete = click(&TMakerForm::PreviewComplete);
  Preview->OnPaintOver = [this](graphics::Bitmap& buffer) { PaintPreviewCaption(buffer); };

  MusicLabel = label("Music, played in turn and looping");
  SongBox = area.AddControl<platform::TComboBox>();
  // Choosing a song changes no setting; it only decides whether Remove song can be used.
  SongBox->OnChange = [this](TObject&) { UpdateEnabled(); };
  RemoveSongButton = Add<platform::TButton>(area, "Remo&ve song");
  RemoveSongButton->OnClick = click(&TMakerForm::RemoveSongClick);
  AddMusicButton = Add<platform::TButton>(area, "Add &music...");
  AddMusicButton->OnClick = click(&TMakerForm::AddMusicClick);
  VolumeLabel = label("Volume:");
  VolumeEdit = area.AddControl<platform::TEdit>();
  VolumeEdit->SetSpinRange(maker::kVolumeRange.Low, maker::kVolumeRange.High);
  VolumeEdit->OnChange = click(&TMakerForm::SettingsChange);
  VolumeEdit->OnExit = click(&TMakerForm::VolumeEditExit);
  VolumeHelpLabel = label("percent");

  ScreensaverLabel = label("Screensaver");
  TitleLabel = label("Title:");
  TitleEdit = area.AddControl<platform::TEdit>();
  TitleEdit->OnChange = click(&TMakerForm::SettingsChange);
  TitleHelpLabel = label("its name in the list of screensavers");
  BackgroundButton = Add<platform::TButton>(area, "Back&ground colour...");
  BackgroundButton->OnClick = click(&TMakerForm::BackgroundClick);
  BackgroundSwatch = swatch();
  BackgroundHelpLabel = label("around and behind the photos");
  StretchBox = Add<platform::TCheckBox>(area, "Stretch to the screen");
  StretchBox->OnClick = click(&TMakerForm::SettingsChange);
  StretchHelpLabel = label("small photos are scaled up");
  // One row for every choice the option table holds: a new row there is a new row here.
  for (const maker::MakerOption& option : maker::MakerOptions()) {
    if (!option.Choice) continue;
    // Keeps the address of the option, not a copy, so the option table must outlive the form.
    ChoiceSetting setting{&option, label(ChoiceLabel(option)), area.AddControl<platform::TComboBox>(),
                          label(ChoiceExplanation(option))};
    std::vector<std::string> texts;
    // The texts are added in the order of the option's choices, so the box's index is also the
    // index of the choice.
    for (const show_files::FieldChoice& choice : option.Choice->Choices) texts.push_back(ChoiceText(option, choice.Word));
    setting.Box->SetItems(texts);
    setting.Box->OnChange = click(&TMakerForm::ChoiceChange);
    // MinHeight counts these rows and LayOut places them in this order, that of the option table.
    FChoiceSettings.push_back(setting);
  }

  AdvancedLabel = label("Rarely changed");
  LinkCaptionLabel = label("Link caption:");
  LinkCaptionEdit = area.AddControl<platform::TEdit>();
  LinkCaptionEdit->OnChange = click(&TMakerForm::SettingsChange);
  LinkTargetLabel = label("Link target:");
  LinkTargetEdit = area.AddControl<platform::TEdit>();
  LinkTargetEdit->OnChange = click(&TMakerForm::SettingsChange);
  LinkHelpLabel = label("A link in the About window: its text, the address it opens");
  LinkTextColorButton = Add<platform::TButton>(area, "Link te&xt colour...");
  LinkTextColorButton->OnClick = click(&TMakerForm::LinkTextColorClick);
  LinkTextSwatch = swatch();
  LinkPanelColorButton = Add<platform::TButton>(area, "Link pa&nel colour...");
  LinkPanelColorButton->OnClick = click(&TMakerForm::LinkPanelColorClick);
  LinkPanelSwatch = swatch();
  FineStretchBox = Add<platform::TCheckBox>(area, "Fine stretch");
  FineStretchBox->OnClick = click(&TMakerForm::SettingsChange);
  FineStretchHelpLabel = label("smoother scaling, a little slower");
  FitLabel = label("Fit size:");
  FitEdit = area.AddControl<platform::TEdit>();
  FitEdit->OnChange = click(&TMakerForm::SettingsChange);
  FitEdit->OnExit = click(&TMakerForm::FitEditExit);
  FitHelpLabel = label("larger photos shrink to it");
  QualityLabel = label("JPEG quality:");
  QualityEdit = area.AddControl<platform::TEdit>();
  QualityEdit->SetSpinRange(maker::kJpegQualityRange.Low, maker::kJpegQualityRange.High);
  QualityEdit->OnChange = click(&TMakerForm::SettingsChange);
  QualityEdit->OnExit = click(&TMakerForm::QualityEditExit);
  QualityHelpLabel = label("higher: finer, larger files");

  NewButton = Add<platform::TButton>(area, "N&ew");
  NewButton->OnClick = click(&TMakerForm::NewClick);
  OpenListButton = Add<platform::TButton>(area, "&Open list...");
  OpenListButton->OnClick = click(&TMakerForm::OpenListClick);
  SaveListButton = Add<platform::TButton>(area, "&Save list...");
  SaveListButton->OnClick = click(&TMakerForm::SaveListClick);
  BuildProgress = area.AddControl<platform::TProgressBar>();
  // The bar and the Cancel button take their places in the layout from the start but stay hidden
  // until a build needs them.
  BuildProgress->SetVisible(false);
  CancelBuildButton = Add<platform::TButton>(area, "&Cancel build");
  CancelBuildButton->SetVisible(false);
  CancelBuildButton->OnClick = click(&TMakerForm::CancelBuildClick);
  BuildButton = Add<platform::TButton>(area, "&Build...");
  BuildButton->SetDefault(true);
  BuildButton->OnClick = click(&TMakerForm::BuildClick);
}

// The height the columns need, in 96-DPI units: the screensaver's settings grow by a row for
// every choice the option table holds.
int TMakerForm::MinHeight() const {
  // The terms follow the third column of LayOut from top to bottom: 315 units plus 45 for each
  // choice. A row added there must be added here too, or the column runs into the bottom row.
  const int showColumn = kTextRow + kRow + kTextRow + 2 * kRow +
                         static_cast<int>(FChoiceSettings.size()) * (kRow + kTextRow) + kTextRow + 2 * kRow +
                         kTextRow + 4 * kRow;
  // The middle column with the preview at its least height: 399 units.
  const int selectedColumn = kTextRow + 4 * kRow + kTextRow + kRow + kPreviewHeight + kGap + kTextRow + 2 * kRow;
  // The taller column decides, and the margins, the gap and the bottom row add 45. Seven choices
  // make the third column 315 + 7 * 45 = 630, so the height is 675; with none, the middle column's
  // 399 wins and it is 444.
  return kMargin + std::max({showColumn, selectedColumn, 200}) + kGap + kRowHeight + kMargin;
}

// Three columns: the photos take the room that is left, the selected photos' settings with the
// preview and the screensaver's settings keep their widths; the bottom row holds the list file
// and the build. The layout is written in 96-DPI units: the area's size is taken into them and
// every rectangle placed is scaled back to the form's pixels.
void TMakerForm::LayOut(int areaWidth, int areaHeight) {
  // An area below the minimum is laid out as if it had the minimum size: controls are then cut off
  // at the edge rather than placed over each other.
  const int width = std::max(Unscale(areaWidth), kMinWidth);
  const int height = std::max(Unscale(areaHeight), MinHeight());
  const int bottomRow = height - kMargin - kRowHeight;
  // The columns are placed from the right. At a width of 1100 the third starts at 732 and the
  // middle one at 404, which leaves the photos 388 units.
  const int showLeft = width - kMargin - kShowWidth;
  const int selectedLeft = showLeft - kMargin - kSelectedWidth;
  const int photosWidth = std::max(selectedLeft - 2 * kMargin, kPhotosWidth);
  // The one place where units become pixels; everything else in this method stays in 96-DPI units.
  auto place = [this](platform::TControl* control, int left, int top, int w, int h) {
    control->SetBounds(Scale(left), Scale(top), Scale(w), Scale(h));
  };

  // The photos, with two rows of buttons and the status under them.
  const int statusTop = bottomRow - kGap - kTextRow;
  // Worked out upwards from the bottom row: two rows of 23 units with a gap of 6 after each, 58 in
  // all, above the status line. The list takes the height left above them.
  const int buttonsTop = statusTop - 2 * (kRowHeight + kGap);
  place(PhotosLabel, kMargin, kMargin, photosWidth, 16);
  place(PhotoList, kMargin, kMargin + kTextRow, photosWidth, buttonsTop - kGap - kMargin - kTextRow);
  // Rounds down: in 388 units each button gets 125, and the three with their gaps end one unit
  // short of the list's right edge.
  const int buttonWidth = (photosWidth - 2 * kGap) / 3;
  platform::TButton* buttons[2][3] = {{AddPhotosButton, AddFolderButton, RemoveButton},
                                      {UndoButton, MoveUpButton, MoveDownButton}};
  for (int row = 0; row < 2; ++row) {
    for (int k = 0; k < 3; ++k) {
      place(buttons[row][k], kMargin + k * (buttonWidth + kGap), buttonsTop + row * (kRowHeight + kGap), buttonWidth,
            kRowHeight);
    }
  }
  place(StatusLabel, kMargin, statusTop + 2, photosWidth, 16);

  // A label and its control on one row, a help text after a narrow control.
  int y = kMargin;
  // The row and line helpers below hold left, columnWidth and y by reference. Giving these new
  // values further down moves the helpers to the third column.
  int left = selectedLeft;
  int columnWidth = kSelectedWidth;
  auto row = [&](platform::TLabel* label, platform::TControl* control, int w, platform::TLabel* help = nullptr) {
    const int field = left + kLabelWidth;
    // The label sits 4 units lower than its field, so that their texts stand at about the same
    // height.
    place(label, left, y + 4, kLabelWidth - 4, 16);
    place(control, field, y, w, kRowHeight);
    // The help text gets what is left of the column after the label, the field and a gap.
    if (help) place(help, field + w + kGap, y + 4, columnWidth - kLabelWidth - w - kGap, 16);
    y += kRow;
  };
  auto line = [&](platform::TLabel* text) {
    place(text, left, y, columnWidth, 16);
    y += kTextRow;
  };
  const int fieldWidth = kSelectedWidth - kLabelWidth;

  // The selected photos and the preview, which takes the height left.
  line(SelectedPhotosLabel);
  row(TransitionLabel, StyleBox, fieldWidth);
  row(StepLabel, StepEdit, kNumberWidth, StepHelpLabel);
  row(HoldLabel, HoldEdit, kNumberWidth, HoldHelpLabel);
  row(CaptionLabel, CaptionEdit, fieldWidth);
  // Moved up 2 units into the space after the row, to sit close to the field it explains.
  place(CaptionHelpLabel, left + kLabelWidth, y - 2, fieldWidth, 16);
  y += kTextRow;
  place(PreviewLabel, left, y + 4, kLabelWidth, 16);
  place(ApplyToAllButton, left + kLabelWidth, y, kButtonWidth, kRowHeight);
  // Play and Stop are set from the right edge of the column. Play starts 202 units in, 6 after the
  // end of Apply to all at 104 + 92 = 196.
  place(PlayButton, left + kSelectedWidth - 2 * 56 - kGap, y, 56, kRowHeight);
  place(StopButton, left + kSelectedWidth - 56, y, 56, kRowHeight);
  y += kRow;
  // The music under the preview, at the foot of the column.
  const int musicTop = bottomRow - kGap - kTextRow - 2 * kRow;
  place(Preview, left, y, kSelectedWidth, std::max(musicTop - kGap - y, kPreviewHeight));
  // In a tall window the music stands at the foot; otherwise it comes right after the preview at
  // its least height. At a height of 444 both agree: the preview starts at 179 and takes 150, and
  // the music starts at 335.
  y = std::max(musicTop, y + kPreviewHeight + kGap);
  line(MusicLabel);
  place(SongBox, left, y, kSelectedWidth - kGap - kButtonWidth, kRowHeight);
  place(RemoveSongButton, left + kSelectedWidth - kButtonWidth, y, kButtonWidth, kRowHeight);
  y += kRow;
  place(AddMusicButton, left, y, kButtonWidth, kRowHeight);
  // The volume shares the row with Add music: 92 for the button, then the label and the field,
  // which leaves 100 units for the help text.
  const int volumeLeft = left + kButtonWidth + kGap;
  place(VolumeLabel, volumeLeft, y + 4, 50, 16);
  place(VolumeEdit, volumeLeft + 52, y, kNumberWidth, kRowHeight);
  place(VolumeHelpLabel, volumeLeft + 52 + kNumberWidth + kGap, y + 4,
        kSelectedWidth - kButtonWidth - kGap - 52 - kNumberWidth - kGap, 16);

  // The screensaver's settings: the everyday ones, the choices, then the rarely changed ones.
  y = kMargin;
  // From here on, row and line place into the third column.
  left = showLeft;
  columnWidth = kShowWidth;
  const int showField = kShowWidth - kLabelWidth;
  line(ScreensaverLabel);
  row(TitleLabel, TitleEdit, showField);
  place(TitleHelpLabel, left + kLabelWidth, y - 2, showField, 16);
  y += kTextRow;
  const int colourButton = 140;
  place(BackgroundButton, left, y, colourButton, kRowHeight);
  place(BackgroundSwatch, left + colourButton + kGap, y, 30, kRowHeight);
  // 360 - 140 - 30 - 12 = 178 units are left beside the button and the swatch.
  place(BackgroundHelpLabel, left + colourButton + 30 + 2 * kGap, y + 4, kShowWidth - colourButton - 30 - 2 * kGap, 16);
  y += kRow;
  // As wide as the button, the gap and the swatch above it together, so the two help texts start
  // at the same place.
  place(StretchBox, left, y, colourButton + 30 + kGap, kRowHeight);
  place(StretchHelpLabel, left + colourButton + 30 + 2 * kGap, y + 4, kShowWidth - colourButton - 30 - 2 * kGap, 16);
  y += kRow;
  // Each choice takes 45 units, a row and its explanation, which is what MinHeight allows for it.
  for (const ChoiceSetting& setting : FChoiceSettings) {
    row(setting.Label, setting.Box, showField);
    place(setting.Explanation, left + kLabelWidth, y - 2, showField, 16);
    y += kTextRow;
  }
  line(AdvancedLabel);
  row(LinkCaptionLabel, LinkCaptionEdit, showField);
  row(LinkTargetLabel, LinkTargetEdit, showField);
  line(LinkHelpLabel);
  // Two buttons, two swatches of 30 and three gaps fill the column exactly: 141 + 6 + 30 + 6 + 141
  // + 6 + 30 = 360.
  const int linkButton = (kShowWidth - 2 * 30 - 3 * kGap) / 2;
  place(LinkTextColorButton, left, y, linkButton, kRowHeight);
  place(LinkTextSwatch, left + linkButton + kGap, y, 30, kRowHeight);
  place(LinkPanelColorButton, left + linkButton + 30 + 2 * kGap, y, linkButton, kRowHeight);
  place(LinkPanelSwatch, left + kShowWidth - 30, y, 30, kRowHeight);
  y += kRow;
  place(FineStretchBox, left, y, 130, kRowHeight);
  place(FineStretchHelpLabel, left + 130 + kGap, y + 4, kShowWidth - 130 - kGap, 16);
  y += kRow;
  row(FitLabel, FitEdit, 90, FitHelpLabel);
  row(QualityLabel, QualityEdit, kNumberWidth, QualityHelpLabel);

  // The bottom row.
  int x = kMargin;
  // Leaves x at 8 + 3 * 98 = 302, where the progress bar begins.
  for (platform::TButton* button : {NewButton, OpenListButton, SaveListButton}) {
    place(button, x, bottomRow, kButtonWidth, kRowHeight);
    x += kButtonWidth + kGap;
  }
  const int buildLeft = width - kMargin - kButtonWidth;
  place(BuildButton, buildLeft, bottomRow, kButtonWidth, kRowHeight);
  // The place beside Build is kept for Cancel even while it is hidden, so nothing moves when a
  // build starts.
  place(CancelBuildButton, buildLeft - kGap - kButtonWidth, bottomRow, kButtonWidth, kRowHeight);
  // Fills the space up to a gap before Cancel: at a width of 1100 it runs from 302 for 594 units
  // and ends at 896, with Cancel at 902. The 20 keeps the width from falling to nothing or below.
  place(BuildProgress, x, bottomRow + 3, std::max(buildLeft - 2 * kGap - kButtonWidth - x, 20), kRowHeight - 6);
}

void TMakerForm::UpdateEnabled() {
  const bool selected = !PhotoList->Selection().empty();
  // Sets every control first; the lines below then take back what the selection, the songs or the
  // undo list rule out. A new control is thus enabled outside a build unless it is named below.
  for (const auto& control : FWorkArea->Controls()) control->SetEnabled(!FBuilding);
  // Must come after the loop, which disables Cancel along with the rest during a build.
  CancelBuildButton->SetEnabled(true);
  // During a build nothing else is to be enabled, so this method has to run again once FBuilding
  // is false.
  if (FBuilding) return;
  // These act on the selected photos, or describe the fields that do, and so go grey together when
  // none is selected.
  for (platform::TControl* control : std::initializer_list<platform::TControl*>{
           StyleBox, StepEdit, HoldEdit, CaptionEdit, ApplyToAllButton, PlayButton, StopButton, RemoveButton,
           MoveUpButton, MoveDownButton, TransitionLabel, StepLabel, HoldLabel, StepHelpLabel, HoldHelpLabel,
           CaptionLabel, CaptionHelpLabel}) {
    control->SetEnabled(selected);
  }
  // An index below 0 means that no song is chosen, as with an empty list.
  RemoveSongButton->SetEnabled(SongBox->ItemIndex() >= 0);
  UndoButton->SetEnabled(!FUndo.empty());
  const std::size_t count = PhotoList->Selection().size();
  SelectedPhotosLabel->SetCaption(count == 0   ? "Select photos to set their transition and hold"
                                  : count == 1 ? "For the selected photo"
                                               : "For the " + std::to_string(count) + " selected photos");
  ShowCaptionHelp();
}

// Returns once the photo loaders and the build, if there is one, have ended. It asks none of them
// to stop.
void TMakerForm::WaitForWork() {
  for (auto& loader : FLoaders) loader->WaitFor();
  if (FBuild) FBuild->WaitFor();
}

}  // namespace maker_window
