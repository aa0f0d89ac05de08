#include "maker/window/maker_project.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "maker/core/list_build.h"
#include "maker/core/maker_error.h"
#include "maker/core/picture_files.h"
#include "maker/core/picture_list.h"
#include "maker/core/text_paths.h"
#include "transition/show_style.h"

namespace maker_window {
namespace {

namespace fs = std::filesystem;

// The command line's build with nothing but what it needs: its defaults.
maker::BuildOptions CommandLineDefaults() {
  return maker::ParseMakerCommandLine({"build", "photo.jpg", "--title", "Title"}, ".").build;
}

std::string HexColor(int stored) {
  // Stored as 0x00BBGGRR; written as #RRGGBB.
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", stored & 0xFF, (stored >> 8) & 0xFF, (stored >> 16) & 0xFF);
  return text;
}

std::string ChoiceWord(const show_files::Field& field, int value) {
  for (const show_files::FieldChoice& choice : field.Choices) {
    if (show_files::NumberOf(choice.Value) == value) return std::string(choice.Word);
  }
  return std::string(field.Choices.front().Word);
}

}  // namespace

MakerProject::MakerProject() {
  const maker::BuildOptions defaults = CommandLineDefaults();
  settings_ = defaults.settings;
  settings_.Title.clear();
  pictures_ = defaults.pictures;
  defaults_ = defaults.defaults;
}

int MakerProject::IndexOf(int id) const {
  for (std::size_t k = 0; k < photos_.size(); ++k) {
    if (photos_[k].Id == id) return static_cast<int>(k);
  }
  return -1;
}

AddOutcome MakerProject::Add(const std::vector<std::string>& paths) {
  AddOutcome outcome;
  std::set<std::string> present;
  for (const ProjectPhoto& photo : photos_) present.insert(photo.Path);
  for (const std::string& path : paths) {
    maker::CollectedFiles files;
    try {
      files = maker::CollectPictureFiles({path});
    } catch (const maker::EMakerError& error) {
      outcome.Problems.push_back(error.what());
      continue;
    }
    if (fs::is_directory(maker::PathFromText(path)) && files.pictures.empty()) {
      outcome.Problems.push_back(path + ": the folder holds no JPEG, BMP, PNG, HEIC or WebP pictures");
    }
    for (const std::string& picture : files.pictures) {
      const std::string full = maker::TextFromPath(fs::absolute(maker::PathFromText(picture)).lexically_normal());
      if (!present.insert(full).second) {
        outcome.Problems.push_back(full + ": in the list already");
        continue;
      }
      photos_.push_back({nextId_, full, defaults_});
      outcome.AddedIds.push_back(nextId_++);
    }
  }
  return outcome;
}

std::vector<int> MakerProject::Valid(const std::vector<int>& indices, std::size_t count) {
  std::vector<int> valid;
  for (int index : indices) {
    if (index >= 0 && static_cast<std::size_t>(index) < count) valid.push_back(index);
  }
  std::sort(valid.begin(), valid.end());
  valid.erase(std::unique(valid.begin(), valid.end()), valid.end());
  return valid;
}

void MakerProject::Remove(const std::vector<int>& indices) {
  const std::vector<int> valid = Valid(indices, photos_.size());
  for (auto index = valid.rbegin(); index != valid.rend(); ++index) photos_.erase(photos_.begin() + *index);
}

void MakerProject::RemoveId(int id) {
  if (const int index = IndexOf(id); index >= 0) Remove({index});
}

std::vector<int> MakerProject::MoveUp(const std::vector<int>& indices) {
  std::vector<int> valid = Valid(indices, photos_.size());
  if (valid.empty() || valid.front() == 0) return valid;
  for (int& index : valid) {
    std::swap(photos_[index - 1], photos_[index]);
    --index;
  }
  return valid;
}

std::vector<int> MakerProject::MoveDown(const std::vector<int>& indices) {
  std::vector<int> valid = Valid(indices, photos_.size());
  if (valid.empty() || valid.back() + 1 == static_cast<int>(photos_.size())) return valid;
  for (auto index = valid.rbegin(); index != valid.rend(); ++index) {
    std::swap(photos_[*index], photos_[*index + 1]);
    ++*index;
  }
  return valid;
}

std::vector<int> MakerProject::MoveTo(const std::vector<int>& indices, int target) {
  const std::vector<int> valid = Valid(indices, photos_.size());
  if (valid.empty()) return valid;
  target = std::clamp(target, 0, static_cast<int>(photos_.size()));
  std::vector<ProjectPhoto> moving;
  int before = 0;  // moving photos that stood before the target
  for (int index : valid) {
    moving.push_back(photos_[index]);
    if (index < target) ++before;
  }
  Remove(valid);
  const int at = target - before;
  photos_.insert(photos_.begin() + at, moving.begin(), moving.end());
  std::vector<int> moved;
  for (std::size_t k = 0; k < moving.size(); ++k) moved.push_back(at + static_cast<int>(k));
  return moved;
}

void MakerProject::SetStyle(const std::vector<int>& indices, const std::string& style) {
  for (int index : Valid(indices, photos_.size())) photos_[index].Record.TransitionStyle = style;
}

void MakerProject::SetStep(const std::vector<int>& indices, int step) {
  for (int index : Valid(indices, photos_.size())) photos_[index].Record.StepSize = std::clamp(step, 1, 100);
}

void MakerProject::SetHold(const std::vector<int>& indices, int hold) {
  for (int index : Valid(indices, photos_.size())) photos_[index].Record.HoldSeconds = std::clamp(hold, 0, 2147483);
}

void MakerProject::ApplyToAll(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= photos_.size()) return;
  const maker::PictureRecord record = photos_[index].Record;
  for (ProjectPhoto& photo : photos_) photo.Record = record;
}

std::vector<std::vector<std::string>> MakerProject::SettingOptions() const {
  namespace dat = show_files::saver_dat;
  std::vector<std::vector<std::string>> options;
  auto add = [&options](std::string option, std::string value) { options.push_back({std::move(option), std::move(value)}); };
  if (!settings_.Title.empty()) add("--title", settings_.Title);
  add("--background", HexColor(settings_.BackgroundColor));
  if (!settings_.LinkCaption.empty()) add("--link-caption", settings_.LinkCaption);
  if (!settings_.LinkTarget.empty()) add("--link-target", settings_.LinkTarget);
  add("--link-colors", HexColor(settings_.LinkTextColor) + "," + HexColor(settings_.LinkPanelColor));
  if (!settings_.StretchPictures) options.push_back({"--no-stretch"});
  if (!settings_.FineStretch) options.push_back({"--no-fine-stretch"});
  if (settings_.ChangeResolution) {
    add("--resolution", std::to_string(settings_.ResolutionWidth) + "x" + std::to_string(settings_.ResolutionHeight));
  }
  add("--monitors", ChoiceWord(dat::Monitors, settings_.Monitors));
  add("--order", ChoiceWord(dat::Order, settings_.Order));
  if (pictures_.fit) {
    add("--fit", std::to_string(pictures_.fit->width) + "x" + std::to_string(pictures_.fit->height));
  } else {
    options.push_back({"--no-fit"});
  }
  add("--quality", std::to_string(pictures_.quality));
  return options;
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
  for (const ProjectPhoto& photo : photos_) {
    text += photo.Path + " | " + photo.Record.TransitionStyle + " | " + std::to_string(photo.Record.StepSize) + " | " +
            std::to_string(photo.Record.HoldSeconds) + "\r\n";
  }
  return text;
}

MakerProject MakerProject::FromListText(const std::string& text, const std::string& fileName,
                                        const std::string& folder) {
  MakerProject project;
  // The settings: the options on the "#=" lines, read by the command line's own parser.
  std::vector<std::string> arguments = {"build", "photo.jpg", "--title", "Title"};
  bool titleGiven = false;
  for (const std::vector<std::string>& option : maker::ListOptions(text, fileName)) {
    arguments.insert(arguments.end(), option.begin(), option.end());
    titleGiven = titleGiven || option.front() == "--title";
  }
  maker::BuildOptions options;
  try {
    options = maker::ParseMakerCommandLine(arguments, ".").build;
  } catch (const maker::UsageError& error) {
    throw maker::EMakerError(fileName + ": " + error.what());
  }
  project.settings_ = options.settings;
  if (!titleGiven) project.settings_.Title.clear();
  project.pictures_ = options.pictures;

  // The photos, in the order of their lines.
  for (const maker::PictureListLine& line : maker::ParsePictureList(text, fileName)) {
    fs::path path = maker::PathFromText(line.picture);
    if (path.is_relative()) path = maker::PathFromText(folder) / path;
    ProjectPhoto photo{project.nextId_++, maker::TextFromPath(path.lexically_normal()), project.defaults_};
    if (line.style) photo.Record.TransitionStyle = *line.style;
    if (line.step) photo.Record.StepSize = *line.step;
    if (line.hold) photo.Record.HoldSeconds = *line.hold;
    project.photos_.push_back(std::move(photo));
  }
  return project;
}

maker::BuildOptions MakerProject::BuildOptionsFor(const std::string& output, const std::string& listPath,
                                                  const BarePrograms& programs) const {
  std::vector<std::string> arguments = {"build"};
  for (const ProjectPhoto& photo : photos_) arguments.push_back(photo.Path);
  for (const std::vector<std::string>& option : SettingOptions()) {
    arguments.insert(arguments.end(), option.begin(), option.end());
  }
  for (const std::string& option : {std::string("--list"), listPath, std::string("--out"), output}) {
    arguments.push_back(option);
  }
  if (!programs.setup.empty()) arguments.insert(arguments.end(), {"--setup-program", programs.setup});
  if (!programs.screensaver.empty()) arguments.insert(arguments.end(), {"--screensaver-program", programs.screensaver});
  try {
    maker::BuildOptions options = maker::ParseMakerCommandLine(arguments, programs.folder).build;
    options.programCarrier = programs.carrier;
    return options;
  } catch (const maker::UsageError& error) {
    throw maker::EMakerError(error.what());
  }
}

std::vector<std::string> StyleChoices() {
  std::vector<std::string> choices = {std::string(maker::kRandomStyle)};
  for (int style = 0; style < transition::StyleCount; ++style) {
    const std::string_view name = transition::StyleName(style);
    if (*transition::StyleByName(name) == style) choices.emplace_back(name);
  }
  return choices;
}

}  // namespace maker_window
