/*
 * Keeps an editable list of photos and songs beside one set of show settings, and turns them into
 * list-file text, back from it, or into a build request. Edits to a selection of photos pass
 * through Valid first, so the loops behind it can rely on indices that are in range, ascending and
 * distinct. SettingsRequest is the shared way from the stored settings to the option table and the
 * build: its callers work on the copy it returns, and just ApplyChoice writes results back.
 * Indices shift with removals and moves, while ids drawn from FNextId stay with their photo.
 */
#include "maker/window/maker_project.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "maker/core/list_build.h"
#include "maker/core/maker_error.h"
#include "maker/core/maker_options.h"
#include "maker/core/option_table.h"
#include "maker/core/picture_files.h"
#include "maker/core/picture_list.h"
#include "maker/core/song_files.h"
#include "maker/core/text_paths.h"
#include "maker/core/value_ranges.h"
#include "transition/show_style.h"

namespace maker_window {
namespace {

namespace fs = std::filesystem;

// A caption is one line of text: the list file and the show's record hold it on one line.
std::string OneLine(std::string text) {
  // Replaces character by character, so a CR LF pair inside the text leaves two spaces: " a\r\nb "
  // ends as "a  b".
  std::replace_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n' || c == '\t'; }, ' ');
  const std::size_t first = text.find_first_not_of(' ');
  // Blank text has no first character to cut from; substr with npos as its start would throw.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Turns a failed reading into -1, the unknown length of ProjectSong, so one unreadable song does
// not stop a whole list from loading. AddSong calls SongLength directly instead, and there the
// error reaches the caller.
double LengthOrUnknown(const std::string& path) {
  try {
    return maker::SongLength(path);
  } catch (const std::exception&) {
    return -1;
  }
}

}  // namespace

MakerProject::MakerProject() {
  maker::BuildRequest defaults;
  maker::FinishRequest(defaults);
  FSettings = defaults.Settings;
  FPictures = defaults.Pictures;
  FDefaults = defaults.Defaults;
}

// A linear search; the answer holds only until the list is next changed, so look the id up again
// after an edit.
int MakerProject::IndexOf(int id) const {
  for (std::size_t k = 0; k < FPhotos.size(); ++k) {
    if (FPhotos[k].Id == id) return static_cast<int>(k);
  }
  return -1;
}

AddOutcome MakerProject::Add(const std::vector<std::string>& paths) {
  AddOutcome outcome;
  std::set<std::string> present;
  // Seeded with the paths already listed and extended below, so it also catches a picture named
  // twice within one call, such as a folder and a file inside it.
  for (const ProjectPhoto& photo : FPhotos) present.insert(photo.Path);
  for (const std::string& path : paths) {
    // Collected one path at a time, so an error costs that path alone and the others are still
    // added.
    maker::CollectedFiles files;
    try {
      files = maker::CollectPictureFiles({path});
    } catch (const maker::EMakerError& error) {
      outcome.Problems.push_back(error.what());
      continue;
    }
    if (fs::is_directory(maker::PathFromText(path)) && files.Pictures.empty()) {
      outcome.Problems.push_back(path + ": the folder holds no JPEG, BMP, PNG, HEIC or WebP pictures");
    }
    for (const std::string& picture : files.Pictures) {
      // Duplicates are found by comparing text, so paths are first made absolute and normal:
      // "x/../a.jpg" and "a.jpg" become the same entry. This does not resolve links, so two links
      // to one file count as two pictures.
      const std::string full = maker::TextFromPath(fs::absolute(maker::PathFromText(picture)).lexically_normal());
      if (!present.insert(full).second) {
        outcome.Problems.push_back(full + ": in the list already");
        continue;
      }
      // The counter advances on the next line, so the photo and AddedIds get the same id.
      FPhotos.push_back({FNextId, full, FDefaults});
      outcome.AddedIds.push_back(FNextId++);
    }
  }
  return outcome;
}

// Gives the usable indices in ascending order, each once: {4, 1, 4, -1, 9} with a count of 5
// becomes {1, 4}.
std::vector<int> MakerProject::Valid(const std::vector<int>& indices, std::size_t count) {
  std::vector<int> valid;
  for (int index : indices) {
    if (index >= 0 && static_cast<std::size_t>(index) < count) valid.push_back(index);
  }
  std::sort(valid.begin(), valid.end());
  // unique drops only neighbouring repeats, so it depends on the sort before it.
  valid.erase(std::unique(valid.begin(), valid.end()), valid.end());
  return valid;
}

void MakerProject::Remove(const std::vector<int>& indices) {
  const std::vector<int> valid = Valid(indices, FPhotos.size());
  // Erases from the back, because each erase shifts the later photos down and would make larger
  // indices still to come point at the wrong photo.
  for (auto index = valid.rbegin(); index != valid.rend(); ++index) FPhotos.erase(FPhotos.begin() + *index);
}

void MakerProject::RemoveId(int id) {
  if (const int index = IndexOf(id); index >= 0) Remove({index});
}

std::vector<int> MakerProject::MoveUp(const std::vector<int>& indices) {
  std::vector<int> valid = Valid(indices, FPhotos.size());
  // With the first photo selected nothing moves, not even selected photos further down: {0, 3}
  // comes back unchanged.
  if (valid.empty() || valid.front() == 0) return valid;
  // Ascending order matters: in A B C with {1, 2}, B swaps with A, then C swaps with A, giving B C
  // A and {0, 1}.
  for (int& index : valid) {
    std::swap(FPhotos[index - 1], FPhotos[index]);
    --index;
  }
  return valid;
}

std::vector<int> MakerProject::MoveDown(const std::vector<int>& indices) {
  std::vector<int> valid = Valid(indices, FPhotos.size());
  if (valid.empty() || valid.back() + 1 == static_cast<int>(FPhotos.size())) return valid;
  // Runs from the back, the mirror of MoveUp. Going forwards with {0, 1} in A B C would carry A
  // down twice and leave B at the top.
  for (auto index = valid.rbegin(); index != valid.rend(); ++index) {
    std::swap(FPhotos[*index], FPhotos[*index + 1]);
    ++*index;
  }
  return valid;
}

std::vector<int> MakerProject::MoveTo(const std::vector<int>& indices, int target) {
  const std::vector<int> valid = Valid(indices, FPhotos.size());
  if (valid.empty()) return valid;
  // The size itself is a legal target and means after the last photo.
  target = std::clamp(target, 0, static_cast<int>(FPhotos.size()));
  std::vector<ProjectPhoto> moving;
  int before = 0;  // moving photos that stood before the target
  for (int index : valid) {
    moving.push_back(FPhotos[index]);
    if (index < target) ++before;
  }
  // The photos were copied above, since removing them here would otherwise lose them.
  Remove(valid);
  // The target counts places in the list before the removal, so it drops by one for each moved
  // photo that stood before it. In A B C D E, moving {1, 3} to 4 gives 4 - 2 = 2: A C E becomes A
  // C B D E, and the answer is {2, 3}.
  const int at = target - before;
  FPhotos.insert(FPhotos.begin() + at, moving.begin(), moving.end());
  std::vector<int> moved;
  for (std::size_t k = 0; k < moving.size(); ++k) moved.push_back(at + static_cast<int>(k));
  return moved;
}

void MakerProject::SetStyle(const std::vector<int>& indices, const std::string& style) {
  // The style is stored as given, with no check here, so the caller must pass a stored spelling.
  for (int index : Valid(indices, FPhotos.size())) FPhotos[index].Record.TransitionStyle = style;
}

void MakerProject::SetStep(const std::vector<int>& indices, int step) {
  for (int index : Valid(indices, FPhotos.size())) FPhotos[index].Record.StepSize = maker::kStepRange.Clamped(step);
}

void MakerProject::SetHold(const std::vector<int>& indices, int hold) {
  const int held = maker::kHoldSecondsRange.Clamped(hold);
  for (int index : Valid(indices, FPhotos.size())) FPhotos[index].Record.HoldSeconds = held;
}

void MakerProject::SetCaption(const std::vector<int>& indices, const std::string& caption) {
  // ListText writes a caption on a single line, so a line break kept here would split it in the
  // saved file.
  const std::string line = OneLine(caption);
  for (int index : Valid(indices, FPhotos.size())) FPhotos[index].Record.Caption = line;
}

void MakerProject::ApplyToAll(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= FPhotos.size()) return;
  const maker::PictureRecord record = FPhotos[index].Record;
  for (ProjectPhoto& photo : FPhotos) {
    photo.Record.TransitionStyle = record.TransitionStyle;
    photo.Record.StepSize = record.StepSize;
    photo.Record.HoldSeconds = record.HoldSeconds;
  }
}

void MakerProject::AddSong(const std::string& path) {
  const std::string full = maker::TextFromPath(fs::absolute(maker::PathFromText(path)).lexically_normal());
  // Read before the push, so a song whose length cannot be read throws while the list is still
  // unchanged.
  const double seconds = maker::SongLength(full);
  FSongs.push_back({full, seconds});
}

void MakerProject::RemoveSong(int index) {
  // Songs are picked by index because the same path may stand in the list more than once.
  if (index >= 0 && static_cast<std::size_t>(index) < FSongs.size()) FSongs.erase(FSongs.begin() + index);
}

// FinishRequest works on the copies in the request, so the project's own settings stay as they
// were set.
maker::BuildRequest MakerProject::SettingsRequest() const {
  maker::BuildRequest request;
  request.Settings = FSettings;
  request.Pictures = FPictures;
  request.Defaults = FDefaults;
  maker::FinishRequest(request);
  return request;
}

std::string MakerProject::ChoiceWord(const maker::MakerOption& option) const {
  const auto words = option.Saved ? option.Saved(option, SettingsRequest()) : std::nullopt;
  // More than one word means the option came with a value, which is the last word. Otherwise the
  // first choice in the table is the answer, or an empty text for an option without choices.
  if (words && words->size() > 1) return words->back();
  return option.Choice ? std::string(option.Choice->Choices.front().Word) : std::string();
}

void MakerProject::ApplyChoice(const maker::MakerOption& option, const std::string& word) {
  maker::BuildRequest request = SettingsRequest();
  maker::GivenOptions given;
  // Works on a copy, so if Apply throws the project is unchanged. Only Settings and Pictures are
  // taken back; whatever Apply puts elsewhere in the request or in given is dropped.
  option.Apply(option, std::string(option.Name), word, request, given);
  FSettings = request.Settings;
  FPictures = request.Pictures;
}

std::vector<std::vector<std::string>> MakerProject::SettingOptions() const {
  return maker::SavedOptions(SettingsRequest());
}

std::string MakerProject::ListText() const {
  std::string text =
      "# Screensaver Maker list: one photo a line, in show order: PICTURE | STYLE | STEP | HOLD\r\n"
      "# The \"#=\" lines are the screensaver's settings as options of saver-maker build, which builds\r\n"
      "# this file as it is: saver-maker build --list THIS-FILE (options given there win)\r\n";
  for (const std::vector<std::string>& option : SettingOptions()) {
    text += maker::kListOptionMark;
    for (const std::string& word : option) text += " " + word;
    text += "\r\n";
  }
  for (const ProjectSong& song : FSongs) text += std::string(maker::kListOptionMark) + " --music " + song.Path + "\r\n";
  for (const ProjectPhoto& photo : FPhotos) {
    text += photo.Path + " | " + photo.Record.TransitionStyle + " | " + std::to_string(photo.Record.StepSize) + " | " +
            std::to_string(photo.Record.HoldSeconds) + "\r\n";
    // The caption line has to follow its own photo's line directly, as its position is all that
    // ties the two together.
    if (!photo.Record.Caption.empty()) {
      text += std::string(maker::kCaptionLineStart) + " " + photo.Record.Caption + "\r\n";
    }
  }
  return text;
}

MakerProject MakerProject::FromListText(const std::string& text, const std::string& fileName,
                                        const std::string& folder) {
  MakerProject project;
  // The settings: the options on the "#=" lines, read by the command line's own parser.
  std::vector<std::string> arguments = {"build", "photo.jpg", "--title", "Title"};
  // Tells a title from the file apart from the one put into the arguments above, which must not
  // end up in the project. The "photo.jpg" there is not taken over either, as the photos come from
  // ParsePictureList.
  bool titleGiven = false;
  for (const std::vector<std::string>& option : maker::ListOptions(text, fileName)) {
    arguments.insert(arguments.end(), option.begin(), option.end());
    titleGiven = titleGiven || option.front() == "--title";
  }
  maker::BuildRequest request;
  try {
    request = maker::ParseMakerCommandLine(arguments, ".").Build;
  } catch (const maker::UsageError& error) {
    // Callers have one error type to catch, and the message gains the name of the list file.
    throw maker::EMakerError(fileName + ": " + error.what());
  }
  project.FSettings = request.Settings;
  if (!titleGiven) project.FSettings.Title.clear();
  project.FPictures = request.Pictures;
  for (const std::string& song : request.Songs) {
    fs::path path = maker::PathFromText(song);
    if (path.is_relative()) path = maker::PathFromText(folder) / path;
    const std::string full = maker::TextFromPath(path.lexically_normal());
    project.FSongs.push_back({full, LengthOrUnknown(full)});
  }

  // The photos, in the order of their lines.
  for (const maker::PictureListLine& line : maker::ParsePictureList(text, fileName)) {
    fs::path path = maker::PathFromText(line.Picture);
    // Joining and normalising is done on the text alone: "../c.jpg" with folder "/a/b" becomes
    // "/a/c.jpg".
    if (path.is_relative()) path = maker::PathFromText(folder) / path;
    // Starts from the defaults, so a field the line leaves out keeps its default value. Unlike
    // Add, this loop does not drop a path listed twice; each line gets its own id.
    ProjectPhoto photo{project.FNextId++, maker::TextFromPath(path.lexically_normal()), project.FDefaults};
    if (line.Style) photo.Record.TransitionStyle = *line.Style;
    if (line.Step) photo.Record.StepSize = *line.Step;
    if (line.Hold) photo.Record.HoldSeconds = *line.Hold;
    if (line.Caption) photo.Record.Caption = OneLine(*line.Caption);
    project.FPhotos.push_back(std::move(photo));
  }
  return project;
}

maker::BuildRequest MakerProject::BuildRequestFor(const std::string& output, const BarePrograms& programs) const {
  maker::BuildRequest request = SettingsRequest();
  for (const ProjectPhoto& photo : FPhotos) {
    // Photos and PhotoRecords run in parallel: entry k of one belongs to entry k of the other, so
    // both must grow together.
    request.Photos.push_back(photo.Path);
    request.PhotoRecords.push_back(photo.Record);
  }
  for (const ProjectSong& song : FSongs) request.Songs.push_back(song.Path);
  request.Output = output;
  request.SetupProgram = programs.Setup;
  request.ScreensaverProgram = programs.Screensaver;
  request.ProgramCarrier = programs.Carrier;
  request.ProgramFolder = programs.Folder;
  // What the command line would have been given: the texts that are not empty.
  const maker::GivenOptions given{.Title = !FSettings.Title.empty(), .LinkTarget = !FSettings.LinkTarget.empty()};
  try {
    // Checked last, once photos, songs, output and programs are all in the request.
    maker::CheckWholeRequest(request, given);
  } catch (const maker::UsageError& error) {
    throw maker::EMakerError(error.what());
  }
  return request;
}

std::vector<std::string> StyleChoices() {
  std::vector<std::string> choices = {std::string(maker::kRandomStyle)};
  for (int style = 0; style < transition::StyleCount; ++style) {
    const std::string_view name = transition::StyleName(style);
    // A name is kept only at the style that StyleByName finds for it: if styles 2 and 5 shared a
    // name and the lookup gave 2, then 5 would be skipped. The dereference relies on every name in
    // the table being found.
    if (*transition::StyleByName(name) == style) choices.emplace_back(name);
  }
  return choices;
}

}  // namespace maker_window
