#pragma once
// What a build of a screensaver is asked to make: filled by the command line's parser from its
// options, or directly by the window from what the user set.

#include <cstdint>
#include <string>
#include <vector>

#include "maker/core/carried_pictures.h"
#include "maker/core/saver_settings.h"

namespace maker {

struct BuildRequest {
  std::vector<std::string> Photos;  // files and folders, as given
  std::string Output;               // empty: made from the title
  std::string ListPath;             // per-picture settings; empty when none
  // The settings of each photo, in the order of Photos, for a request that names its photos
  // one file each; empty: the defaults, with the list's lines over them.
  std::vector<PictureRecord> PhotoRecords;
  // The songs the show plays one after another (MP3, Ogg Vorbis, FLAC or WAV files), in
  // playing order; Settings.Music says whether it plays them.
  std::vector<std::string> Songs;
  std::string AboutPath;
  std::string PreviewPath;
  ShowSettings Settings;
  PictureRecord Defaults;  // style already in the stored spelling
  PictureOptions Pictures;
  bool ScreensaverOnly = false;
  // The bare programs the output is made from: the ones named; else the ones ProgramCarrier
  // (the maker's own file, as the system names it) carries; else those in ProgramFolder.
  std::string SetupProgram;
  std::string ScreensaverProgram;
  std::string ProgramCarrier;
  std::string ProgramFolder;
};

// A colour of the settings (0x00BBGGRR) as the pictures' pixels take it.
inline graphics::Color ColorOfSetting(int stored) {
  return {static_cast<std::uint8_t>(stored & 0xFF), static_cast<std::uint8_t>((stored >> 8) & 0xFF),
          static_cast<std::uint8_t>((stored >> 16) & 0xFF)};
}

}  // namespace maker
