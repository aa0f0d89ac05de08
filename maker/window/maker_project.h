#pragma once
// What the maker's window works on: the photos in show order, each with its transition, step
// and hold, and the screensaver's settings. The defaults are the command-line maker's, and a
// build hands the maker library the same request its command line fills, so both make the same
// output.

#include <string>
#include <vector>

#include "maker/core/carried_pictures.h"
#include "maker/core/build_request.h"
#include "maker/core/option_table.h"
#include "maker/core/saver_settings.h"

namespace maker_window {

// Where a build finds the bare programs it packs, as the command-line maker does: the files
// named; else the ones the file carrier (the maker's own, as the system names it) carries;
// else those in folder.
struct BarePrograms {
  std::string Setup;
  std::string Screensaver;
  std::string Carrier;
  std::string Folder;
};

struct ProjectPhoto {
  int Id = 0;  // stays with the photo while it moves in the list
  std::string Path;
  maker::PictureRecord Record;
};

// A song the show plays, in the order of the songs.
struct ProjectSong {
  std::string Path;
  double Seconds = -1;  // its length; below 0 when it could not be read
  friend bool operator==(const ProjectSong&, const ProjectSong&) = default;
};

// Photos named that were not taken, and why.
struct AddOutcome {
  std::vector<int> AddedIds;
  std::vector<std::string> Problems;
};

class MakerProject {
 public:
  MakerProject();

  const std::vector<ProjectPhoto>& Photos() const { return FPhotos; }
  // -1 when no photo has that id (it was removed meanwhile).
  int IndexOf(int id) const;

  maker::ShowSettings& Settings() { return FSettings; }
  const maker::ShowSettings& Settings() const { return FSettings; }
  maker::PictureOptions& Pictures() { return FPictures; }
  const maker::PictureOptions& Pictures() const { return FPictures; }
  // What a new photo starts with.
  const maker::PictureRecord& Defaults() const { return FDefaults; }

  // Files and folders, as the command line takes them: a folder's pictures in natural name
  // order. A path that is no picture, is missing, or is in the list already is a problem, and
  // the rest are added after the photos there.
  AddOutcome Add(const std::vector<std::string>& paths);
  // Indices outside the list are ignored.
  void Remove(const std::vector<int>& indices);
  void RemoveId(int id);
  // Moves the photos one place up (towards the start) or down, as a block that stops at the
  // end of the list; answers their indices afterwards.
  std::vector<int> MoveUp(const std::vector<int>& indices);
  std::vector<int> MoveDown(const std::vector<int>& indices);
  // Moves the photos, in their order, before the photo at target (the number of photos: to
  // the end), as a drag within the list does; answers their indices afterwards.
  std::vector<int> MoveTo(const std::vector<int>& indices, int target);

  // The stored spelling of a style (maker::ChooseStyle); a step or hold outside its range
  // (maker::kStepRange, maker::kHoldSecondsRange) is taken as the nearest end.
  void SetStyle(const std::vector<int>& indices, const std::string& style);
  void SetStep(const std::vector<int>& indices, int step);
  void SetHold(const std::vector<int>& indices, int hold);
  // The caption the show writes for the photos (UTF-8, one line: line breaks become spaces,
  // the ends are trimmed); empty: the photo's own description, where it has one.
  void SetCaption(const std::vector<int>& indices, const std::string& caption);
  // Every photo takes the transition, step and hold of the photo at index (not its caption,
  // which is its own).
  void ApplyToAll(int index);
  // The photos as they were at an earlier moment (an undo); ids stay unique.
  void RestorePhotos(std::vector<ProjectPhoto> photos) { FPhotos = std::move(photos); }

  // The songs, played in turn and looping; the show is silent without any.
  const std::vector<ProjectSong>& Songs() const { return FSongs; }
  // Raises maker::EMakerError naming the file and why it cannot be played (then nothing is
  // added); a song in the list already is added again (it plays twice a round).
  void AddSong(const std::string& path);
  // An index outside the songs is ignored.
  void RemoveSong(int index);
  void RestoreSongs(std::vector<ProjectSong> songs) { FSongs = std::move(songs); }

  // A choice option of the maker's option table, read and set through its own row: the word
  // its Saved gives for these settings, and its Apply with a word of its choices.
  std::string ChoiceWord(const maker::MakerOption& option) const;
  void ApplyChoice(const maker::MakerOption& option, const std::string& word);

  // The list file: the photos in the command-line maker's --list format (PICTURE | STYLE |
  // STEP | HOLD, by full path, in show order, a typed caption on a "#:" line under its photo),
  // the settings and the songs as its options on "#=" lines: a file the command line builds
  // alone.
  std::string ListText() const;
  // A list file read back. Relative photo and song paths are taken from folder; a song's length
  // is read, and one that cannot be read keeps its place (the build names it). Raises
  // maker::EMakerError naming the file and line of the first fault.
  static MakerProject FromListText(const std::string& text, const std::string& fileName, const std::string& folder);

  // The build of these photos, each with its own settings, into output. Raises
  // maker::EMakerError with the command line's reason when the settings cannot be built (a
  // link caption without a target, say).
  maker::BuildRequest BuildRequestFor(const std::string& output, const BarePrograms& programs) const;
  // The options of the settings, as the command line takes them and a saved list carries them:
  // each option with its value, if it takes one. Texts left empty are left out.
  std::vector<std::vector<std::string>> SettingOptions() const;

 private:
  static std::vector<int> Valid(const std::vector<int>& indices, std::size_t count);
  // The settings as a build request without photos.
  maker::BuildRequest SettingsRequest() const;

  std::vector<ProjectPhoto> FPhotos;
  std::vector<ProjectSong> FSongs;
  maker::ShowSettings FSettings;
  maker::PictureOptions FPictures;
  maker::PictureRecord FDefaults;
  int FNextId = 1;
};

// The styles a photo can take, as the list of the window shows them: "Random", then every
// name of the style table once, in table order (a later style of the same name is the first).
std::vector<std::string> StyleChoices();

}  // namespace maker_window
