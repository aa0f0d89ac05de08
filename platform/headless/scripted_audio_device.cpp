/*
 * Simulates playback by arithmetic: the position is worked out from the steady clock whenever it
 * is needed, so no thread runs and no buffer leaves the list as it plays. Queue succeeds only
 * after Open; it logs the samples in the shared script and notes the frame where the buffer ends,
 * and the pending count compares those ends with the position. The script's mutex guards the log
 * and the device's own fields alike.
 */
#include "platform/headless/scripted_audio_device.h"

#include <algorithm>
#include <thread>

namespace platform::headless {

std::vector<std::int16_t> AudioScript::AllSamples() const {
  const std::lock_guard<std::mutex> hold(Lock);
  std::vector<std::int16_t> all;
  for (const Queued& buffer : Buffers) all.insert(all.end(), buffer.Samples.begin(), buffer.Samples.end());
  return all;
}

const AudioScript::Event* AudioScript::First(Event::Kind kind) const {
  const std::lock_guard<std::mutex> hold(Lock);
  for (const Event& event : Events) {
    if (event.What == kind) return &event;
  }
  return nullptr;
}

bool ScriptedAudioDevice::Open(const AudioFormat& format) {
  // Close takes the same non-recursive mutex, so it must finish before the lock below. A refused
  // reopen therefore leaves the device closed.
  Close();
  const std::lock_guard<std::mutex> hold(FScript->Lock);
  if (FScript->RefuseOpen) return false;
  FScript->Opens.push_back(format);
  FScript->Events.push_back({AudioScript::Event::Opened, AudioScript::Clock::now()});
  FOpen = true;
  FFormat = format;
  FEnds.clear();
  return true;
}

// The caller holds the lock. At 1000 frames a second and Speed 2, 0.25 s gives 500 frames, cut to
// 400 if only 400 are queued.
std::int64_t ScriptedAudioDevice::FramesByNow(AudioScript::Clock::time_point now) const {
  if (FEnds.empty()) return 0;
  const double seconds = std::chrono::duration<double>(now - FStarted).count();
  const auto played = static_cast<std::int64_t>(seconds * FFormat.SampleRate * FScript->Speed);
  return std::min(played, FEnds.back());
}

bool ScriptedAudioDevice::Queue(std::span<const std::int16_t> samples) {
  const auto now = AudioScript::Clock::now();
  const std::lock_guard<std::mutex> hold(FScript->Lock);
  if (!FOpen) return false;
  // Counts the whole log, which Discard and Close leave alone: with 3, the fourth buffer is
  // refused even after a reopen.
  if (FScript->FailAfterBuffers >= 0 && static_cast<int>(FScript->Buffers.size()) >= FScript->FailAfterBuffers) {
    return false;
  }
  const std::int64_t frames = static_cast<std::int64_t>(samples.size()) / FFormat.Channels;
  // A device that ran dry starts again from what is queued now.
  if (FEnds.empty() || FramesByNow(now) >= FEnds.back()) {
    // Backdates the start so idle time is not counted as played: with 1000 frames done at rate
    // 1000 and Speed 2, it lies 0.5 s before now.
    const std::int64_t before = FEnds.empty() ? 0 : FEnds.back();
    FStarted = now - std::chrono::duration_cast<AudioScript::Clock::duration>(
                         std::chrono::duration<double>(before / (FFormat.SampleRate * FScript->Speed)));
  }
  // Ends are running totals: buffers of 400 and 600 frames give 400 and 1000.
  FEnds.push_back((FEnds.empty() ? 0 : FEnds.back()) + frames);
  FScript->Buffers.push_back({now, std::vector<std::int16_t>(samples.begin(), samples.end())});
  const std::int64_t played = FramesByNow(now);
  const auto pending = std::count_if(FEnds.begin(), FEnds.end(), [played](std::int64_t end) { return end > played; });
  FScript->MostPending = std::max(FScript->MostPending, static_cast<int>(pending));
  return true;
}

int ScriptedAudioDevice::PendingBuffers() {
  const std::lock_guard<std::mutex> hold(FScript->Lock);
  if (!FOpen) return 0;
  const std::int64_t played = FramesByNow(AudioScript::Clock::now());
  return static_cast<int>(std::count_if(FEnds.begin(), FEnds.end(), [played](std::int64_t end) { return end > played; }));
}

void ScriptedAudioDevice::WaitForBuffer(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(std::min(milliseconds, 5)));
}

std::int64_t ScriptedAudioDevice::PlayedFrames() {
  const std::lock_guard<std::mutex> hold(FScript->Lock);
  // -1 means closed; an open device with nothing queued answers 0.
  return FOpen ? FramesByNow(AudioScript::Clock::now()) : -1;
}

void ScriptedAudioDevice::Discard() {
  const std::lock_guard<std::mutex> hold(FScript->Lock);
  if (!FOpen) return;
  // The position falls back to 0, and the next Queue restarts the clock.
  FEnds.clear();
  FScript->Events.push_back({AudioScript::Event::Discarded, AudioScript::Clock::now()});
}

void ScriptedAudioDevice::Close() {
  const std::lock_guard<std::mutex> hold(FScript->Lock);
  if (!FOpen) return;
  FOpen = false;
  FEnds.clear();
  FScript->Events.push_back({AudioScript::Event::Closed, AudioScript::Clock::now()});
}

}  // namespace platform::headless
