#include "platform/win32/wave_out_device.h"

namespace platform::win32 {

WaveOutDevice::WaveOutDevice() : FEvent(CreateEventA(nullptr, FALSE, FALSE, nullptr)) {}

WaveOutDevice::~WaveOutDevice() {
  Close();
  if (FEvent) CloseHandle(FEvent);
}

bool WaveOutDevice::Open(const AudioFormat& format) {
  Close();
  if (!FEvent || waveOutGetNumDevs() == 0) return false;
  WAVEFORMATEX wave{};
  wave.wFormatTag = WAVE_FORMAT_PCM;
  wave.nChannels = static_cast<WORD>(format.Channels);
  wave.nSamplesPerSec = static_cast<DWORD>(format.SampleRate);
  wave.wBitsPerSample = 16;
  wave.nBlockAlign = static_cast<WORD>(format.Channels * 2);
  wave.nAvgBytesPerSec = wave.nSamplesPerSec * wave.nBlockAlign;
  if (waveOutOpen(&FOutput, WAVE_MAPPER, &wave, reinterpret_cast<DWORD_PTR>(FEvent), 0, CALLBACK_EVENT) !=
      MMSYSERR_NOERROR) {
    FOutput = nullptr;
    return false;
  }
  FFormat = format;
  FFailed = false;
  FLastPosition = 0;
  FPositionWraps = 0;
  return true;
}

bool WaveOutDevice::Queue(std::span<const std::int16_t> samples) {
  if (!FOutput || FFailed) return false;
  ReleaseDone();
  Buffer& buffer = FBuffers.emplace_back();
  buffer.Samples.assign(samples.begin(), samples.end());
  buffer.Header.lpData = reinterpret_cast<LPSTR>(buffer.Samples.data());
  buffer.Header.dwBufferLength = static_cast<DWORD>(buffer.Samples.size() * sizeof(std::int16_t));
  if (waveOutPrepareHeader(FOutput, &buffer.Header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR) {
    FBuffers.pop_back();
    FFailed = true;
    return false;
  }
  if (waveOutWrite(FOutput, &buffer.Header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR) {
    waveOutUnprepareHeader(FOutput, &buffer.Header, sizeof(WAVEHDR));
    FBuffers.pop_back();
    FFailed = true;
    return false;
  }
  return true;
}

void WaveOutDevice::ReleaseDone() {
  for (auto buffer = FBuffers.begin(); buffer != FBuffers.end();) {
    if ((buffer->Header.dwFlags & WHDR_DONE) == 0) {
      ++buffer;
      continue;
    }
    waveOutUnprepareHeader(FOutput, &buffer->Header, sizeof(WAVEHDR));
    buffer = FBuffers.erase(buffer);
  }
}

int WaveOutDevice::PendingBuffers() {
  if (!FOutput) return 0;
  ReleaseDone();
  return static_cast<int>(FBuffers.size());
}

void WaveOutDevice::WaitForBuffer(int milliseconds) {
  if (FEvent) WaitForSingleObject(FEvent, static_cast<DWORD>(milliseconds));
}

std::int64_t WaveOutDevice::PlayedFrames() {
  if (!FOutput) return -1;
  MMTIME time{};
  time.wType = TIME_SAMPLES;
  if (waveOutGetPosition(FOutput, &time, sizeof time) != MMSYSERR_NOERROR) return -1;
  std::uint32_t frames = 0;
  if (time.wType == TIME_SAMPLES) frames = time.u.sample;
  else if (time.wType == TIME_BYTES) frames = time.u.cb / static_cast<std::uint32_t>(FFormat.Channels * 2);
  else return -1;
  // The system counts in 32 bits, which run over after a day of sound at 44.1 kHz.
  if (frames < FLastPosition) FPositionWraps += std::int64_t{1} << 32;
  FLastPosition = frames;
  return FPositionWraps + frames;
}

void WaveOutDevice::Discard() {
  if (!FOutput) return;
  // Marks every buffer done and gives it back; the position starts again from 0.
  waveOutReset(FOutput);
  ReleaseDone();
  FLastPosition = 0;
  FPositionWraps = 0;
}

void WaveOutDevice::Close() {
  if (!FOutput) return;
  waveOutReset(FOutput);
  for (Buffer& buffer : FBuffers) waveOutUnprepareHeader(FOutput, &buffer.Header, sizeof(WAVEHDR));
  FBuffers.clear();
  waveOutClose(FOutput);
  FOutput = nullptr;
}

}  // namespace platform::win32
