// The screensaver's entry point on Windows.

#include <windows.h>

#include <memory>

#include "platform/win32/wave_out_device.h"
#include "platform/win32/win32_backend.h"
#include "screensaver/program.h"

namespace {

// The screensaver plays its music through the system's wave output.
class SaverBackend : public platform::win32::Win32Backend {
 public:
  std::unique_ptr<platform::AudioDevice> CreateAudioDevice() override {
    return std::make_unique<platform::win32::WaveOutDevice>();
  }
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  SaverBackend backend;
  return screensaver::RunScreensaver(backend);
}
