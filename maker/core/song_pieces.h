#pragma once
// A song on its way to the carried form: read in pieces of interleaved float samples from
// whichever library decodes its form, mixed down to the channels the show plays, and handed to
// the Ogg Vorbis encoder of this build. The loop between the two is the same for every build.

#include <cstddef>
#include <string>

namespace maker {

// The encoder's quality, 0 (smallest) to 1 (best): about 160 kbit/s for a stereo song, which
// nobody tells from the original through a computer's speakers.
constexpr double kVorbisQuality = 0.5;

// A decoded song, read from its start to its end.
class SongSource {
 public:
  virtual ~SongSource() = default;
  virtual int Channels() const = 0;
  virtual int Rate() const = 0;
  // Up to `frames` frames (Channels() samples each, -1 to 1) into samples; 0 at the end.
  // Raises EMakerError naming the file and the reason.
  virtual std::size_t Read(float* samples, std::size_t frames) = 0;
};

// An encoder of the carried form, given CarriedChannels(source's channels) samples a frame.
class SongSink {
 public:
  virtual ~SongSink() = default;
  virtual void Write(const float* samples, std::size_t frames) = 0;
};

// The channels a song of `channels` is carried with: the show plays two at most.
int CarriedChannels(int channels);

// Reads source to its end into sink, songs of more than two channels mixed down to stereo.
// Returns the frames carried; raises EMakerError ("holds no sound") where there were none.
std::size_t CarrySong(const std::string& path, SongSource& source, SongSink& sink);

// Raises "the song PATH cannot be read: REASON".
[[noreturn]] void FailSong(const std::string& path, const std::string& reason);

}  // namespace maker
