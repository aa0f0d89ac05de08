#pragma once
// The command line of saver-maker, taken apart and checked before anything is read or written.

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "maker/core/carried_pictures.h"
#include "maker/core/saver_settings.h"

namespace maker {

// A command line that cannot be carried out; what() says why.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class MakerCommand { Help, Build, List, Styles };

struct BuildOptions {
  std::vector<std::string> photos;  // files and folders, as given
  std::string output;               // empty: made from the title
  std::string listPath;             // per-picture settings; empty when none
  std::string aboutPath;
  std::string previewPath;
  ShowSettings settings;
  PictureRecord defaults;  // style already in the stored spelling
  PictureOptions pictures;
  bool screensaverOnly = false;
  // The bare programs the output is made from: the ones named; else the ones programCarrier
  // (the maker's own file, as the system names it) carries; else those in programFolder.
  std::string setupProgram;
  std::string screensaverProgram;
  std::string programCarrier;
  std::string programFolder;
};

struct MakerCommandLine {
  MakerCommand command = MakerCommand::Help;
  BuildOptions build;
  std::string listedFile;  // list
};

// defaultProgramFolder: where the bare Setup.exe and Saver.scr are looked for when neither
// named nor carried by the maker; empty for none.
MakerCommandLine ParseMakerCommandLine(const std::vector<std::string>& arguments,
                                       const std::string& defaultProgramFolder);

// The --list file of a build command line that names one and no photos, whose photos the list
// then gives; empty for any other command line. Raises UsageError as ParseMakerCommandLine does
// for a malformed option.
std::string ListGivingThePhotos(const std::vector<std::string>& arguments);

// A colour as a number, "#RRGGBB" or a few names; the settings' 0x00BBGGRR value.
int ParseColor(const std::string& text, const std::string& option);

std::string MakerUsage(const std::string& defaultProgramFolder);

}  // namespace maker
