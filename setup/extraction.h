#pragma once
// Unpacking the screensaver that the setup program carries: the first entry of the
// container appended to the program's own file goes into the system directory.

#include <string>

#include "platform/operating_system.h"

namespace setup {

// The name without its extension: everything from the last "." on goes, unless a "\" or
// ":" stands after that dot. "Garden.scr" gives "Garden", "a.b.scr" gives "a.b".
std::string WithoutExtension(const std::string& name);

class CarriedScreensaver {
 public:
  explicit CarriedScreensaver(platform::OperatingSystem& system) : FSystem(system) {}

  // Writes the first entry into the system directory under its stored name, replacing a
  // file of that name. A program without a container extracts nothing and says nothing.
  // File errors are raised as saver::EInOutError, and a system that names no system
  // directory as saver::EOSError before anything is read or written.
  void ExtractCarriedScreensaver();

  // The system directory, ending in "\"; set by the first step of the extraction.
  std::string SystemDir;
  // The entry's name without its extension; empty until the entry's header was read.
  std::string BaseName;

  // Whether this run wrote the file whole. Otherwise there is no file of ours to install
  // or delete: BaseName is empty, or it names a file this run did not finish writing.
  bool Extracted() const { return FExtracted; }
  // Where this program finds the file.
  std::string ExtractedPath() const { return SystemDir + BaseName + ".scr"; }
  // Where every program finds the file, the path the installer records. Under 64-bit Windows'
  // 32-bit layer the file written to the system directory went into the 32-bit system folder,
  // and 64-bit programs looking in the system directory would not find it: the path names the
  // folder the file is really in.
  std::string InstalledPath() const;

 private:
  platform::OperatingSystem& FSystem;
  bool FExtracted = false;
};

}  // namespace setup
