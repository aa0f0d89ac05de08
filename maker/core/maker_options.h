#pragma once
// The command line of saver-maker, taken apart and checked before anything is read or written.

#include <stdexcept>
#include <string>
#include <vector>

#include "maker/core/build_request.h"

namespace maker {

// A command line that cannot be carried out; what() says why.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class MakerCommand { Help, Build, List, Styles };

struct MakerCommandLine {
  MakerCommand Command = MakerCommand::Help;
  BuildRequest Build;
  std::string ListedFile;  // list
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
