// The whole pipeline of one frame in the view control: the frame drawn from a 1024 x 768
// picture, then the paint that composes the client area with the frame scaled (smooth filter,
// aspect kept) and copies it to the window, on the headless backend. Compared with copying
// one whole 32-bit frame of the client's size, measured in the same blocks. Then the pacing of
// a threaded transition in real time, and the processor time the control uses while idle.

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_pictures.h"
#include "graphics/bitmap.h"
#include "platform/application.h"
#include "platform/form.h"
#include "platform/headless/desktop.h"
#include "transition/show_style.h"
#include "transition/style_table.h"
#include "transition/view/transition_view.h"
#include "bench/view_scene.h"

namespace {

using graphics::PixelFormat;
using transition::Family;
using transition::TTransitionView;

using bench::ClientSize;
using bench::PipelineName;
using bench::Scene;
using bench::SceneFor;

constexpr ClientSize FullHd = bench::ClientFullHd;
constexpr ClientSize UltraHd = bench::ClientUltraHd;

// What each benchmark measured in its last (timed) run, by name; read by the summary.
std::map<std::string, std::map<std::string, double>>& Measured() {
  static std::map<std::string, std::map<std::string, double>> measured;
  return measured;
}

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double ProcessSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Each frame is preceded by one baseline copy, timed the same way. Frames alternate between
// progress 49 and 50, so that every other frame goes backwards and repaints the whole picture.
void OneFrame(benchmark::State& state, int style, ClientSize size) {
  Scene& scene = SceneFor(size);
  TTransitionView& view = *scene.View;
  scene.StartManual(style);
  double copySeconds = 0;
  double frameSeconds = 0;
  int progress = 49;
  for (auto _ : state) {
    const double start = ThreadSeconds();
    scene.CopyWholeFrame();
    const double copied = ThreadSeconds();
    view.SetProgress(progress);
    benchmark::ClobberMemory();
    const double drawn = ThreadSeconds();
    progress = progress == 49 ? 50 : 49;
    copySeconds += copied - start;
    frameSeconds += drawn - copied;
    state.SetIterationTime(drawn - copied);
  }
  view.Stop();
  const double frames = static_cast<double>(state.iterations());
  state.counters["frame_ms"] = frameSeconds / frames * 1e3;
  state.counters["copy_ms"] = copySeconds / frames * 1e3;
  state.counters["ratio"] = copySeconds > 0 ? frameSeconds / copySeconds : 0;
  Measured()[PipelineName(style, size)] = {{"frame_ms", state.counters["frame_ms"]},
                                           {"copy_ms", state.counters["copy_ms"]}};
}

// A forward threaded transition in real time, of a picture small enough that drawing costs
// nothing: its wall time is the pacing, and the process's processor time over it is what
// stepping and sleeping cost.
void PacedTransition(benchmark::State& state) {
  platform::headless::HeadlessDesktop desktop;
  platform::TApplication application{desktop};
  platform::TForm* form = nullptr;
  application.CreateForm(form);
  form->SetBounds(0, 0, 64, 48);
  auto* view = form->AddControl<TTransitionView>();
  view->Picture().SetGraphic(bench::MakeTestPicture(64, 48, 1, PixelFormat::Device32));
  form->Show();
  double processSeconds = 0;
  double wallSeconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const double processStart = ProcessSeconds();
    view->Execute();
    // The GUI thread waits for hand-offs as a message loop does.
    while (view->Busy()) {
      desktop.ProcessMessages();
      desktop.WaitMessage(50);
    }
    processSeconds += ProcessSeconds() - processStart;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    wallSeconds += wall;
    state.SetIterationTime(wall);
    view->Picture().SetGraphic(
        bench::MakeTestPicture(64, 48, static_cast<int>(state.iterations()) % 2, PixelFormat::Device32));
  }
  state.counters["process_cpu_ms"] = processSeconds / static_cast<double>(state.iterations()) * 1e3;
  state.counters["wall_s"] = wallSeconds / static_cast<double>(state.iterations());
  Measured()["Pacing"] = {{"process_cpu_ms", state.counters["process_cpu_ms"]}, {"wall_s", state.counters["wall_s"]}};
}

// Ten seconds with a shown view and nothing to do, the GUI thread waiting for messages.
void IdleHold(benchmark::State& state) {
  Scene& scene = SceneFor(FullHd);
  scene.View->Stop();
  double processSeconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const double processStart = ProcessSeconds();
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
      scene.Desktop.ProcessMessages();
      scene.Desktop.WaitMessage(100);
    }
    processSeconds += ProcessSeconds() - processStart;
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["process_cpu_ms"] = processSeconds / static_cast<double>(state.iterations()) * 1e3;
  Measured()["Idle"] = {{"process_cpu_ms", state.counters["process_cpu_ms"]}};
}

const char* FamilyName(Family family) {
  switch (family) {
    case Family::Swap: return "swap";
    case Family::Rectangle: return "rectangle";
    case Family::Bars: return "bars";
    case Family::ShapedRegion: return "shaped region";
    case Family::Pixel: return "pixel";
    case Family::RandomPattern: return "random pattern";
  }
  return "?";
}

void RegisterAll() {
  for (const ClientSize& size : bench::ClientSizes) {
    for (int style = 0; style < transition::StyleCount; ++style) {
      benchmark::RegisterBenchmark(PipelineName(style, size).c_str(), OneFrame, style, size)
          ->UseManualTime()
          ->MinTime(size.Width > 2000 ? 0.3 : 0.15)
          ->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::RegisterBenchmark("Pacing/Step4Delay40", PacedTransition)
      ->UseManualTime()
      ->Iterations(5)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Idle/TenSeconds", IdleHold)
      ->UseManualTime()
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
}

// Per family and client size: the slowest and the mean frame, against the target and against
// the one-frame copy.
void PrintSummary() {
  auto result = [](const std::string& name, const std::string& key) {
    const auto found = Measured().find(name);
    return found == Measured().end() ? 0.0 : found->second[key];
  };
  std::printf("\nFull pipeline of one frame (DrawFrame + Paint, 1024x768 picture, Stretch + StretchFine)\n");
  std::printf("%-10s %-15s %6s %9s %9s %9s %11s %7s\n", "client", "family", "styles", "mean ms", "max ms", "copy ms",
              "max / copy", "target");
  for (const ClientSize& size : bench::ClientSizes) {
    std::map<Family, std::vector<int>> families;
    for (int style = 0; style < transition::StyleCount; ++style)
      families[transition::StyleTable[style].family].push_back(style);
    for (const auto& [family, styles] : families) {
      double sum = 0;
      double slowest = 0;
      double copy = 0;
      int slowestStyle = 0;
      for (const int style : styles) {
        const std::string name = PipelineName(style, size);
        const double ms = result(name, "frame_ms");
        sum += ms;
        copy += result(name, "copy_ms");
        if (ms > slowest) {
          slowest = ms;
          slowestStyle = style;
        }
      }
      const double mean = sum / static_cast<double>(styles.size());
      copy /= static_cast<double>(styles.size());
      std::printf("%-10s %-15s %6zu %9.2f %9.2f %9.3f %11.1f %7s  (slowest: %d)\n", size.Label().c_str(),
                  FamilyName(family), styles.size(), mean, slowest, copy, copy > 0 ? slowest / copy : 0.0,
                  slowest <= size.TargetMilliseconds ? "met" : "MISSED", slowestStyle);
    }
  }
  std::printf("\nThreaded transition, Step 4, Delay 40: %.3f s (target 1.00 to 1.10 s), process CPU %.1f ms\n",
              result("Pacing", "wall_s"), result("Pacing", "process_cpu_ms"));
  std::printf("Idle hold of 10 s: process CPU %.1f ms\n", result("Idle", "process_cpu_ms"));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RegisterAll();
  benchmark::RunSpecifiedBenchmarks();
  PrintSummary();
  benchmark::Shutdown();
  return 0;
}
