#pragma once
// The sound output a program plays through, one buffer after another: the seam between a
// player and the system's wave output (win32/wave_out_device.h) or a test's scripted device
// (headless/scripted_audio_device.h). The samples are 16-bit signed and interleaved.
//
// A device is used from one thread at a time. Every call reports failure rather than raising:
// sound is never worth ending a program for.

#include <cstdint>
#include <span>

namespace platform {

struct AudioFormat {
  int SampleRate = 44100;
  int Channels = 2;
  friend bool operator==(const AudioFormat&, const AudioFormat&) = default;
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // Opens the output for samples of format; false when there is none or it refuses.
  virtual bool Open(const AudioFormat& format) = 0;
  // Queues a copy of samples (whole frames) to play after those queued before; false when the
  // device has failed.
  virtual bool Queue(std::span<const std::int16_t> samples) = 0;
  // The number of queued buffers that have not finished playing.
  virtual int PendingBuffers() = 0;
  // Waits until a queued buffer finishes, or milliseconds pass.
  virtual void WaitForBuffer(int milliseconds) = 0;
  // The frames played since Open or the last Discard; -1 when the device cannot tell.
  virtual std::int64_t PlayedFrames() = 0;
  // Stops at once and drops every buffer not played yet; the device stays open.
  virtual void Discard() = 0;
  // Stops and closes; the device may be opened again. Does nothing when it is not open.
  virtual void Close() = 0;
};

}  // namespace platform
