#pragma once
// The system's wave output (waveOut, in every Windows since 95) as an audio device: the default
// output, its buffers signalled through an event the waiting thread sleeps on.

#include <cstdint>
#include <list>
#include <span>
#include <vector>

#include <windows.h>

#include <mmsystem.h>

#include "platform/audio_device.h"

namespace platform::win32 {

class WaveOutDevice : public AudioDevice {
 public:
  WaveOutDevice();
  ~WaveOutDevice() override;
  WaveOutDevice(const WaveOutDevice&) = delete;
  WaveOutDevice& operator=(const WaveOutDevice&) = delete;

  bool Open(const AudioFormat& format) override;
  bool Queue(std::span<const std::int16_t> samples) override;
  int PendingBuffers() override;
  void WaitForBuffer(int milliseconds) override;
  std::int64_t PlayedFrames() override;
  void Discard() override;
  void Close() override;

 private:
  // One queued buffer: its header and its samples, which the system reads until it is done.
  struct Buffer {
    WAVEHDR Header{};
    std::vector<std::int16_t> Samples;
  };
  // Gives back to the system's care every buffer it has finished with.
  void ReleaseDone();

  HANDLE FEvent = nullptr;
  HWAVEOUT FOutput = nullptr;
  AudioFormat FFormat;
  std::list<Buffer> FBuffers;  // a list: a header the system holds never moves
  bool FFailed = false;
  // The position as the system last told it, and what its runs over 32 bits have added.
  std::uint32_t FLastPosition = 0;
  std::int64_t FPositionWraps = 0;
};

}  // namespace platform::win32
