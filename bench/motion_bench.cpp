// A held picture in motion: one frame sampled into the view's bitmap at 1920 x 1080 and
// 3840 x 2160, in each instruction set, as a multiple of copying one frame of the same size in
// the same run (target: at most 3 times), and the whole frame as the view paints it on the
// headless backend (fill, sample, copy to the window), as a share of one core at 60 frames a
// second (target: at most 15 % at 1920 x 1080; two monitors, 3840 x 2160 + 1920 x 1080, cost
// the sum of the two).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "bench/bench_pictures.h"
#include "bench/ratio_report.h"
#include "bench/view_scene.h"
#include "graphics/instruction_set.h"
#include "transition/view/framed_sampler.h"
#include "transition/view/motion_framing.h"

namespace {

using graphics::Bitmap;
using transition::Framing;
using transition::PixelSize;

// A 16:9 photo of 24 megapixels, filling the view: the largest working copy (1.2 times the view).
constexpr PixelSize kPhoto{6528, 3672};

// A gentle zoom-in to the lower right, framed at a time between whole pixels.
transition::MotionPlan Plan() {
  transition::MotionPlan plan;
  plan.ZoomFrom = 1;
  plan.ZoomTo = 1.2;
  plan.FromX = plan.FromY = 0;
  plan.ToX = plan.ToY = 1;
  plan.Seconds = 10;
  return plan;
}

const Bitmap& WorkingCopy(const bench::ClientSize& size) {
  static std::map<int, Bitmap> copies;
  Bitmap& copy = copies[size.Width];
  if (copy.Empty()) {
    const Bitmap photo = bench::MakeTestPicture(static_cast<int>(kPhoto.Width) / 2, static_cast<int>(kPhoto.Height) / 2,
                                                1, graphics::PixelFormat::Device32);
    copy = transition::MotionSource(photo, size.Width, size.Height, transition::kGentleMotion.MaxZoom);
  }
  return copy;
}

std::string Name(const char* what, const bench::ClientSize& size, const char* set = nullptr) {
  return std::string(what) + "/" + size.Label() + (set ? std::string("/") + set : "");
}

void CopyFrame(benchmark::State& state, const bench::ClientSize& size) {
  const Bitmap source(size.Width, size.Height);
  Bitmap target(size.Width, size.Height);
  for (auto _ : state) {
    std::memcpy(target.Row(0), source.Row(0), source.Stride() * static_cast<std::size_t>(size.Height));
    benchmark::ClobberMemory();
  }
}

void MotionFrame(benchmark::State& state, const bench::ClientSize& size, graphics::InstructionSet set) {
  if (!graphics::Supports(set)) {
    state.SkipWithError("not supported here");
    return;
  }
  const graphics::ForcedInstructionSet forced(set);
  const Bitmap& source = WorkingCopy(size);
  Bitmap target(size.Width, size.Height);
  const transition::MotionPlan plan = Plan();
  double seconds = 3.3;
  for (auto _ : state) {
    const Framing framing = transition::FramingAt(plan, {kPhoto.Width / 2, kPhoto.Height / 2}, seconds);
    transition::DrawFramed(target, {0, 0, size.Width, size.Height}, source, framing, {kPhoto.Width / 2, kPhoto.Height / 2});
    seconds += 1.0 / 60;
    if (seconds > plan.Seconds) seconds = 0;
    benchmark::ClobberMemory();
  }
}

// The view's paint of a held frame: the buffer filled, the moving picture sampled into it, the
// buffer copied to the window.
void ViewHeldFrame(benchmark::State& state, const bench::ClientSize& size) {
  bench::Scene& scene = bench::SceneFor(size);
  scene.View->Stop();
  const Bitmap& source = WorkingCopy(size);
  const transition::MotionPlan plan = Plan();
  double seconds = 3.3;
  scene.View->OnDrawHeld = [&](Bitmap& buffer, const graphics::Rect& shown) {
    transition::DrawFramed(buffer, shown, source,
                           transition::FramingAt(plan, {kPhoto.Width / 2, kPhoto.Height / 2}, seconds),
                           {kPhoto.Width / 2, kPhoto.Height / 2});
    return true;
  };
  // The picture comes in at once ("Swap", stepped in the loop), and then holds.
  scene.View->SetManual(false);
  scene.View->SetThreaded(false);
  scene.View->Picture().SetGraphic(Bitmap(size.Width, size.Height));
  scene.View->SetStyle(0);
  scene.View->Execute();
  if (scene.View->Busy()) {
    state.SkipWithError("the picture did not come in");
    return;
  }
  for (auto _ : state) {
    scene.View->Invalidate();
    scene.View->Update();
    seconds += 1.0 / 60;
    if (seconds > plan.Seconds) seconds = 0;
  }
  scene.View->OnDrawHeld = nullptr;
}

bench::RememberingReporter& Reporter() {
  static bench::RememberingReporter reporter;
  return reporter;
}

void RegisterAll() {
  for (const bench::ClientSize& size : bench::ClientSizes) {
    benchmark::RegisterBenchmark(Name("CopyFrame", size).c_str(), CopyFrame, size)->Unit(benchmark::kMillisecond);
    for (const graphics::InstructionSet set : graphics::AllInstructionSets) {
      benchmark::RegisterBenchmark(Name("MotionFrame", size, graphics::InstructionSetName(set)).c_str(), MotionFrame,
                                   size, set)
          ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark(Name("ViewHeldFrame", size).c_str(), ViewHeldFrame, size)
        ->Unit(benchmark::kMillisecond);
  }
}

void PrintSummary() {
  const bench::RememberingReporter& reporter = Reporter();
  std::printf("\nOne motion frame sampled into the view's bitmap, against one frame copied (target: at most 3x)\n");
  std::printf("%-10s %-6s %9s %9s %7s %7s\n", "size", "set", "frame ms", "copy ms", "ratio", "target");
  for (const bench::ClientSize& size : bench::ClientSizes) {
    const double copy = reporter.Seconds(Name("CopyFrame", size));
    for (const graphics::InstructionSet set : graphics::AllInstructionSets) {
      const double frame = reporter.Seconds(Name("MotionFrame", size, graphics::InstructionSetName(set)));
      if (frame <= 0 || copy <= 0) continue;
      std::printf("%-10s %-6s %9.3f %9.3f %7.2f %7s\n", size.Label().c_str(), graphics::InstructionSetName(set),
                  frame * 1e3, copy * 1e3, frame / copy, frame / copy <= 3 ? "met" : "MISSED");
    }
  }
  std::printf("\nThe view's whole held frame (fill, sample, copy to the window) at 60 frames a second\n");
  double both = 0;
  for (const bench::ClientSize& size : bench::ClientSizes) {
    const double frame = reporter.Seconds(Name("ViewHeldFrame", size));
    both += frame;
    std::printf("%-10s %9.3f ms a frame, %5.1f %% of one core%s\n", size.Label().c_str(), frame * 1e3,
                frame * 60 * 100, size.Width == 1920 ? (frame * 60 <= 0.15 ? " (target 15 %: met)" : " (target 15 %: MISSED)") : "");
  }
  std::printf("two monitors 3840x2160 + 1920x1080: %5.1f %% of one core (one clock: the sum of the two)\n", both * 60 * 100);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RegisterAll();
  benchmark::RunSpecifiedBenchmarks(&Reporter());
  PrintSummary();
  benchmark::Shutdown();
  return 0;
}
