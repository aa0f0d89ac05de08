#pragma once
// The full-screen show's music, as its settings ask: the carried songs (in file-list order)
// at the set volume, going on where the previous start left off where the picture order
// does too. Silent where the settings say so, where nothing is carried, where the program has
// no sound output.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/string_list.h"
#include "screensaver/show/music_player.h"

namespace screensaver {

// The volume line: a missing line, or one that is no number, reads as 100; a number outside 0
// to 100 as the nearer end.
int MusicVolume(const platform::TStringList& settings);

// The carried songs among the listed files, in their order.
std::vector<std::string> CarriedSongs(const platform::TStringList& fileList);

class ShowMusic {
 public:
  // Starts the music of the show whose settings and file list these are; nothing plays where
  // the settings or the program have none.
  ShowMusic(platform::Backend& backend, const platform::TStringList& settings, const platform::TStringList& fileList);
  // Fades out, closes the device within the player's limits and keeps the place.
  void Stop();
  bool Playing() const { return FPlayer != nullptr; }

 private:
  platform::OperatingSystem& FSystem;
  std::string FTitle;
  bool FKeepPlace = false;
  std::size_t FSongCount = 0;
  std::unique_ptr<MusicPlayer> FPlayer;
};

}  // namespace screensaver
