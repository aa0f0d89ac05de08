#pragma once
// The show's music: the carried songs played one after another, looping, on a worker thread of
// its own, a few buffers ahead, so that the show's frames never wait for sound. The music fades
// in over the first seconds; Stop fades it out quickly, closes the device and only then
// returns, so that no sound outlives the show's window. No device, a device that fails, songs
// that cannot be played: the music ends silently and the show never hears of it.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio_device.h"
#include "screensaver/show/song_sequence.h"

namespace screensaver {

// How the music is paced, as the player plays it.
namespace music_timing {
inline constexpr int kBufferMilliseconds = 250;  // one queued buffer
inline constexpr int kBuffersAhead = 3;          // queued and not played yet, at most
inline constexpr int kFadeInMilliseconds = 2000;
// From Stop to silence, and from Stop to the device closed.
inline constexpr int kFadeOutMilliseconds = 100;
inline constexpr int kCloseWithinMilliseconds = 180;
// How often the worker looks for a finished buffer or a stop when the device cannot signal.
inline constexpr int kPollMilliseconds = 10;
}  // namespace music_timing

// The gain of a volume setting in percent (0 to 100, others clamped): the square of the
// fraction, as loudness is heard, so that 50 % sounds about half as loud.
double VolumeGain(int percent);

class MusicPlayer {
 public:
  // Plays songPaths (in playing order) through device from start, at volumePercent. Nothing
  // plays until Start.
  MusicPlayer(std::unique_ptr<platform::AudioDevice> device, std::vector<std::string> songPaths, int volumePercent,
              MusicPlace start);
  // Stops as Stop does.
  ~MusicPlayer();
  MusicPlayer(const MusicPlayer&) = delete;
  MusicPlayer& operator=(const MusicPlayer&) = delete;

  // Starts the worker, which opens the device and the first song; returns at once.
  void Start();
  // Fades out and closes the device; returns once the worker has ended. Later calls do nothing.
  void Stop();
  // After Stop: where the music was when it went silent, for the next start to go on from.
  // Before, or when the music never played: where it began.
  MusicPlace Place() const;

 private:
  // A buffer queued and perhaps not played yet: where in the device's stream and in the music
  // it starts, and its samples as queued.
  struct Piece {
    std::int64_t DeviceFrame = 0;
    MusicPlace Place;
    std::vector<std::int16_t> Samples;
    std::int64_t Frames() const { return static_cast<std::int64_t>(Samples.size() / 2); }
  };

  void Run();
  // Plays until a stop is asked or the music cannot go on; false for the latter.
  bool Play();
  // Opens the device for rate, after what it plays now has played out.
  bool OpenFor(int rate);
  // Waits for room for another buffer; false once a stop is asked.
  bool WaitForRoom();
  bool Queue(Piece piece);
  // Takes the sound that is playing now down to silence within the fade-out, from the place
  // it has reached, and closes the device.
  void FadeOutAndClose();
  // Forgets the pieces played by now.
  void ForgetPlayed(std::int64_t playedFrames);
  double FadeInGain(double seconds) const;

  std::unique_ptr<platform::AudioDevice> FDevice;
  SongSequence FSongs;
  double FGain;
  std::thread FWorker;
  std::atomic<bool> FStopAsked{false};
  std::chrono::steady_clock::time_point FStopAt;
  bool FStopped = false;

  // The worker's, until it ends.
  int FRate = 0;
  bool FOpen = false;
  std::int64_t FQueuedFrames = 0;   // since the device was opened
  double FQueuedSeconds = 0;        // of music queued since the start, for the fade-in
  std::deque<Piece> FPieces;
  mutable std::mutex FPlaceLock;
  MusicPlace FPlace;
};

}  // namespace screensaver
