/*
 * Decodes songs into short buffers on a worker thread, queues them to the device and, once a stop
 * is asked, fades the sound out and notes the place reached. Play loops over the songs: OpenFor
 * readies the device, WaitForRoom paces the loop, and Queue records each buffer as a Piece.
 * FadeOutAndClose reads those pieces again, because the device's queue has been discarded by then.
 * Start and Stop run on the owner's side; the worker shares with it the stop flag, the stop time
 * and, under a lock, FPlace.
 */
#include "screensaver/show/music_player.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <system_error>
#include <utility>

namespace screensaver {

using namespace music_timing;
using Clock = std::chrono::steady_clock;

double VolumeGain(int percent) {
  // The clamp holds the gain within 0 and 1, so scaled samples still fit 16 bits; 40 % gives 0.4 *
  // 0.4 = 0.16.
  const double fraction = std::clamp(percent, 0, 100) / 100.0;
  return fraction * fraction;
}

namespace {

std::int16_t Scaled(std::int16_t sample, double gain) {
  return static_cast<std::int16_t>(std::lround(sample * gain));
}

}  // namespace

MusicPlayer::MusicPlayer(std::unique_ptr<platform::AudioDevice> device, std::vector<std::string> songPaths,
                         int volumePercent, MusicPlace start)
    : FDevice(std::move(device)), FSongs(std::move(songPaths), start), FGain(VolumeGain(volumePercent)),
      FPlace(FSongs.Place()) {}

MusicPlayer::~MusicPlayer() { Stop(); }

void MusicPlayer::Start() {
  if (FWorker.joinable() || FStopped || !FDevice) return;
  try {
    FWorker = std::thread([this] { Run(); });
  } catch (const std::system_error&) {
    // A system that cannot start another thread gets a silent show.
  }
}

void MusicPlayer::Stop() {
  if (FStopped) return;
  FStopped = true;
  // Written before the flag is released, so a worker that sees the flag also sees this time.
  FStopAt = Clock::now();
  FStopAsked.store(true, std::memory_order_release);
  if (FWorker.joinable()) FWorker.join();
}

MusicPlace MusicPlayer::Place() const {
  const std::lock_guard<std::mutex> hold(FPlaceLock);
  return FPlace;
}

void MusicPlayer::Run() {
  try {
    Play();
    FadeOutAndClose();
  } catch (const std::exception&) {
    // Sound is never worth the show: whatever went wrong, the music ends in silence.
    FDevice->Close();
  }
}

double MusicPlayer::FadeInGain(double seconds) const {
  // Half a second in, the gain is a quarter of FGain; from 2000 ms on it is FGain itself.
  return FGain * std::min(1.0, seconds * 1000.0 / kFadeInMilliseconds);
}

bool MusicPlayer::Play() {
  // Songs that open but hold no sound would loop without end: a whole round of them stops it.
  std::size_t silentSongs = 0;
  while (!FStopAsked.load(std::memory_order_acquire)) {
    if (!FSongs.OpenSong()) return false;
    if (!OpenFor(FSongs.SampleRate())) return false;
    bool sounded = false;
    for (;;) {
      if (!WaitForRoom()) return true;
      Piece piece;
      // Taken before Decode moves the sequence on, so it names the piece's first frame.
      piece.Place = FSongs.Place();
      // At 44100 Hz this is 11025 frames, so 22050 samples for two channels; a shorter decode cuts
      // it down below.
      piece.Samples.resize(static_cast<std::size_t>(FRate) * kBufferMilliseconds / 1000 * 2);
      const std::size_t frames = FSongs.Decode(piece.Samples);
      if (frames == 0) break;
      piece.Samples.resize(frames * 2);
      for (std::size_t frame = 0; frame < frames; ++frame) {
        // Seconds count from the start of the music and not of the song, so the fade-in does not
        // begin again with the next song.
        const double gain = FadeInGain(FQueuedSeconds + static_cast<double>(frame) / FRate);
        piece.Samples[2 * frame] = Scaled(piece.Samples[2 * frame], gain);
        piece.Samples[2 * frame + 1] = Scaled(piece.Samples[2 * frame + 1], gain);
      }
      FQueuedSeconds += static_cast<double>(frames) / FRate;
      if (!Queue(std::move(piece))) return false;
      sounded = true;
    }
    silentSongs = sounded ? 0 : silentSongs + 1;
    if (silentSongs >= FSongs.Count()) return false;
    FSongs.NextSong();
  }
  return true;
}

bool MusicPlayer::OpenFor(int rate) {
  if (FOpen && rate == FRate) return true;
  // A song of another rate follows what the device plays now, not over it.
  while (FOpen && FDevice->PendingBuffers() > 0) {
    // True although the device was not reopened: WaitForRoom sees the same stop next, and the
    // pieces still queued stay for the fade-out.
    if (FStopAsked.load(std::memory_order_acquire)) return true;
    FDevice->WaitForBuffer(kPollMilliseconds);
  }
  FDevice->Close();
  FPieces.clear();
  FQueuedFrames = 0;
  FOpen = FDevice->Open({rate, 2});
  FRate = rate;
  return FOpen;
}

bool MusicPlayer::WaitForRoom() {
  while (!FStopAsked.load(std::memory_order_acquire)) {
    if (FDevice->PendingBuffers() < kBuffersAhead) return true;
    FDevice->WaitForBuffer(kPollMilliseconds);
  }
  return false;
}

bool MusicPlayer::Queue(Piece piece) {
  if (!FDevice->Queue(piece.Samples)) return false;
  piece.DeviceFrame = FQueuedFrames;
  FQueuedFrames += piece.Frames();
  FPieces.push_back(std::move(piece));
  ForgetPlayed(FDevice->PlayedFrames());
  return true;
}

// A negative playedFrames lies before the end of any piece, so then the size limit alone trims the
// list.
void MusicPlayer::ForgetPlayed(std::int64_t playedFrames) {
  // Never more than the device can hold unplayed, even where it cannot tell its place.
  while (FPieces.size() > static_cast<std::size_t>(kBuffersAhead) + 1 ||
         (FPieces.size() > 1 && FPieces.front().DeviceFrame + FPieces.front().Frames() <= playedFrames)) {
    FPieces.pop_front();
  }
}

void MusicPlayer::FadeOutAndClose() {
  if (!FOpen) {
    FDevice->Close();
    return;
  }
  const std::int64_t played = FDevice->PlayedFrames();
  FDevice->Discard();
  // What would have played next, taken down to silence.
  std::vector<std::int16_t> fade;
  MusicPlace reached = FSongs.Place();
  // A negative count gives no position in the pieces: there is no fade, and the place stays at the
  // next frame to decode.
  if (played >= 0) {
    const std::int64_t fadeFrames = static_cast<std::int64_t>(FRate) * kFadeOutMilliseconds / 1000;
    bool placed = false;
    for (const Piece& piece : FPieces) {
      const std::int64_t end = piece.DeviceFrame + piece.Frames();
      if (end <= played) continue;
      // For a piece starting at device frame 22050 with 25000 played, the first 2950 frames are
      // skipped.
      const std::int64_t from = std::max<std::int64_t>(0, played - piece.DeviceFrame);
      if (!placed) {
        reached = {piece.Place.Song, piece.Place.Frame + from};
        placed = true;
      }
      for (std::int64_t frame = from; frame < piece.Frames() && static_cast<std::int64_t>(fade.size() / 2) < fadeFrames;
           ++frame) {
        const double gain = 1.0 - static_cast<double>(fade.size() / 2) / static_cast<double>(fadeFrames);
        fade.push_back(Scaled(piece.Samples[2 * frame], gain));
        fade.push_back(Scaled(piece.Samples[2 * frame + 1], gain));
      }
      if (static_cast<std::int64_t>(fade.size() / 2) >= fadeFrames) break;
    }
    // The fade ends where the music was heard last; the next start goes on from there.
    if (placed) reached.Frame += static_cast<std::int64_t>(fade.size() / 2);
  }
  {
    const std::lock_guard<std::mutex> hold(FPlaceLock);
    FPlace = reached;
  }
  // Counted from the call of Stop and not from here, so time already spent shortens the wait.
  const auto closeBy = FStopAt + std::chrono::milliseconds(kCloseWithinMilliseconds);
  if (!fade.empty() && FDevice->Queue(fade)) {
    while (FDevice->PendingBuffers() > 0 && Clock::now() < closeBy) FDevice->WaitForBuffer(kPollMilliseconds);
  }
  FDevice->Close();
  FOpen = false;
}

}  // namespace screensaver
