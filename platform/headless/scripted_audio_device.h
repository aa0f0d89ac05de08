#pragma once
// An audio device for tests: it plays in (scaled) real time into a log the test keeps, and
// fails where the test's script says.

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio_device.h"

namespace platform::headless {

// What a test asks of the device and reads back from it; shared with the device, which may
// outlive neither.
struct AudioScript {
  using Clock = std::chrono::steady_clock;

  // The script.
  bool RefuseOpen = false;      // Open fails: no device, or one that refuses
  int FailAfterBuffers = -1;    // Queue fails from this many buffers on (-1: never)
  double Speed = 1.0;           // how many times faster than real time the device plays

  // The log.
  struct Queued {
    Clock::time_point At;
    std::vector<std::int16_t> Samples;
  };
  struct Event {
    enum Kind { Opened, Discarded, Closed } What;
    Clock::time_point At;
  };
  std::vector<AudioFormat> Opens;
  std::vector<Queued> Buffers;
  std::vector<Event> Events;
  int MostPending = 0;  // the most buffers that were ever queued and not played

  // Every sample queued, in order.
  std::vector<std::int16_t> AllSamples() const;
  // The time of the first event of kind; nullptr when there is none.
  const Event* First(Event::Kind kind) const;

  mutable std::mutex Lock;
};

class ScriptedAudioDevice : public AudioDevice {
 public:
  explicit ScriptedAudioDevice(std::shared_ptr<AudioScript> script) : FScript(std::move(script)) {}

  bool Open(const AudioFormat& format) override;
  bool Queue(std::span<const std::int16_t> samples) override;
  int PendingBuffers() override;
  void WaitForBuffer(int milliseconds) override;
  std::int64_t PlayedFrames() override;
  void Discard() override;
  void Close() override;

 private:
  // The frames the device holds, each buffer's end counted from the time playing began.
  std::int64_t FramesByNow(AudioScript::Clock::time_point now) const;

  std::shared_ptr<AudioScript> FScript;
  bool FOpen = false;
  AudioFormat FFormat;
  // The frames queued since the position was last reset, each buffer's end among them.
  std::vector<std::int64_t> FEnds;
  AudioScript::Clock::time_point FStarted;  // when the first buffer began to play
};

}  // namespace platform::headless
