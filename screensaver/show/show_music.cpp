/*
 * Turns the settings and file list into a running player and, on Stop, stores the place it
 * reached. Each early return in the constructor leaves the player null, which Stop and Playing
 * take as silence. Title and song count accompany the place both when it is read and when it is
 * written.
 */
#include "screensaver/show/show_music.h"

#include <algorithm>
#include <charconv>

#include "screensaver/show/kept_music.h"
#include "screensaver/show/settings.h"
#include "show_files/carried_songs.h"

namespace screensaver {

int MusicVolume(const platform::TStringList& settings) {
  constexpr int kWhenMissing = show_files::NumberOf(show_files::saver_dat::Volume.WhenMissing);
  if (settings.Count() < saver_dat::Volume.Line) return kWhenMissing;
  const std::string& line = settings.Strings(saver_dat::Volume.Line - 1);
  long long value = 0;
  const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
  // Overflow leaves value untouched, so the sign picks the end: a minus and thirty nines gives 0.
  // An empty line is invalid_argument instead, so front() has a character here.
  if (error == std::errc::result_out_of_range) return line.front() == '-' ? 0 : 100;
  // Trailing characters void the number: "80%" gives kWhenMissing, not 80.
  if (error != std::errc() || end != line.data() + line.size()) return kWhenMissing;
  return static_cast<int>(std::clamp<long long>(value, 0, 100));
}

std::vector<std::string> CarriedSongs(const platform::TStringList& fileList) {
  std::vector<std::string> songs;
  for (int i = 0; i < fileList.Count(); ++i) {
    if (show_files::IsCarriedSong(fileList.Strings(i))) songs.push_back(fileList.Strings(i));
  }
  return songs;
}

ShowMusic::ShowMusic(platform::Backend& backend, const platform::TStringList& settings,
                     const platform::TStringList& fileList)
    : FSystem(backend.System()) {
  if (static_cast<MusicChoice>(Read(settings, saver_dat::Music)) != MusicChoice::Play) return;
  std::vector<std::string> songs = CarriedSongs(fileList);
  if (songs.empty()) return;
  std::unique_ptr<platform::AudioDevice> device = backend.CreateAudioDevice();
  if (!device) return;
  FTitle = settings.Count() >= saver_dat::Title.Line ? Read(settings, saver_dat::Title) : "";
  FKeepPlace = static_cast<OrderChoice>(Read(settings, saver_dat::Order)) != OrderChoice::First;
  // Counted before songs is moved into the player.
  FSongCount = songs.size();
  const MusicPlace start = FKeepPlace ? ReadKeptMusic(FSystem, FTitle, FSongCount) : MusicPlace{};
  FPlayer = std::make_unique<MusicPlayer>(std::move(device), std::move(songs), MusicVolume(settings), start);
  FPlayer->Start();
}

void ShowMusic::Stop() {
  if (!FPlayer) return;
  FPlayer->Stop();
  // The place is read before reset() destroys the player; a second Stop finds null and returns.
  if (FKeepPlace) WriteKeptMusic(FSystem, FTitle, FSongCount, FPlayer->Place());
  FPlayer.reset();
}

}  // namespace screensaver
