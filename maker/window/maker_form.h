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
#include "maker/window/thumbnail_loader.h"
#include "transition/view/transition_view.h"

namespace maker_window {

class TBuiltForm;
class TWorkArea;

class TMakerForm : public platform::TForm {
 public:
  static constexpr const char* kCaption = "Screensaver Maker";
  static constexpr int kThumbnailSize = 96;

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

  // The controls, for the tests that work the window as a user would.
  platform::TListView* PhotoList;
  platform::TButton* AddPhotosButton;
  platform::TButton* AddFolderButton;
  platform::TButton* RemoveButton;
  platform::TButton* MoveUpButton;
  platform::TButton* MoveDownButton;
  platform::TLabel* StatusLabel;
  platform::TComboBox* StyleBox;
  platform::TEdit* StepEdit;
  platform::TEdit* HoldEdit;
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
  platform::TButton* LinkPanelColorButton;
  platform::TCheckBox* StretchBox;
  platform::TCheckBox* FineStretchBox;
  platform::TEdit* FitEdit;
  platform::TEdit* QualityEdit;
  platform::TComboBox* MonitorsBox;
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
  platform::TLabel* PreviewLabel;
  platform::TLabel* ScreensaverLabel;
  platform::TLabel* TitleLabel;
  platform::TLabel* LinkCaptionLabel;
  platform::TLabel* LinkTargetLabel;
  platform::TLabel* FitLabel;
  platform::TLabel* QualityLabel;
  platform::TLabel* MonitorsLabel;

 private:
  friend class TWorkArea;
  void BuildControls();
  void LayOut(int areaWidth, int areaHeight);

  // The photos.
  void AddPhotosClick(platform::TObject& Sender);
  void AddFolderClick(platform::TObject& Sender);
  void FormDropFiles(platform::TObject& Sender, const std::vector<std::string>& Paths);
  void RemoveClick(platform::TObject& Sender);
  void MoveUpClick(platform::TObject& Sender);
  void MoveDownClick(platform::TObject& Sender);
  void PhotoListSelectionChange(platform::TObject& Sender);
  void PhotoListKeyDown(platform::TObject& Sender, std::uint16_t& Key);
  void AddPaths(const std::vector<std::string>& paths);
  void ThumbnailDone(const ThumbnailResult& result);
  // The list shows the project's photos again, these selected.
  void ShowPhotos(const std::vector<int>& selection);
  void ShowStatus();

  // The selected photos' settings.
  void StyleBoxChange(platform::TObject& Sender);
  void StepEditChange(platform::TObject& Sender);
  void HoldEditChange(platform::TObject& Sender);
  void ApplyToAllClick(platform::TObject& Sender);
  void ShowSelectedSettings();

  // The preview.
  void PlayClick(platform::TObject& Sender);
  void StopClick(platform::TObject& Sender);
  void PreviewComplete(platform::TObject& Sender);
  void PlayPreview();

  // The screensaver's settings.
  void SettingsChange(platform::TObject& Sender);
  void BackgroundClick(platform::TObject& Sender);
  void LinkTextColorClick(platform::TObject& Sender);
  void LinkPanelColorClick(platform::TObject& Sender);
  void ShowSettings();

  // The list file and the build.
  void OpenListClick(platform::TObject& Sender);
  void SaveListClick(platform::TObject& Sender);
  void BuildClick(platform::TObject& Sender);
  void CancelBuildClick(platform::TObject& Sender);
  void BuildProgressed(std::size_t done, std::size_t total);
  void BuildFinished(const BuildOutcome& outcome);
  void FormClose(platform::TObject& Sender, platform::TCloseAction& Action);

  void ShowError(const std::string& text);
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
  TWorkArea* FWorkArea = nullptr;
};

}  // namespace maker_window
