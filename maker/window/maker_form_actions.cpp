// What the maker's window does when the user works it.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

#include "maker/window/built_form.h"
#include "codecs/picture_formats.h"
#include "container/file_replacement.h"
#include "graphics/canvas.h"
#include "maker/core/build_request.h"
#include "maker/core/maker_error.h"
#include "maker/core/maker_options.h"
#include "maker/core/option_table.h"
#include "maker/window/maker_form.h"
#include "maker/window/photo_decoding.h"
#include "maker/core/picture_files.h"
#include "platform/application.h"
#include "platform/system_values.h"
#include "maker/core/output_names.h"
#include "maker/core/saver_builder.h"
#include "maker/window/monitor_choice_texts.h"
#include "maker/core/style_choice.h"
#include "maker/core/text_paths.h"
#include "transition/show_style.h"
#include "maker/window/window_memory.h"

namespace maker_window {

using platform::TObject;

namespace {

// The photos this build reads.
const platform::FileFilter kPhotoFilter{"Photos (" + codecs::PictureFormatNames(codecs::ReadByThisBuild, ", ") + ")",
                                        codecs::PictureFilePattern(codecs::ReadByThisBuild)};
const platform::FileFilter kListFilter{"Photo lists (*.txt)", "*.txt"};
const platform::FileFilter kAllFilter{"All files", "*.*"};

// A box's text read as the command line's option of that name reads its value, into a request
// of defaults; none for a text the option does not take (a value half typed, say).
std::optional<maker::BuildRequest> Typed(std::string_view optionName, const std::string& text) {
  const maker::MakerOption& option = *maker::FindMakerOption(optionName);
  maker::BuildRequest request;
  maker::GivenOptions given;
  try {
    option.Apply(option, std::string(optionName), text, request, given);
  } catch (const maker::UsageError&) {
    return std::nullopt;
  }
  return request;
}

// "WxH" as the command line's --fit takes it; empty or "none": no fit. False, leaving fit
// alone, for any other text.
bool ReadFitSize(const std::string& text, std::optional<maker::FitSize>& fit) {
  if (text.empty() || text == "none") {
    fit.reset();
    return true;
  }
  const auto typed = Typed("--fit", text);
  if (!typed) return false;
  fit = typed->Pictures.Fit;
  return true;
}

// The dialogs and the system speak the system's code page; the maker keeps UTF-8.
std::string FromSystem(const std::string& systemPath) { return maker::TextFromSystemPath(systemPath); }
std::vector<std::string> FromSystem(const std::vector<std::string>& systemPaths) {
  std::vector<std::string> texts;
  for (const std::string& path : systemPaths) texts.push_back(FromSystem(path));
  return texts;
}
// A text the code page cannot hold is left out of a dialog, which then starts without it.
std::string ToSystem(const std::string& text) {
  try {
    return maker::SystemPath(text);
  } catch (const maker::EMakerError&) {
    return {};
  }
}

std::string FileNameOf(const std::string& path) { return maker::TextFromPath(maker::PathFromText(path).filename()); }
std::string FolderOf(const std::string& path) { return maker::TextFromPath(maker::PathFromText(path).parent_path()); }

std::string Megabytes(std::int64_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
  return text;
}

}  // namespace

// --- The photos ---------------------------------------------------------------------------

void TMakerForm::AddPhotosClick(TObject&) {
  platform::FileDialogOptions options{"Add photos", {kPhotoFilter, kAllFilter}, ToSystem(FLastFolder), "", "", true};
  const std::vector<std::string> files =
      FromSystem(Application().GetBackend().System().GetOpenFileNameA(Handle(), options));
  if (files.empty()) return;
  RememberFolderOf(files.front());
  AddPaths(files);
}

void TMakerForm::AddFolderClick(TObject&) {
  const auto folder = Application().GetBackend().System().SHBrowseForFolderA(Handle(), "Add the photos of a folder");
  if (!folder) return;
  FLastFolder = FromSystem(*folder);
  AddPaths({FLastFolder});
}

void TMakerForm::FormDropFiles(TObject&, const std::vector<std::string>& Paths) { AddPaths(FromSystem(Paths)); }

void TMakerForm::AddPaths(const std::vector<std::string>& paths) {
  const AddOutcome outcome = FProject.Add(paths);
  std::vector<int> added;
  std::vector<ThumbnailJob> jobs;
  for (int id : outcome.AddedIds) {
    added.push_back(FProject.IndexOf(id));
    jobs.push_back({id, FProject.Photos()[added.back()].Path});
  }
  if (!jobs.empty()) {
    FThumbnailsPending += jobs.size();
    FLoaders.push_back(std::make_unique<TThumbnailLoader>(
        Application(), std::move(jobs), kThumbnailSize, maker::ColorOfSetting(FProject.Settings().BackgroundColor),
        [this](const ThumbnailResult& result) { ThumbnailDone(result); }));
    FLoaders.back()->Resume();
  }
  ShowPhotos(added.empty() ? PhotoList->Selection() : added);
  if (!outcome.Problems.empty()) {
    std::string text = "These were not added:";
    for (const std::string& problem : outcome.Problems) text += "\n" + problem;
    ShowError(text);
  }
}

void TMakerForm::ThumbnailDone(const ThumbnailResult& result) {
  if (FThumbnailsPending > 0) --FThumbnailsPending;
  const int index = FProject.IndexOf(result.PhotoId);
  if (index >= 0 && result.Thumbnail) {
    FThumbnails[result.PhotoId] = result.Thumbnail;
    PhotoList->SetThumbnail(index, result.Thumbnail);
  } else if (index >= 0) {
    // A photo the maker cannot read would fail the build: it leaves the list, named.
    FUnreadable.push_back(result.Error);
    std::vector<int> selectedIds;
    for (int selected : PhotoList->Selection()) selectedIds.push_back(FProject.Photos()[selected].Id);
    FProject.RemoveId(result.PhotoId);
    std::vector<int> selection;
    for (int id : selectedIds) {
      if (const int kept = FProject.IndexOf(id); kept >= 0) selection.push_back(kept);
    }
    ShowPhotos(selection);
  }
  ShowStatus();
  if (FThumbnailsPending == 0 && !FUnreadable.empty()) {
    std::string text = "These pictures cannot be read, so they were left out:";
    for (const std::string& error : FUnreadable) text += "\n" + error;
    FUnreadable.clear();
    ShowError(text);
  }
}

void TMakerForm::RemoveClick(TObject&) {
  const std::vector<int> selection = PhotoList->Selection();
  if (selection.empty()) return;
  FProject.Remove(selection);
  // The photo after the removed ones takes the selection, so that Delete can go on.
  const int next = std::min(selection.front(), static_cast<int>(FProject.Photos().size()) - 1);
  ShowPhotos(next >= 0 ? std::vector<int>{next} : std::vector<int>{});
}

void TMakerForm::MoveUpClick(TObject&) { ShowPhotos(FProject.MoveUp(PhotoList->Selection())); }

void TMakerForm::MoveDownClick(TObject&) { ShowPhotos(FProject.MoveDown(PhotoList->Selection())); }

void TMakerForm::PhotoListSelectionChange(TObject&) {
  ShowSelectedSettings();
  PlayPreview();
}

void TMakerForm::PhotoListKeyDown(TObject& Sender, std::uint16_t& Key) {
  if (Key == platform::virtual_key::kDelete) {
    RemoveClick(Sender);
    Key = 0;
  }
}

void TMakerForm::ShowPhotos(const std::vector<int>& selection) {
  std::vector<platform::TListItem> items;
  for (const ProjectPhoto& photo : FProject.Photos()) {
    const auto thumbnail = FThumbnails.find(photo.Id);
    items.push_back({FileNameOf(photo.Path),
                     thumbnail == FThumbnails.end() ? nullptr : thumbnail->second});
  }
  PhotoList->SetItems(std::move(items));
  PhotoList->SetSelection(selection);
  ShowSelectedSettings();
  ShowStatus();
}

void TMakerForm::ShowStatus() {
  const std::size_t count = FProject.Photos().size();
  std::string text = count == 1 ? "1 photo" : std::to_string(count) + " photos";
  if (FThumbnailsPending > 0) text += "; reading " + std::to_string(FThumbnailsPending) + " more...";
  StatusLabel->SetCaption(text);
}

// --- The selected photos' settings --------------------------------------------------------

void TMakerForm::ShowSelectedSettings() {
  const std::vector<int>& selection = PhotoList->Selection();
  const maker::PictureRecord record =
      selection.empty() ? FProject.Defaults() : FProject.Photos()[selection.front()].Record;
  FShowing = true;
  const std::vector<std::string>& styles = StyleBox->Items();
  const auto style = std::find(styles.begin(), styles.end(), record.TransitionStyle);
  StyleBox->SetItemIndex(style == styles.end() ? -1 : static_cast<int>(style - styles.begin()));
  StepEdit->SetText(std::to_string(record.StepSize));
  HoldEdit->SetText(std::to_string(record.HoldSeconds));
  FShowing = false;
}

void TMakerForm::StyleBoxChange(TObject&) {
  if (FShowing || StyleBox->ItemIndex() < 0) return;
  FProject.SetStyle(PhotoList->Selection(), StyleBox->Text());
  PlayPreview();
}

void TMakerForm::StepEditChange(TObject&) {
  if (FShowing) return;
  if (const auto typed = Typed("--step", StepEdit->Text())) {
    FProject.SetStep(PhotoList->Selection(), typed->Defaults.StepSize);
    PlayPreview();
  }
}

void TMakerForm::HoldEditChange(TObject&) {
  if (FShowing) return;
  if (const auto typed = Typed("--hold", HoldEdit->Text())) {
    FProject.SetHold(PhotoList->Selection(), typed->Defaults.HoldSeconds);
  }
}

void TMakerForm::ApplyToAllClick(TObject&) {
  const std::vector<int>& selection = PhotoList->Selection();
  if (!selection.empty()) FProject.ApplyToAll(selection.front());
}

// --- The preview --------------------------------------------------------------------------

void TMakerForm::PlayClick(TObject&) { PlayPreview(); }

void TMakerForm::StopClick(TObject&) {
  FPreviewPhase = 0;
  Preview->Stop();
}

// The photo before comes in at once; then the selected photo comes in with its transition
// and step, as the show brings it. A Random photo shows a style drawn anew each time.
void TMakerForm::PlayPreview() {
  const std::vector<int>& selection = PhotoList->Selection();
  FPreviewPhase = 0;
  Preview->Stop();
  if (selection.empty()) return;
  const int index = selection.front();
  const maker::PictureRecord& record = FProject.Photos()[index].Record;
  FPreviewStyle = record.TransitionStyle;
  if (FPreviewStyle == maker::kRandomStyle) {
    static std::mt19937 random{std::random_device{}()};
    const std::vector<std::string> styles = StyleChoices();
    FPreviewStyle = styles[std::uniform_int_distribution<std::size_t>(1, styles.size() - 1)(random)];
  }
  FPreviewStep = record.StepSize;
  const graphics::Color background = maker::ColorOfSetting(FProject.Settings().BackgroundColor);
  const int width = std::max(Preview->Width(), 1);
  const int height = std::max(Preview->Height(), 1);
  // Each photo fitted and centred on the show's background, the size of the pane, as the
  // show places it on the screen.
  auto framed = [&](int photo) {
    graphics::Bitmap frame(width, height);
    graphics::Canvas canvas(frame);
    canvas.Fill({0, 0, width, height}, background);
    if (photo >= 0) {
      const graphics::Bitmap fitted = DecodePhotoToFit(FProject.Photos()[photo].Path, width, height, background);
      canvas.Draw((width - fitted.Width()) / 2, (height - fitted.Height()) / 2, fitted);
    }
    return frame;
  };
  try {
    FPreviewPictures[1].SetGraphic(framed(index));
    // The first photo comes in over the show's background.
    FPreviewPictures[0].SetGraphic(framed(index - 1));
  } catch (const std::exception&) {
    // A photo that does not decode is named when its thumbnail fails; the preview stays still.
    return;
  }
  FPreviewPhase = 1;
  Preview->SetStyleName(std::string(maker::kFirstPictureStyle));
  Preview->SetPicture(&FPreviewPictures[0]);
  Preview->Execute();
}

void TMakerForm::PreviewComplete(TObject&) {
  if (FPreviewPhase != 1) {
    FPreviewPhase = 0;
    return;
  }
  FPreviewPhase = 2;
  Preview->SetStyleName(FPreviewStyle);
  Preview->SetStep(FPreviewStep);
  Preview->SetPicture(&FPreviewPictures[1]);
  Preview->Execute();
}

// --- The screensaver's settings -----------------------------------------------------------

void TMakerForm::ShowSettings() {
  const maker::ShowSettings& settings = FProject.Settings();
  FShowing = true;
  TitleEdit->SetText(settings.Title);
  BackgroundSwatch->SetColor(platform::TColor::FromNumber(settings.BackgroundColor));
  LinkCaptionEdit->SetText(settings.LinkCaption);
  LinkTargetEdit->SetText(settings.LinkTarget);
  StretchBox->SetChecked(settings.StretchPictures);
  FineStretchBox->SetChecked(settings.FineStretch);
  const auto& fit = FProject.Pictures().Fit;
  FitEdit->SetText(fit ? std::to_string(fit->Width) + "x" + std::to_string(fit->Height) : "none");
  QualityEdit->SetText(std::to_string(FProject.Pictures().Quality));
  int monitors = 0;
  for (std::size_t k = 0; k < std::size(kMonitorChoiceTexts); ++k) {
    if (static_cast<int>(kMonitorChoiceTexts[k].Choice) == settings.Monitors) monitors = static_cast<int>(k);
  }
  MonitorsBox->SetItemIndex(monitors);
  FShowing = false;
}

// A text that is no valid value yet (a fit size half typed) leaves the setting as it was.
void TMakerForm::SettingsChange(TObject&) {
  if (FShowing) return;
  maker::ShowSettings& settings = FProject.Settings();
  settings.Title = TitleEdit->Text();
  settings.LinkCaption = LinkCaptionEdit->Text();
  settings.LinkTarget = LinkTargetEdit->Text();
  settings.StretchPictures = StretchBox->Checked();
  settings.FineStretch = FineStretchBox->Checked();
  ReadFitSize(FitEdit->Text(), FProject.Pictures().Fit);
  if (const auto typed = Typed("--quality", QualityEdit->Text())) FProject.Pictures().Quality = typed->Pictures.Quality;
  if (MonitorsBox->ItemIndex() >= 0) {
    settings.Monitors = static_cast<int>(kMonitorChoiceTexts[MonitorsBox->ItemIndex()].Choice);
  }
}

void TMakerForm::BackgroundClick(TObject&) {
  maker::ShowSettings& settings = FProject.Settings();
  const auto chosen = Application().GetBackend().System().ChooseColorA(Handle(), settings.BackgroundColor);
  if (!chosen) return;
  settings.BackgroundColor = static_cast<int>(*chosen & 0xFFFFFF);
  BackgroundSwatch->SetColor(platform::TColor::FromNumber(settings.BackgroundColor));
}

void TMakerForm::LinkTextColorClick(TObject&) {
  maker::ShowSettings& settings = FProject.Settings();
  const auto chosen = Application().GetBackend().System().ChooseColorA(Handle(), settings.LinkTextColor);
  if (chosen) settings.LinkTextColor = static_cast<int>(*chosen & 0xFFFFFF);
}

void TMakerForm::LinkPanelColorClick(TObject&) {
  maker::ShowSettings& settings = FProject.Settings();
  const auto chosen = Application().GetBackend().System().ChooseColorA(Handle(), settings.LinkPanelColor);
  if (chosen) settings.LinkPanelColor = static_cast<int>(*chosen & 0xFFFFFF);
}

// --- The list file ------------------------------------------------------------------------

void TMakerForm::OpenListClick(TObject&) {
  platform::FileDialogOptions options{"Open a photo list", {kListFilter, kAllFilter}, ToSystem(FLastFolder), "", "txt",
                                      false};
  const std::vector<std::string> files =
      FromSystem(Application().GetBackend().System().GetOpenFileNameA(Handle(), options));
  if (files.empty()) return;
  const std::string& path = files.front();
  RememberFolderOf(path);
  std::ifstream file(maker::PathFromText(path), std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (!file.good() && !file.eof()) {
    ShowError("Cannot read the list " + path + ".");
    return;
  }
  try {
    MakerProject opened = MakerProject::FromListText(text, path, FolderOf(path));
    WaitForWork();
    FLoaders.clear();
    FThumbnails.clear();
    FThumbnailsPending = 0;
    std::vector<std::string> photos;
    for (const ProjectPhoto& photo : opened.Photos()) photos.push_back(photo.Path);
    FProject = std::move(opened);
    ShowSettings();
    // The photos are read as if added anew, so that one that is gone meanwhile is named.
    std::vector<ThumbnailJob> jobs;
    for (const ProjectPhoto& photo : FProject.Photos()) jobs.push_back({photo.Id, photo.Path});
    FThumbnailsPending = jobs.size();
    if (!jobs.empty()) {
      FLoaders.push_back(std::make_unique<TThumbnailLoader>(
          Application(), std::move(jobs), kThumbnailSize, maker::ColorOfSetting(FProject.Settings().BackgroundColor),
          [this](const ThumbnailResult& result) { ThumbnailDone(result); }));
      FLoaders.back()->Resume();
    }
    ShowPhotos({});
  } catch (const std::exception& error) {
    ShowError(std::string("The list was not opened: ") + error.what());
  }
}

// Written beside the list and renamed over it at the end, so that a full disk leaves the
// list as it was.
void TMakerForm::SaveListClick(TObject&) {
  const std::string name = FProject.Settings().Title.empty() ? "Photos" : maker::WindowsFileName(FProject.Settings().Title);
  platform::FileDialogOptions options{
      "Save the photo list", {kListFilter, kAllFilter}, ToSystem(FLastFolder), ToSystem(name + ".txt"), "txt", false};
  const auto chosen = Application().GetBackend().System().GetSaveFileNameA(Handle(), options);
  if (!chosen) return;
  const std::optional<std::string> path = FromSystem(*chosen);
  RememberFolderOf(*path);
  std::error_code error;
  {
    container::FileReplacement replacement(maker::PathFromText(*path + ".saving"), maker::PathFromText(*path));
    std::ofstream file(replacement.Temporary(), std::ios::binary);
    file << FProject.ListText();
    file.close();
    error = file ? replacement.Commit() : std::make_error_code(std::errc::io_error);
  }
  if (error) {
    ShowError("The list was not saved to " + *path + ": " + error.message() +
              ". Check that the folder exists, is not read-only, and has room.");
  }
}

// --- The build ----------------------------------------------------------------------------

std::string TMakerForm::DefaultOutputPath() const {
  const std::string documents =
      FromSystem(Application().GetBackend().System().SHGetFolderPathA(platform::special_folder::kDocuments));
  const std::string name = maker::DefaultOutputName(FProject.Settings().Title, false);
  return documents.empty() ? name : maker::TextFromPath(maker::PathFromText(documents) / maker::PathFromText(name));
}

void TMakerForm::BuildClick(TObject&) {
  if (FBuilding) return;
  if (FProject.Photos().empty()) {
    ShowError("Add photos first: the screensaver shows them.");
    return;
  }
  const std::string& title = FProject.Settings().Title;
  if (title.empty()) {
    ShowError("Give the screensaver a title first: its name in the list of screensavers, and its file name.");
    return;
  }
  if (maker::WindowsFileName(title) != title) {
    ShowError("The title \"" + title + "\" holds characters a file name cannot hold (\\ / : * ? \" < > |). "
              "Leave them out of the title.");
    return;
  }
  platform::FileDialogOptions options{"Save the setup program",
                                      {{"Programs (*.exe)", "*.exe"}, kAllFilter},
                                      ToSystem(FolderOf(DefaultOutputPath())),
                                      ToSystem(FileNameOf(DefaultOutputPath())),
                                      "exe",
                                      false};
  const auto chosen = Application().GetBackend().System().GetSaveFileNameA(Handle(), options);
  if (!chosen) return;
  const std::optional<std::string> output = FromSystem(*chosen);
  BuildProgress->SetProgress(0, static_cast<int>(FProject.Photos().size()));
  BuildProgress->SetVisible(true);
  CancelBuildButton->SetVisible(true);
  StatusLabel->SetCaption("Building " + *output + "...");
  FBuild.reset();  // the last build's thread, which has ended
  FBuilding = true;
  FBuild = std::make_unique<TBuildThread>(
      Application(), FProject, *output, FPrograms,
      [this](std::size_t done, std::size_t total) { BuildProgressed(done, total); },
      [this](const BuildOutcome& outcome) { BuildFinished(outcome); });
  FBuild->Resume();
}

void TMakerForm::CancelBuildClick(TObject&) {
  if (FBuilding) FBuild->Terminate();
}

void TMakerForm::BuildProgressed(std::size_t done, std::size_t total) {
  BuildProgress->SetProgress(static_cast<int>(done), static_cast<int>(total));
}

void TMakerForm::BuildFinished(const BuildOutcome& outcome) {
  BuildProgress->SetVisible(false);
  CancelBuildButton->SetVisible(false);
  // The thread object stays until the next build or the window's end: this runs inside its
  // termination notice, and a wait for it may be on the way out.
  FBuilding = false;
  ShowStatus();
  if (outcome.Cancelled) {
    StatusLabel->SetCaption("The build was cancelled; nothing was written.");
  } else if (!outcome.Summary) {
    ShowError("The setup program was not built, and nothing was written:\n" + outcome.Error);
  } else {
    FLastBuild = *outcome.Summary;
    StatusLabel->SetCaption("Built " + outcome.Summary->Output + " (" + Megabytes(outcome.Summary->OutputSize) + ")");
    if (!FBuiltForm) Application().CreateForm(FBuiltForm);
    FBuiltForm->ShowBuild(*outcome.Summary);
  }
}

void TMakerForm::FormClose(TObject&, platform::TCloseAction&) {
  // Remembered in 96-DPI units, so that the window keeps its size on a screen of another scale.
  WriteWindowMemory(Application().GetBackend().System(), {Unscale(ClientWidth()), Unscale(ClientHeight()), FLastFolder});
  if (FBuild) FBuild->Terminate();
  for (auto& loader : FLoaders) loader->Terminate();
  WaitForWork();
}

// --- Helpers ------------------------------------------------------------------------------

void TMakerForm::ShowError(const std::string& text) {
  Application().GetBackend().System().MessageBoxA(Handle(), text, kCaption,
                                                  platform::message_box::kOk | platform::message_box::kIconError);
}

void TMakerForm::RememberFolderOf(const std::string& path) { FLastFolder = FolderOf(path); }

}  // namespace maker_window
