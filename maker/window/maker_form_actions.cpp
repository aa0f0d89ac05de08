// What the maker's window does when the user works it.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>
#include <utility>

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
#include "maker/core/photo_texts.h"
#include "maker/core/saver_builder.h"
#include "maker/core/song_files.h"
#include "maker/core/song_transcoding.h"
#include "maker/core/value_ranges.h"
#include "maker/core/style_choice.h"
#include "maker/core/text_encoding.h"
#include "maker/core/text_paths.h"
#include "show_files/show_fields.h"
#include "transition/random.h"
#include "transition/show_style.h"
#include "transition/view/caption_drawing.h"
#include "maker/window/window_memory.h"

namespace maker_window {

using platform::TObject;

namespace {

namespace fs = std::filesystem;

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

// "a number from 1 to 100" for the messages about a number field.
std::string RangeText(maker::WholeRange range) {
  return "a whole number from " + std::to_string(range.Low) + " to " + std::to_string(range.High);
}

// The photo's caption in the list: its name, and under it its transition and hold.
std::string PhotoCaption(const ProjectPhoto& photo, const std::string& problem) {
  const maker::PictureRecord& record = photo.Record;
  const std::string hold = record.HoldSeconds == 0 ? "for good" : std::to_string(record.HoldSeconds) + " s";
  const std::string name = FileNameOf(photo.Path);
  return (problem.empty() ? name : problem + ": " + name) + "\n" + record.TransitionStyle + ", " + hold;
}

// "notes.txt: not a picture" for "C:\\Photos\\notes.txt: not a picture": where a file is named,
// its name is enough. The folders of the paths given (and the folders given) are left out.
std::string WithoutFolders(std::string text, const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    const fs::path given = fs::absolute(maker::PathFromText(path)).lexically_normal();
    for (const fs::path& folder : {given, given.parent_path()}) {
      for (const std::string& spelled : {maker::TextFromPath(folder), FolderOf(path)}) {
        if (spelled.empty()) continue;
        for (const char separator : {'/', '\\'}) {
          const std::string prefix = spelled + separator;
          for (std::size_t at; (at = text.find(prefix)) != std::string::npos;) text.erase(at, prefix.size());
        }
      }
    }
  }
  return text;
}

// The stamp of a file that cannot be read is that of none.
FileStamp StampOf(const std::string& path) {
  std::error_code error;
  const fs::path file = maker::PathFromText(path);
  const std::uintmax_t size = fs::file_size(file, error);
  if (error) return {};
  const auto time = fs::last_write_time(file, error);
  return {size, error ? 0 : static_cast<std::int64_t>(time.time_since_epoch().count())};
}

// The songs this build of the maker reads, for the Add music dialog.
platform::FileFilter SongFilter() {
  std::string pattern;
  for (const std::string& extension : maker::SongExtensions()) pattern += (pattern.empty() ? "*" : ";*") + extension;
  return {"Songs (" + maker::SongFormatNames() + ")", pattern};
}

// A song in the songs' box: its place, its name and its length.
std::string SongText(std::size_t index, const ProjectSong& song) {
  return std::to_string(index + 1) + ". " + maker::TextFromPath(maker::PathFromText(song.Path).filename()) + "  " +
         (song.Seconds < 0 ? std::string("(cannot be read)") : maker::LengthText(song.Seconds));
}

// The day of an EXIF date "YYYY:MM:DD HH:MM:SS", as the show reads it; none for another text.
std::optional<platform::CalendarDate> DayOf(const std::string& date) {
  int year = 0, month = 0, day = 0;
  if (date.size() < 10 || std::sscanf(date.c_str(), "%4d:%2d:%2d", &year, &month, &day) != 3) return std::nullopt;
  if (year < 1601 || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  return platform::CalendarDate{static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(month),
                                static_cast<std::uint16_t>(day)};
}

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

void TMakerForm::FormDropFiles(TObject&, const std::vector<std::string>& Paths) {
  if (!FBuilding) AddPaths(FromSystem(Paths));
}

void TMakerForm::AddPaths(const std::vector<std::string>& paths) {
  const ListState before{FProject.Photos(), PhotoList->Selection(), FProject.Songs()};
  const AddOutcome outcome = FProject.Add(paths);
  if (!outcome.AddedIds.empty()) {
    FUndo.push_back(before);
    Changed();
  }
  std::vector<int> added;
  std::vector<ThumbnailJob> jobs;
  for (int id : outcome.AddedIds) {
    added.push_back(FProject.IndexOf(id));
    jobs.push_back({id, FProject.Photos()[added.back()].Path});
    FStamps[id] = StampOf(jobs.back().Path);
  }
  // The names left out, for the status (a photo in the list already is only named in the message).
  FSkipped.clear();
  for (const std::string& problem : outcome.Problems) {
    if (problem.ends_with("in the list already")) continue;
    const auto given = std::find_if(paths.begin(), paths.end(), [&](const std::string& path) {
      return problem.starts_with(path) || problem.starts_with(maker::TextFromPath(fs::absolute(maker::PathFromText(path))));
    });
    FSkipped.push_back(given != paths.end() ? FileNameOf(*given) : WithoutFolders(problem, paths));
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
    for (const std::string& problem : outcome.Problems) text += "\n" + WithoutFolders(problem, paths);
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
    FUnreadable.push_back(WithoutFolders(result.Error, {FProject.Photos()[index].Path}));
    FSkipped.push_back(FileNameOf(FProject.Photos()[index].Path));
    std::vector<int> selectedIds;
    for (int selected : PhotoList->Selection()) selectedIds.push_back(FProject.Photos()[selected].Id);
    FProject.RemoveId(result.PhotoId);
    // Nor can an undo bring it back.
    for (ListState& state : FUndo) {
      std::erase_if(state.Photos, [&](const ProjectPhoto& photo) { return photo.Id == result.PhotoId; });
    }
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
  if (selection.empty() || FBuilding) return;
  RememberForUndo();
  FProject.Remove(selection);
  Changed();
  // The photo after the removed ones takes the selection, so that Delete can go on.
  const int next = std::min(selection.front(), static_cast<int>(FProject.Photos().size()) - 1);
  ShowPhotos(next >= 0 ? std::vector<int>{next} : std::vector<int>{});
}

void TMakerForm::MoveUpClick(TObject&) {
  RememberForUndo();
  ShowPhotos(FProject.MoveUp(PhotoList->Selection()));
  Changed();
}

void TMakerForm::MoveDownClick(TObject&) {
  RememberForUndo();
  ShowPhotos(FProject.MoveDown(PhotoList->Selection()));
  Changed();
}

// The list as it was before its last change since the last save or build: the photos, their
// order, their settings and the selection.
void TMakerForm::UndoClick(TObject&) {
  if (FUndo.empty() || FBuilding) return;
  ListState state = std::move(FUndo.back());
  FUndo.pop_back();
  FUndoField = nullptr;  // what is typed next is a change of its own
  FProject.RestorePhotos(std::move(state.Photos));
  const bool songsChanged = state.Songs != FProject.Songs();
  FProject.RestoreSongs(std::move(state.Songs));
  if (songsChanged) ShowSongs(static_cast<int>(FProject.Songs().size()) - 1);
  ShowPhotos(state.Selection);
  FUnsaved = true;
  UpdateEnabled();
}

void TMakerForm::FormShortCut(TObject& Sender, std::uint16_t& Key) {
  if (Key != 'Z') return;
  UndoClick(Sender);
  Key = 0;
}

void TMakerForm::RememberForUndo(const platform::TControl* field) {
  if (field && field == FUndoField && !FUndo.empty()) return;
  FUndoField = field;
  FUndo.push_back({FProject.Photos(), PhotoList->Selection(), FProject.Songs()});
}

void TMakerForm::Changed() {
  FUnsaved = true;
  UpdateEnabled();
}

std::vector<std::string> TMakerForm::CheckPhotoFiles() {
  std::vector<std::string> problems;
  FFileProblems.clear();
  for (const ProjectPhoto& photo : FProject.Photos()) {
    std::error_code error;
    const bool exists = fs::is_regular_file(maker::PathFromText(photo.Path), error);
    const auto stamp = FStamps.find(photo.Id);
    std::string problem;
    if (!exists) {
      problem = "missing";
    } else if (stamp != FStamps.end() && StampOf(photo.Path) != stamp->second) {
      problem = "changed";
    }
    // Each change is told once: from now on the file is compared with what it is now (a photo
    // put back where it was is taken as it is then).
    if (exists) {
      FStamps[photo.Id] = StampOf(photo.Path);
    } else {
      FStamps.erase(photo.Id);
    }
    if (problem.empty()) continue;
    FFileProblems[photo.Id] = problem;
    problems.push_back(FileNameOf(photo.Path) + " (" + problem + ")");
  }
  ShowPhotos(PhotoList->Selection());
  return problems;
}

void TMakerForm::PhotoListSelectionChange(TObject&) {
  FUndoField = nullptr;
  FStepOnEntry = FHoldOnEntry = -1;
  ShowSelectedSettings();
  UpdateEnabled();
  PlayPreview();
}

void TMakerForm::PhotoListKeyDown(TObject& Sender, std::uint16_t& Key) {
  if (Key == platform::virtual_key::kDelete) {
    RemoveClick(Sender);
    Key = 0;
  }
}

void TMakerForm::ShowPhotos(std::vector<int> selection) {
  std::vector<platform::TListItem> items;
  for (const ProjectPhoto& photo : FProject.Photos()) {
    const auto thumbnail = FThumbnails.find(photo.Id);
    const auto problem = FFileProblems.find(photo.Id);
    // A photo whose file is gone or changed shows no thumbnail: the mark says why.
    const bool marked = problem != FFileProblems.end();
    items.push_back({PhotoCaption(photo, marked ? problem->second : ""),
                     thumbnail == FThumbnails.end() || marked ? nullptr : thumbnail->second});
  }
  PhotoList->SetItems(std::move(items));
  PhotoList->SetSelection(selection);
  ShowSelectedSettings();
  ShowStatus();
  UpdateEnabled();
  // The preview follows the list at once: a photo removed or moved is no longer shown.
  PlayPreview();
}


void TMakerForm::ShowStatus() {
  const std::size_t count = FProject.Photos().size();
  std::string text = count == 1 ? "1 photo" : std::to_string(count) + " photos";
  if (FThumbnailsPending > 0) text += "; reading " + std::to_string(FThumbnailsPending) + " more...";
  if (!FSkipped.empty()) {
    text += "; " + std::to_string(FSkipped.size()) + (FSkipped.size() == 1 ? " file" : " files") + " skipped: ";
    for (std::size_t k = 0; k < FSkipped.size(); ++k) text += (k ? ", " : "") + FSkipped[k];
  }
  StatusLabel->SetCaption(text);
}

// --- The selected photos' settings --------------------------------------------------------

// With nothing selected the fields are empty (and disabled): no photo has their values.
void TMakerForm::ShowSelectedSettings() {
  const std::vector<int>& selection = PhotoList->Selection();
  FShowing = true;
  if (selection.empty()) {
    StyleBox->SetItemIndex(-1);
    StepEdit->SetText("");
    HoldEdit->SetText("");
    CaptionEdit->SetText("");
    FShowing = false;
    return;
  }
  const maker::PictureRecord& record = FProject.Photos()[selection.front()].Record;
  const std::vector<std::string>& styles = StyleBox->Items();
  const auto style = std::find(styles.begin(), styles.end(), record.TransitionStyle);
  StyleBox->SetItemIndex(style == styles.end() ? -1 : static_cast<int>(style - styles.begin()));
  StepEdit->SetText(std::to_string(record.StepSize));
  HoldEdit->SetText(std::to_string(record.HoldSeconds));
  // A caption being typed stays as it is typed (the project keeps it trimmed).
  if (FUndoField != CaptionEdit) CaptionEdit->SetText(record.Caption);
  FShowing = false;
}

void TMakerForm::ShowCaptionHelp() {
  const std::vector<int>& selection = PhotoList->Selection();
  std::string help = "shown as the Captions choice says";
  // The list may be ahead of the project for a moment (a New, an Undo): nothing to read then.
  const bool one = selection.size() == 1 && static_cast<std::size_t>(selection.front()) < FProject.Photos().size();
  if (one && FProject.Photos()[selection.front()].Record.Caption.empty()) {
    std::string own = TextsOf(FProject.Photos()[selection.front()]).Description;
    if (own.size() > 18) {
      // A long one is named by its start, cut between characters.
      std::size_t cut = 16;
      while (cut > 0 && (static_cast<unsigned char>(own[cut]) & 0xC0) == 0x80) --cut;
      own = own.substr(0, cut) + "...";
    }
    help = own.empty() ? "empty: none, the photo has none" : "empty: its own, \"" + own + "\"";
  }
  CaptionHelpLabel->SetCaption(help);
}

// Every selected photo takes the caption typed; the typing until the field is left is one
// step of Undo.
void TMakerForm::CaptionEditChange(TObject&) {
  if (FShowing || PhotoList->Selection().empty()) return;
  const std::vector<int>& selection = PhotoList->Selection();
  const std::string before = FProject.Photos()[selection.front()].Record.Caption;
  RememberForUndo(CaptionEdit);
  FProject.SetCaption(selection, CaptionEdit->Text());
  Changed();
  if (FProject.Photos()[selection.front()].Record.Caption == before) return;
  TakePreviewCaption();
  Preview->Invalidate();
}

// The list's captions show each photo's transition and hold: they follow every change.
void TMakerForm::StyleBoxChange(TObject&) {
  if (FShowing || StyleBox->ItemIndex() < 0 || PhotoList->Selection().empty()) return;
  RememberForUndo();
  FProject.SetStyle(PhotoList->Selection(), StyleBox->Text());
  Changed();
  ShowPhotos(PhotoList->Selection());
}

// A number is taken while it is typed only when it is one of the field's values; leaving the
// field with any other text refuses it (StepEditExit).
void TMakerForm::StepEditChange(TObject&) {
  if (FShowing || PhotoList->Selection().empty()) return;
  const auto typed = Typed("--step", StepEdit->Text());
  if (!typed) return;
  const int index = PhotoList->Selection().front();
  if (FProject.Photos()[index].Record.StepSize == typed->Defaults.StepSize) return;
  if (FStepOnEntry < 0) FStepOnEntry = FProject.Photos()[index].Record.StepSize;
  RememberForUndo(StepEdit);
  FProject.SetStep(PhotoList->Selection(), typed->Defaults.StepSize);
  Changed();
  ShowPhotos(PhotoList->Selection());
}

void TMakerForm::HoldEditChange(TObject&) {
  if (FShowing || PhotoList->Selection().empty()) return;
  const auto typed = Typed("--hold", HoldEdit->Text());
  if (!typed) return;
  const int index = PhotoList->Selection().front();
  if (FProject.Photos()[index].Record.HoldSeconds == typed->Defaults.HoldSeconds) return;
  if (FHoldOnEntry < 0) FHoldOnEntry = FProject.Photos()[index].Record.HoldSeconds;
  RememberForUndo(HoldEdit);
  FProject.SetHold(PhotoList->Selection(), typed->Defaults.HoldSeconds);
  Changed();
  ShowPhotos(PhotoList->Selection());
}

void TMakerForm::StepEditExit(TObject&) {
  FUndoField = nullptr;  // what is typed next is a change of its own
  if (FShowing || FRefusing || PhotoList->Selection().empty()) return;
  const int entered = std::exchange(FStepOnEntry, -1);
  if (Typed("--step", StepEdit->Text())) return;
  const int step = entered >= 0 ? entered : FProject.Photos()[PhotoList->Selection().front()].Record.StepSize;
  FProject.SetStep(PhotoList->Selection(), step);
  ShowPhotos(PhotoList->Selection());
  ShowFieldError(StepEdit, "The speed is " + RangeText(maker::kStepRange) + " (1 is slow, 100 fast). The last one, " +
                               std::to_string(step) + ", is kept.");
}

void TMakerForm::HoldEditExit(TObject&) {
  FUndoField = nullptr;  // what is typed next is a change of its own
  if (FShowing || FRefusing || PhotoList->Selection().empty()) return;
  const int entered = std::exchange(FHoldOnEntry, -1);
  if (Typed("--hold", HoldEdit->Text())) return;
  const int hold = entered >= 0 ? entered : FProject.Photos()[PhotoList->Selection().front()].Record.HoldSeconds;
  FProject.SetHold(PhotoList->Selection(), hold);
  ShowPhotos(PhotoList->Selection());
  ShowFieldError(HoldEdit, "The hold is " + RangeText(maker::kHoldSecondsRange) +
                               " seconds (0: the photo stays for good). The last one, " + std::to_string(hold) +
                               ", is kept.");
}

void TMakerForm::FitEditExit(TObject&) {
  if (FShowing || FRefusing) return;
  std::optional<maker::FitSize> fit;
  if (ReadFitSize(FitEdit->Text(), fit)) return;
  const auto& kept = FProject.Pictures().Fit;
  const std::string last = kept ? std::to_string(kept->Width) + "x" + std::to_string(kept->Height) : "none";
  FitEdit->SetText(last);
  ShowFieldError(FitEdit, "The fit size is WIDTHxHEIGHT, each side " + RangeText(maker::kFitSideRange) +
                              " pixels (such as 1920x1080), or none. The last one, " + last + ", is kept.");
}

void TMakerForm::QualityEditExit(TObject&) {
  if (FShowing || FRefusing) return;
  if (Typed("--quality", QualityEdit->Text())) return;
  const std::string last = std::to_string(FProject.Pictures().Quality);
  QualityEdit->SetText(last);
  ShowFieldError(QualityEdit, "The JPEG quality is " + RangeText(maker::kJpegQualityRange) + ". The last one, " +
                                  last + ", is kept.");
}

void TMakerForm::ApplyToAllClick(TObject&) {
  const std::vector<int>& selection = PhotoList->Selection();
  if (selection.empty()) return;
  RememberForUndo();
  FProject.ApplyToAll(selection.front());
  Changed();
  ShowPhotos(PhotoList->Selection());
}

// --- The preview --------------------------------------------------------------------------

void TMakerForm::PlayClick(TObject&) { PlayPreview(); }

void TMakerForm::StopClick(TObject&) {
  FPreviewPhase = 0;
  FReplay->SetEnabled(false);
  Preview->Stop();
}

void TMakerForm::ReplayTimer(TObject&) {
  FReplay->SetEnabled(false);
  if (Visible()) PlayPreview();
}

// Stopping the running transition serves the hand-offs of the other threads, whose handlers
// may ask for the preview again: that start waits for this one instead of running inside it.
void TMakerForm::PlayPreview() {
  if (FStartingPreview) {
    FPreviewAsked = true;
    return;
  }
  FStartingPreview = true;
  struct EndStarting {
    bool& Starting;
    ~EndStarting() { Starting = false; }
  } end{FStartingPreview};
  do {
    FPreviewAsked = false;
    StartPreview();
  } while (FPreviewAsked);
}

// The photo before comes in at once; then the selected photo comes in with its transition
// and step, as the show brings it. A Random photo shows a style drawn anew each time.
void TMakerForm::StartPreview() {
  const std::vector<int>& selection = PhotoList->Selection();
  FPreviewPhase = 0;
  FReplay->SetEnabled(false);
  Preview->Stop();
  FollowMotionChoice();
  FPreviewCaption.clear();
  FPreviewCaptionDrawn.clear();
  const graphics::Color background = maker::ColorOfSetting(FProject.Settings().BackgroundColor);
  const int width = std::max(Preview->Width(), 1);
  const int height = std::max(Preview->Height(), 1);
  // Nothing selected, or a photo whose file is gone: the pane shows the background alone.
  auto showEmpty = [&] {
    FPreviewPhotoId = 0;
    graphics::Bitmap frame(width, height);
    graphics::Canvas(frame).Fill({0, 0, width, height}, background);
    FPreviewPictures[1].SetGraphic(std::move(frame));
    FPreviewPhase = 3;
    Preview->SetStyleName(std::string(maker::kFirstPictureStyle));
    Preview->SetPicture(&FPreviewPictures[1]);
    Preview->Execute();
  };
  if (selection.empty()) {
    showEmpty();
    return;
  }
  const int index = selection.front();
  const maker::PictureRecord& record = FProject.Photos()[index].Record;
  FPreviewStyle = record.TransitionStyle;
  if (FPreviewStyle == maker::kRandomStyle) {
    static std::mt19937 random{std::random_device{}()};
    const std::vector<std::string> styles = StyleChoices();
    FPreviewStyle = styles[std::uniform_int_distribution<std::size_t>(1, styles.size() - 1)(random)];
  }
  FPreviewStep = record.StepSize;
  FPreviewHold = static_cast<std::uint32_t>(record.HoldSeconds) * 1000;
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
    // A photo that does not decode is named when its thumbnail fails, or marked as missing.
    showEmpty();
    return;
  }
  FPreviewPhotoId = FProject.Photos()[index].Id;
  TakePreviewCaption();
  FPreviewPhase = 1;
  Preview->SetStyleName(std::string(maker::kFirstPictureStyle));
  Preview->SetPicture(&FPreviewPictures[0]);
  Preview->Execute();
}

// After the selected photo's transition the preview waits a moment and plays it again; with
// motion the photo moves through its hold first (one that stays for good moves on until the
// next change).
void TMakerForm::PreviewComplete(TObject&) {
  if (FPreviewPhase == 2) {
    if (FMotion) {
      FMotion->Hold();
      FReplay->SetInterval(std::max(FPreviewHold, kReplayPause));
      FReplay->SetEnabled(FPreviewHold > 0);
    } else {
      FReplay->SetInterval(kReplayPause);
      FReplay->SetEnabled(true);
    }
    FPreviewPhase = 4;  // the photo holds: its caption shows
    Preview->Invalidate();
    return;
  }
  if (FPreviewPhase != 1) {
    FPreviewPhase = 0;
    return;
  }
  FPreviewPhase = 2;
  Preview->SetStyleName(FPreviewStyle);
  Preview->SetStep(FPreviewStep);
  if (const graphics::Bitmap* photo = FPreviewPictures[1].Graphic(); FMotion && photo) {
    // The motion plans the photo for the pane and hands back its start framing to bring in,
    // brought to the pane's size here: the transition then runs over the whole pane as the
    // photo before's did, and the motion's first frame is what it ended with.
    const int width = photo->Width(), height = photo->Height();
    const graphics::Bitmap start = FMotion->Prepare(photo->Clone(), FPreviewHold);
    graphics::Bitmap filled(width, height);
    graphics::Canvas(filled).StretchCopy({0, 0, width, height}, start, {0, 0, start.Width(), start.Height()});
    FPreviewPictures[1].SetGraphic(std::move(filled));
  }
  Preview->SetPicture(&FPreviewPictures[1]);
  Preview->Execute();
}

// The caption's lines as the show writes them: the caption above the date.
void TMakerForm::TakePreviewCaption() {
  FPreviewCaption.clear();
  FPreviewCaptionDrawn.clear();
  const int index = FProject.IndexOf(FPreviewPhotoId);
  if (index < 0) return;
  const maker::PictureRecord& record = FProject.Photos()[index].Record;
  using show_files::CaptionChoice;
  const auto captions = static_cast<CaptionChoice>(FProject.Settings().Captions);
  const bool withCaption = captions == CaptionChoice::Caption || captions == CaptionChoice::Both;
  const bool withDate = captions == CaptionChoice::Date || captions == CaptionChoice::Both;
  if (!withCaption && !withDate) return;
  const maker::PhotoTexts& texts = TextsOf(FProject.Photos()[index]);
  if (withCaption) {
    if (std::string caption = maker::CaptionShown(record, texts); !caption.empty()) FPreviewCaption.push_back(caption);
  }
  if (const auto day = withDate ? DayOf(texts.DateTaken) : std::nullopt) {
    if (std::string date = Application().System().GetDateFormatA(*day); !date.empty()) FPreviewCaption.push_back(date);
  }
}

const maker::PhotoTexts& TMakerForm::TextsOf(const ProjectPhoto& photo) {
  const auto known = FPhotoTexts.find(photo.Id);
  if (known != FPhotoTexts.end()) return known->second;
  return FPhotoTexts[photo.Id] = maker::ReadPhotoTexts(photo.Path);
}

void TMakerForm::FollowMotionChoice() {
  if (FMotion) {
    FMotion->Stop();
    FMotion->Detach(*Preview);
    FMotion.reset();
  }
  const int choice = FProject.Settings().Motion;
  if (choice == static_cast<int>(show_files::MotionChoice::Gentle)) {
    FMotion = std::make_unique<transition::HeldMotion>(Application(), transition::kGentleMotion, transition::Random);
  } else if (choice == static_cast<int>(show_files::MotionChoice::Lively)) {
    FMotion = std::make_unique<transition::HeldMotion>(Application(), transition::kLivelyMotion, transition::Random);
  }
  if (FMotion) FMotion->Attach(*Preview);
  FMotionChoice = choice;
}

// As the show draws it: a line a thirtieth of the screen high (here of the pane) at the lower
// left, on its band, once the photo holds.
void TMakerForm::PaintPreviewCaption(graphics::Bitmap& buffer) {
  if (FPreviewPhase != 4 || FPreviewCaption.empty() || Preview->Busy()) return;
  const int height = std::max(10, buffer.Height() / 30);
  if (height != FPreviewCaptionHeight || FPreviewCaptionDrawn.empty()) {
    FPreviewCaptionDrawn.clear();
    for (const std::string& line : FPreviewCaption) {
      FPreviewCaptionDrawn.push_back(Application().System().DrawUiText(maker::ToWindowsTextShown(line), height));
    }
    FPreviewCaptionHeight = height;
  }
  transition::DrawCaption(buffer, FPreviewCaptionDrawn, 0, 0, 255);
}

// --- The screensaver's settings -----------------------------------------------------------

void TMakerForm::ShowSettings() {
  const maker::ShowSettings& settings = FProject.Settings();
  FShowing = true;
  TitleEdit->SetText(settings.Title);
  BackgroundSwatch->SetColor(platform::TColor::FromNumber(settings.BackgroundColor));
  LinkTextSwatch->SetColor(platform::TColor::FromNumber(settings.LinkTextColor));
  LinkPanelSwatch->SetColor(platform::TColor::FromNumber(settings.LinkPanelColor));
  LinkCaptionEdit->SetText(settings.LinkCaption);
  LinkTargetEdit->SetText(settings.LinkTarget);
  StretchBox->SetChecked(settings.StretchPictures);
  FineStretchBox->SetChecked(settings.FineStretch);
  const auto& fit = FProject.Pictures().Fit;
  FitEdit->SetText(fit ? std::to_string(fit->Width) + "x" + std::to_string(fit->Height) : "none");
  QualityEdit->SetText(std::to_string(FProject.Pictures().Quality));
  VolumeEdit->SetText(std::to_string(settings.Volume));
  for (const ChoiceSetting& setting : FChoiceSettings) {
    const std::string word = FProject.ChoiceWord(*setting.Option);
    const auto& choices = setting.Option->Choice->Choices;
    int index = 0;
    for (std::size_t k = 0; k < choices.size(); ++k) {
      if (choices[k].Word == word) index = static_cast<int>(k);
    }
    setting.Box->SetItemIndex(index);
  }
  FShowing = false;
}

// Each choice is written through its own row of the option table, with the word of the
// choice picked.
void TMakerForm::ChoiceChange(TObject& Sender) {
  if (FShowing) return;
  for (const ChoiceSetting& setting : FChoiceSettings) {
    if (setting.Box != &Sender || setting.Box->ItemIndex() < 0) continue;
    FProject.ApplyChoice(*setting.Option, std::string(setting.Option->Choice->Choices[setting.Box->ItemIndex()].Word));
    Changed();
    // The motion and the captions show in the preview.
    PlayPreview();
  }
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
  if (const auto typed = Typed("--volume", VolumeEdit->Text())) settings.Volume = typed->Settings.Volume;
  Changed();
}

void TMakerForm::VolumeEditExit(TObject&) {
  if (FShowing || FRefusing) return;
  if (Typed("--volume", VolumeEdit->Text())) return;
  const std::string last = std::to_string(FProject.Settings().Volume);
  VolumeEdit->SetText(last);
  ShowFieldError(VolumeEdit, "The volume is " + RangeText(maker::kVolumeRange) +
                                 " percent of the songs' own (0 is silent). The last one, " + last + ", is kept.");
}

// --- The music ----------------------------------------------------------------------------

// Each song is read as it is added, for its length: one the show could not play is named with
// the reason, and none of the songs chosen with it are added.
void TMakerForm::AddMusicClick(TObject&) {
  if (FBuilding) return;
  platform::FileDialogOptions options{"Add music", {SongFilter(), kAllFilter}, ToSystem(FLastFolder), "", "", true};
  const std::vector<std::string> files =
      FromSystem(Application().GetBackend().System().GetOpenFileNameA(Handle(), options));
  if (files.empty()) return;
  RememberFolderOf(files.front());
  MakerProject trial = FProject;
  for (const std::string& file : files) {
    try {
      trial.AddSong(file);
    } catch (const maker::EMakerError& error) {
      std::string reason = WithoutFolders(error.what(), {file});
      if (!reason.ends_with('.')) reason += '.';
      ShowError("No music was added: " + reason);
      return;
    }
  }
  RememberForUndo();
  FProject.RestoreSongs(trial.Songs());
  Changed();
  ShowSongs(static_cast<int>(FProject.Songs().size()) - 1);
}

void TMakerForm::RemoveSongClick(TObject&) {
  const int index = SongBox->ItemIndex();
  if (FBuilding || index < 0) return;
  RememberForUndo();
  FProject.RemoveSong(index);
  Changed();
  ShowSongs(std::min(index, static_cast<int>(FProject.Songs().size()) - 1));
}

void TMakerForm::ShowSongs(int shown) {
  std::vector<std::string> texts;
  for (std::size_t k = 0; k < FProject.Songs().size(); ++k) texts.push_back(SongText(k, FProject.Songs()[k]));
  double total = 0;
  for (const ProjectSong& song : FProject.Songs()) total += std::max(song.Seconds, 0.0);
  SongBox->SetItems(std::move(texts));
  SongBox->SetItemIndex(shown);
  const std::size_t count = FProject.Songs().size();
  MusicLabel->SetCaption(count == 0   ? "Music: none, the show is silent"
                         : count == 1 ? "Music: 1 song, " + maker::LengthText(total) + ", looping"
                                      : "Music: " + std::to_string(count) + " songs, " + maker::LengthText(total) +
                                            ", in turn, looping");
  UpdateEnabled();
}

void TMakerForm::BackgroundClick(TObject&) {
  maker::ShowSettings& settings = FProject.Settings();
  const auto chosen = Application().GetBackend().System().ChooseColorA(Handle(), settings.BackgroundColor);
  if (!chosen) return;
  settings.BackgroundColor = static_cast<int>(*chosen & 0xFFFFFF);
  ShowSettings();
  Changed();
  PlayPreview();
}

void TMakerForm::LinkTextColorClick(TObject&) {
  maker::ShowSettings& settings = FProject.Settings();
  const auto chosen = Application().GetBackend().System().ChooseColorA(Handle(), settings.LinkTextColor);
  if (!chosen) return;
  settings.LinkTextColor = static_cast<int>(*chosen & 0xFFFFFF);
  ShowSettings();
  Changed();
}

void TMakerForm::LinkPanelColorClick(TObject&) {
  maker::ShowSettings& settings = FProject.Settings();
  const auto chosen = Application().GetBackend().System().ChooseColorA(Handle(), settings.LinkPanelColor);
  if (!chosen) return;
  settings.LinkPanelColor = static_cast<int>(*chosen & 0xFFFFFF);
  ShowSettings();
  Changed();
}

bool TMakerForm::MayDiscardChanges(const std::string& what) {
  if (!FUnsaved || FProject.Photos().empty()) return true;
  const int answer = Application().GetBackend().System().MessageBoxA(
      Handle(), "The photos and settings have changes that are not saved in a list. " + what + " anyway?", kCaption,
      platform::message_box::kYesNo | platform::message_box::kIconQuestion);
  return answer == platform::message_box::kAnswerYes;
}

// A new screensaver: no photos, the settings at their defaults.
void TMakerForm::NewClick(TObject&) {
  if (FBuilding || !MayDiscardChanges("Start a new one")) return;
  for (auto& loader : FLoaders) loader->Terminate();
  WaitForWork();
  FLoaders.clear();
  FThumbnails.clear();
  FPhotoTexts.clear();
  FThumbnailsPending = 0;
  FStamps.clear();
  FFileProblems.clear();
  FSkipped.clear();
  FUndo.clear();
  FProject = MakerProject();
  ShowSettings();
  ShowSongs(-1);
  ShowPhotos({});
  FUnsaved = false;
  UpdateEnabled();
}

// --- The list file ------------------------------------------------------------------------

void TMakerForm::OpenListClick(TObject&) {
  if (FBuilding || !MayDiscardChanges("Open a list")) return;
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
    ShowError("Cannot read the list " + FileNameOf(path) + ".");
    return;
  }
  try {
    MakerProject opened = MakerProject::FromListText(text, path, FolderOf(path));
    WaitForWork();
    FLoaders.clear();
    FThumbnails.clear();
    FPhotoTexts.clear();
    FThumbnailsPending = 0;
    FStamps.clear();
    FFileProblems.clear();
    FSkipped.clear();
    FUndo.clear();
    std::vector<std::string> photos;
    for (const ProjectPhoto& photo : opened.Photos()) photos.push_back(photo.Path);
    FProject = std::move(opened);
    ShowSettings();
    ShowSongs(FProject.Songs().empty() ? -1 : 0);
    // The photos are read as if added anew, so that one that is gone meanwhile is named.
    std::vector<ThumbnailJob> jobs;
    for (const ProjectPhoto& photo : FProject.Photos()) {
      jobs.push_back({photo.Id, photo.Path});
      FStamps[photo.Id] = StampOf(photo.Path);
    }
    FThumbnailsPending = jobs.size();
    if (!jobs.empty()) {
      FLoaders.push_back(std::make_unique<TThumbnailLoader>(
          Application(), std::move(jobs), kThumbnailSize, maker::ColorOfSetting(FProject.Settings().BackgroundColor),
          [this](const ThumbnailResult& result) { ThumbnailDone(result); }));
      FLoaders.back()->Resume();
    }
    ShowPhotos({});
    FUnsaved = false;
    UpdateEnabled();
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
    return;
  }
  FUndo.clear();
  FUnsaved = false;
  UpdateEnabled();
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
    ShowFieldError(AddPhotosButton, "Add photos first: the screensaver shows them.");
    return;
  }
  const std::string& title = FProject.Settings().Title;
  if (title.empty()) {
    ShowFieldError(TitleEdit,
                   "Give the screensaver a title first: its name in the list of screensavers, and its file name.");
    return;
  }
  if (maker::WindowsFileName(title) != title) {
    ShowFieldError(TitleEdit, "The title \"" + title +
                                  "\" holds characters a file name cannot hold (\\ / : * ? \" < > |). "
                                  "Leave them out of the title.");
    return;
  }
  try {
    FProject.BuildRequestFor("", FPrograms);
  } catch (const maker::EMakerError& error) {
    // The settings' only fault the command line finds across options: a link without a target.
    ShowFieldError(LinkTargetEdit, std::string("The screensaver cannot be built so: ") + error.what() + ".");
    return;
  }
  // A photo gone or changed since it was added is found before the dialog, not after it.
  if (const std::vector<std::string> problems = CheckPhotoFiles(); !problems.empty()) {
    std::string text = "These photos are missing or were changed since they were added:";
    for (const std::string& problem : problems) text += "\n" + problem;
    text += "\nPut a missing photo back where it was, or remove it from the list (Remove; Undo brings it back). "
            "A changed photo is built as it is now: remove it and add it again to see it.";
    ShowFieldError(PhotoList, text);
    if (std::any_of(problems.begin(), problems.end(),
                    [](const std::string& problem) { return problem.ends_with("(missing)"); })) {
      return;
    }
    FFileProblems.clear();
    ShowPhotos(PhotoList->Selection());
  }
  const std::string folder = FLastBuildFolder.empty() ? FolderOf(DefaultOutputPath()) : FLastBuildFolder;
  platform::FileDialogOptions options{"Save the setup program",
                                      {{"Programs (*.exe)", "*.exe"}, kAllFilter},
                                      ToSystem(folder),
                                      ToSystem(FileNameOf(DefaultOutputPath())),
                                      "exe",
                                      false};
  const auto chosen = Application().GetBackend().System().GetSaveFileNameA(Handle(), options);
  if (!chosen) return;
  const std::optional<std::string> output = FromSystem(*chosen);
  FLastBuildFolder = FolderOf(*output);
  BuildProgress->SetProgress(0, static_cast<int>(FProject.Photos().size()));
  BuildProgress->SetVisible(true);
  CancelBuildButton->SetVisible(true);
  StatusLabel->SetCaption("Building " + FileNameOf(*output) + "...");
  FBuild.reset();  // the last build's thread, which has ended
  // The build takes its own copy of the project; nothing but Cancel takes input until it ends.
  FBuilding = true;
  UpdateEnabled();
  CancelBuildButton->SetFocus();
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
  UpdateEnabled();
  ShowStatus();
  if (outcome.Summary) {
    FUndo.clear();
    FUnsaved = false;
    UpdateEnabled();
  }
  if (outcome.Cancelled) {
    StatusLabel->SetCaption("The build was cancelled; nothing was written.");
  } else if (!outcome.Summary) {
    ShowError("The setup program was not built, and nothing was written:\n" + outcome.Error);
  } else {
    FLastBuild = *outcome.Summary;
    StatusLabel->SetCaption("Built " + FileNameOf(outcome.Summary->Output) + " (" +
                            Megabytes(outcome.Summary->OutputSize) + ")");
    if (!FBuiltForm) Application().CreateForm(FBuiltForm);
    FBuiltForm->ShowBuild(*outcome.Summary);
  }
}

void TMakerForm::FormClose(TObject&, platform::TCloseAction& Action) {
  if (!MayDiscardChanges("Close the window")) {
    Action = platform::TCloseAction::caNone;
    return;
  }
  // Remembered in 96-DPI units, so that the window keeps its size on a screen of another scale.
  WriteWindowMemory(Application().GetBackend().System(),
                    {Unscale(ClientWidth()), Unscale(ClientHeight()), FLastFolder, FLastBuildFolder});
  if (FBuild) FBuild->Terminate();
  for (auto& loader : FLoaders) loader->Terminate();
  WaitForWork();
  RemoveTestScreensavers();
}

// --- Helpers ------------------------------------------------------------------------------

void TMakerForm::ShowError(const std::string& text) {
  Application().GetBackend().System().MessageBoxA(Handle(), text, kCaption,
                                                  platform::message_box::kOk | platform::message_box::kIconError);
}

void TMakerForm::ShowFieldError(platform::TControl* field, const std::string& text) {
  FRefusing = true;
  ShowError(text);
  field->SetFocus();
  if (auto* edit = dynamic_cast<platform::TEdit*>(field)) edit->SelectAll();
  FRefusing = false;
}

void TMakerForm::RememberFolderOf(const std::string& path) { FLastFolder = FolderOf(path); }

}  // namespace maker_window
