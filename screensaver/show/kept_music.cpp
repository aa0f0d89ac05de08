/*
 * Turns a music place into three numbers in one line of text and back, and stores that text in the
 * registry. WriteKeptMusic formats through KeptMusicText; ReadKeptMusic parses through
 * MusicPlaceOf, which takes the numbers one by one and then checks them against the songs there
 * are now. A key that does not open, a registry exception or a refused text ends in a default
 * MusicPlace.
 */
#include "screensaver/show/kept_music.h"

#include <charconv>

#include "common/errors.h"
#include "platform/registry.h"
#include "platform/system_values.h"

namespace screensaver {
namespace {

// The whole number at the start of text, and the text after it and one space.
template <class Number>
bool TakeNumber(std::string_view& text, Number& number) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end == text.data()) return false;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  // A space after the last number is swallowed here too, so "12 3 44100 " still parses; the
  // comparison in MusicPlaceOf refuses it.
  if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return true;
}

}  // namespace

std::string KeptMusicText(std::size_t songCount, MusicPlace place) {
  return std::to_string(songCount) + " " + std::to_string(place.Song) + " " + std::to_string(place.Frame);
}

std::optional<MusicPlace> MusicPlaceOf(const std::string& text, std::size_t songCount) {
  std::string_view rest = text;
  std::size_t count = 0;
  MusicPlace place;
  if (!TakeNumber(rest, count) || !TakeNumber(rest, place.Song) || !TakeNumber(rest, place.Frame) || !rest.empty()) {
    return std::nullopt;
  }
  // Song indexes start at 0, so with 12 songs 11 is the last one accepted, and with no songs
  // nothing is.
  if (count != songCount || place.Song >= songCount || place.Frame < 0) return std::nullopt;
  // Only the text this program writes: no stray spaces, signs or leading zeros.
  if (KeptMusicText(count, place) != text) return std::nullopt;
  return place;
}

MusicPlace ReadKeptMusic(platform::OperatingSystem& system, const std::string& title, std::size_t songCount) {
  platform::TRegistry registry(system);
  registry.SetRootKey(platform::registry::kCurrentUser);
  registry.SetAccess(platform::registry::kRead);
  if (!registry.OpenKey(kKeptMusicKey, false)) return {};
  try {
    return MusicPlaceOf(registry.ReadString(title), songCount).value_or(MusicPlace{});
  } catch (const saver::ERegistryException&) {
    return {};
  }
}

void WriteKeptMusic(platform::OperatingSystem& system, const std::string& title, std::size_t songCount,
                    MusicPlace place) {
  platform::TRegistry registry(system);
  registry.SetRootKey(platform::registry::kCurrentUser);
  registry.SetAccess(platform::registry::kAllAccess);
  if (!registry.OpenKey(kKeptMusicKey, true)) return;
  try {
    registry.WriteString(title, KeptMusicText(songCount, place));
  } catch (const saver::ERegistryException&) {
  }
}

}  // namespace screensaver
