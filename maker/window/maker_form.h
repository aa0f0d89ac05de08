#pragma once
// The maker's window: the photos with their thumbnails, each photo's transition, step and
// hold, a preview of the selected photo's transition, the screensaver's settings, the list
// file, and the build of the setup program.

#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "maker/core/photo_texts.h"
#include "maker/window/build_thread.h"
#include "codecs/picture.h"
#include "maker/window/maker_project.h"
#include "platform/button.h"
#include "platform/check_box.h"
#include "platform/combo_box.h"
#include "platform/edit.h"
#include "platform/form.h"
#include "platform/label.h"
#include "platform/list_view.h"
#include "platform/panel.h"
#include "platform/progress_bar.h"
#include "platform/timer.h"
#include "maker/window/thumbnail_loader.h"
#include "transition/view/held_motion.h"
#include "transition/view/transition_view.h"

namespace maker_window {

class TBuiltForm;
class TWorkArea;

// One choice option of the maker's option table as the window shows it: a label, a box of
// its choices, a line that says what it does.
struct ChoiceSetting {
  const maker::MakerOption* Option = nullptr;
  platform::TLabel* Label = nullptr;
  platform::TComboBox* Box = nullptr;
  platform::TLabel* Explanation = nullptr;
};

// A file's size and time of change, to see that it changed.
struct FileStamp {
  std::uintmax_t Size = 0;
  std::int64_t Time = 0;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The list of photos and the songs as they were before a change, for Undo.
struct ListState {
  std::vector<ProjectPhoto> Photos;
  std::vector<int> Selection;
  std::vector<ProjectSong> Songs;
};

class TMakerForm : public platform::TForm {
 public:
  static constexpr const char* kCaption = "Screensaver Maker";
  static constexpr int kThumbnailSize = 96;
  // The smallest client area, in 96-DPI units, at which every control keeps its place.
  static constexpr int kMinWidth = 990;
  static constexpr int kMinHeight = 640;
  // The pause before the preview plays its transition again.
  static constexpr std::uint32_t kReplayPause = 1500;

  TMakerForm(platform::TApplication& application, BarePrograms programs, std::vector<std::string> photos);
  ~TMakerForm() override;

  const MakerProject& Project() const { return FProject; }
  // Waits for the thumbnails that are being decoded and the build that runs, serving their
  // hand-offs meanwhile (for closing, and for the tests).
  void WaitForWork();
  bool Building() const { return FBuilding; }
  // The last build that succeeded; none before one has.
  const std::optional<maker::BuildSummary>& LastBuild() const { return FLastBuild; }
  // The window a successful build ends with; none before.
  TBuiltForm* BuiltForm() const { return FBuiltForm; }
  // The photo the preview shows (its id); 0 for none.
  int PreviewPhotoId() const { return FPreviewPhotoId; }
  // The selected photo's transition has ended and it holds (moving, with the motion), its
  // caption over it.
  bool PreviewHolding() const { return FPreviewPhase == 4; }
  // Whether there are changes no save or build has taken.
  bool Unsaved() const { return FUnsaved; }
  // The show settings that are a choice, one for each choice row of the option table.
  const std::vector<ChoiceSetting>& ChoiceSettings() const { return FChoiceSettings; }

  // The controls, for the tests that work the window as a user would.
  platform::TListView* PhotoList;
  platform::TButton* AddPhotosButton;
  platform::TButton* AddFolderButton;
  platform::TButton* RemoveButton;
  platform::TButton* MoveUpButton;
  platform::TButton* MoveDownButton;
  platform::TButton* UndoButton;
  platform::TButton* NewButton;
  platform::TLabel* StatusLabel;
  platform::TComboBox* StyleBox;
  platform::TEdit* StepEdit;
  platform::TEdit* HoldEdit;
  platform::TEdit* CaptionEdit;
  platform::TButton* ApplyToAllButton;
  transition::TTransitionView* Preview;
  platform::TButton* PlayButton;
  platform::TButton* StopButton;
  platform::TEdit* TitleEdit;
  platform::TButton* BackgroundButton;
  platform::TPanel* BackgroundSwatch;
  platform::TEdit* LinkCaptionEdit;
  platform::TEdit* LinkTargetEdit;
  platform::TButton* LinkTextColorButton;
  platform::TPanel* LinkTextSwatch;
  platform::TButton* LinkPanelColorButton;
  platform::TPanel* LinkPanelSwatch;
  platform::TCheckBox* StretchBox;
  platform::TCheckBox* FineStretchBox;
  platform::TEdit* FitEdit;
  platform::TEdit* QualityEdit;
  // The songs, each with its length, in the order they play; the one shown is the one Remove
  // song takes.
  platform::TComboBox* SongBox;
  platform::TButton* AddMusicButton;
  platform::TButton* RemoveSongButton;
  platform::TEdit* VolumeEdit;
  platform::TButton* OpenListButton;
  platform::TButton* SaveListButton;
  platform::TProgressBar* BuildProgress;
  platform::TButton* BuildButton;
  platform::TButton* CancelBuildButton;

  // The labels of the photos and of the side column, placed with their controls in LayOut.
  platform::TLabel* PhotosLabel;
  platform::TLabel* SelectedPhotosLabel;
  platform::TLabel* TransitionLabel;
  platform::TLabel* StepLabel;
  platform::TLabel* HoldLabel;
  platform::TLabel* CaptionLabel;
  platform::TLabel* CaptionHelpLabel;
  platform::TLabel* PreviewLabel;
  platform::TLabel* ScreensaverLabel;
  platform::TLabel* TitleLabel;
  platform::TLabel* LinkCaptionLabel;
  platform::TLabel* LinkTargetLabel;
  platform::TLabel* FitLabel;
  platform::TLabel* QualityLabel;
  platform::TLabel* TitleHelpLabel;
  platform::TLabel* FineStretchHelpLabel;
  platform::TLabel* StepHelpLabel;
  platform::TLabel* HoldHelpLabel;
  platform::TLabel* BackgroundHelpLabel;
  platform::TLabel* StretchHelpLabel;
  platform::TLabel* AdvancedLabel;
  platform::TLabel* LinkHelpLabel;
  platform::TLabel* FitHelpLabel;
  platform::TLabel* QualityHelpLabel;
  platform::TLabel* MusicLabel;
  platform::TLabel* VolumeLabel;
  platform::TLabel* VolumeHelpLabel;

 private:
  friend class TWorkArea;
  void BuildControls();
  void LayOut(int areaWidth, int areaHeight);
  int MinHeight() const;

  // The photos.
  void AddPhotosClick(platform::TObject& Sender);
  void AddFolderClick(platform::TObject& Sender);
  void FormDropFiles(platform::TObject& Sender, const std::vector<std::string>& Paths);
  void RemoveClick(platform::TObject& Sender);
  void MoveUpClick(platform::TObject& Sender);
  void MoveDownClick(platform::TObject& Sender);
  void UndoClick(platform::TObject& Sender);
  void NewClick(platform::TObject& Sender);
  void FormShortCut(platform::TObject& Sender, std::uint16_t& Key);
  // Keeps the list as it is for Undo, before a change to it. The changes typed into one field
  // until it is left are one change (field: that field).
  void RememberForUndo(const platform::TControl* field = nullptr);
  // A change to what the next save or build takes.
  void Changed();
  // The photos are looked at on the disk again: those missing or changed since they were
  // added are marked in the list. Answers the names of those.
  std::vector<std::string> CheckPhotoFiles();
  void PhotoListSelectionChange(platform::TObject& Sender);
  void PhotoListKeyDown(platform::TObject& Sender, std::uint16_t& Key);
  void AddPaths(const std::vector<std::string>& paths);
  void ThumbnailDone(const ThumbnailResult& result);
  // The list shows the project's photos again, these selected.
  void ShowPhotos(std::vector<int> selection);
  void ShowStatus();
  // Every input follows the state: none but Cancel during a build; the photo settings only
  // with photos selected.
  void UpdateEnabled();

  // The selected photos' settings.
  void StyleBoxChange(platform::TObject& Sender);
  void StepEditChange(platform::TObject& Sender);
  void HoldEditChange(platform::TObject& Sender);
  // A number field left: a text that is no value of its range is refused, named, and the last
  // valid value is back.
  void StepEditExit(platform::TObject& Sender);
  void HoldEditExit(platform::TObject& Sender);
  void FitEditExit(platform::TObject& Sender);
  void QualityEditExit(platform::TObject& Sender);
  void CaptionEditChange(platform::TObject& Sender);
  void ApplyToAllClick(platform::TObject& Sender);
  void ShowSelectedSettings();
  // The line under the caption field: what the show writes where nothing is typed.
  void ShowCaptionHelp();

  // The preview.
  void PlayClick(platform::TObject& Sender);
  void StopClick(platform::TObject& Sender);
  void PreviewComplete(platform::TObject& Sender);
  void PlayPreview();
  void StartPreview();
  void ReplayTimer(platform::TObject& Sender);
  // The caption of the photo on show, as the show lays it over the picture once it holds.
  void PaintPreviewCaption(graphics::Bitmap& buffer);
  // The lines of that caption, from the photo's record and metadata and the Captions choice.
  void TakePreviewCaption();
  // What the photo's file says of itself, read once for each photo added.
  const maker::PhotoTexts& TextsOf(const ProjectPhoto& photo);
  // The motion the preview shows follows the Motion choice: none for still.
  void FollowMotionChoice();

  // The music.
  void AddMusicClick(platform::TObject& Sender);
  void RemoveSongClick(platform::TObject& Sender);
  void VolumeEditExit(platform::TObject& Sender);
  void ShowSongs(int shown);

  // The screensaver's settings.
  void SettingsChange(platform::TObject& Sender);
  void BackgroundClick(platform::TObject& Sender);
  void LinkTextColorClick(platform::TObject& Sender);
  void LinkPanelColorClick(platform::TObject& Sender);
  void ShowSettings();
  void ChoiceChange(platform::TObject& Sender);
  // Asks before changes no save or build has taken are lost; true: go on.
  bool MayDiscardChanges(const std::string& what);

  // The list file and the build.
  void OpenListClick(platform::TObject& Sender);
  void SaveListClick(platform::TObject& Sender);
  void BuildClick(platform::TObject& Sender);
  void CancelBuildClick(platform::TObject& Sender);
  void BuildProgressed(std::size_t done, std::size_t total);
  void BuildFinished(const BuildOutcome& outcome);
  void FormClose(platform::TObject& Sender, platform::TCloseAction& Action);

  void ShowError(const std::string& text);
  // A message about a field; the focus goes back to it with its text selected, so that what
  // is typed next goes there and replaces it.
  void ShowFieldError(platform::TControl* field, const std::string& text);
  std::string DefaultOutputPath() const;
  void RememberFolderOf(const std::string& path);

  MakerProject FProject;
  BarePrograms FPrograms;
  std::vector<std::unique_ptr<TThumbnailLoader>> FLoaders;
  std::size_t FThumbnailsPending = 0;
  std::vector<std::string> FUnreadable;  // photos whose thumbnails did not decode, and why
  std::unique_ptr<TBuildThread> FBuild;
  bool FBuilding = false;
  std::optional<maker::BuildSummary> FLastBuild;
  TBuiltForm* FBuiltForm = nullptr;
  std::map<int, std::shared_ptr<const graphics::Bitmap>> FThumbnails;  // by photo id
  std::string FLastFolder;
  bool FShowing = false;  // the window fills its controls: their changes are not the user's
  codecs::Picture FPreviewPictures[2];
  int FPreviewPhase = 0;  // 1: the photo before is brought in; 2: the selected photo's transition runs
  std::string FPreviewStyle;
  int FPreviewStep = 0;
  std::uint32_t FPreviewHold = 0;  // milliseconds; 0: for good
  // The caption lines of the photo on show, as the Captions choice gives them.
  std::vector<std::string> FPreviewCaption;
  std::vector<platform::TextCoverage> FPreviewCaptionDrawn;
  int FPreviewCaptionHeight = 0;
  std::unique_ptr<transition::HeldMotion> FMotion;
  int FMotionChoice = 0;
  TWorkArea* FWorkArea = nullptr;
  std::vector<ChoiceSetting> FChoiceSettings;
  std::vector<ListState> FUndo;
  const platform::TControl* FUndoField = nullptr;  // the field whose typing the last entry is of
  // A photo's speed and hold as they were when typing in their fields began: what a refused
  // text gives way to (typing 500 takes 5 and 50 on the way); -1 while none is typed.
  int FStepOnEntry = -1;
  int FHoldOnEntry = -1;
  bool FUnsaved = false;
  bool FRefusing = false;  // a message about a field is up: the focus it moves is no leaving
  int FPreviewPhotoId = 0;
  // The preview is being started: a start asked for meanwhile (by a thumbnail handed over
  // while the last transition is stopped) follows once this one is done.
  bool FStartingPreview = false;
  bool FPreviewAsked = false;
  std::unique_ptr<platform::TTimer> FReplay;
  // What each photo's file was when it was added, to see that it changed.
  std::map<int, FileStamp> FStamps;
  std::map<int, std::string> FFileProblems;  // by photo id: "missing", "changed"
  std::string FLastBuildFolder;
  std::vector<std::string> FSkipped;  // the names the last add left out
  std::map<int, maker::PhotoTexts> FPhotoTexts;  // by photo id
};

}  // namespace maker_window
