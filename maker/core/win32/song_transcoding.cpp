// The Windows maker has no decoders of other song forms: it carries Ogg Vorbis songs, and says
// how to get one for any other file.

#include "maker/core/song_transcoding.h"

#include "maker/core/maker_error.h"
#include "maker/core/ogg_songs.h"

namespace maker {
namespace {

void RefuseOtherForms(const std::string& path) {
  if (IsOggSongName(path)) return;
  throw EMakerError("the song " + path +
                    " is not an Ogg Vorbis file: this Windows maker carries Ogg Vorbis songs only. Convert it to "
                    "Ogg Vorbis first, or build with the Linux saver-maker, which also reads MP3, FLAC and WAV");
}

}  // namespace

std::vector<std::uint8_t> TranscodedSong(const std::string& path, std::vector<std::uint8_t> bytes) {
  RefuseOtherForms(path);
  return CheckedOggSong(path, std::move(bytes));
}

double SongSeconds(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  RefuseOtherForms(path);
  return OggSongSeconds(path, bytes);
}

}  // namespace maker
