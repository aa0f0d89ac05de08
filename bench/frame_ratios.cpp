// Every style's frame, and the view's whole pipeline of one frame, as multiples of one copy of a
// whole frame of the same size, timed by our own loop (timing_loop.h). The same program builds
// natively and as a Windows program, so that scripts/bench-wine.sh can run the Windows build
// under Wine beside the native one on the same pictures and sizes and print both ratios side by
// side. The view runs on the headless backend in both: the frame model, the composition and the
// scaling are the program's own code; only the last copy to a window is the system's.
//
//   DrawFrame/<style>/<size>   one frame at progress 50 (frame_cases.h), against one copy
//   Pipeline/<style>/<client>  the view's frame at progress 49 then 50, drawn and painted
//                              (view_scene.h), against two copies of the client's size
//   TwoPictures/<size>         a yardstick, no style: every row's halves copied from the two
//                              pictures, against one copy (frame_cases.h); it has no target
//
// Options: --filter=TEXT[,TEXT...] runs only the cases whose name holds one of the texts, for
// example --filter=DrawFrame/118/,Pipeline/; --min-time=SECONDS is the least time spent on each
// case and its baseline (0.3).

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bench/frame_cases.h"
#include "graphics/instruction_set.h"
#include "bench/timing_loop.h"
#include "transition/show_style.h"
#include "bench/view_scene.h"

namespace {

struct Options {
  std::vector<std::string> Filter;  // none: every case
  bench::TimingOptions Timing;

  bool Selects(const std::string& name) const {
    if (Filter.empty()) return true;
    for (const std::string& text : Filter) {
      if (name.find(text) != std::string::npos) return true;
    }
    return false;
  }
};

struct Case {
  std::string Name;
  double Target;  // a ratio for frames, milliseconds for the pipeline
  std::function<void()> Baseline;
  std::function<void()> Work;
  // Frames per call of the work, to report one frame's time.
  int FramesPerCall;
};

std::vector<Case> AllCases() {
  std::vector<Case> cases;
  for (const bench::FrameSize size : bench::TableSizes) {
    for (int style = 0; style < transition::StyleCount; ++style) {
      if (size.Width == bench::UltraHd.Width && !bench::MeasuredAtUltraHd(style)) continue;
      cases.push_back({bench::FrameName(style, size), bench::TargetFor(style).Ratio,
                       [size] { bench::CopyWholeFrame(bench::BitmapsFor(size)); },
                       [size, style, frame = transition::FrameInputs{}]() mutable {
                         if (!frame.Screen) frame = bench::FrameInputsFor(bench::BitmapsFor(size), style);
                         bench::DrawFrameAtProgress(frame);
                       },
                       1});
    }
  }
  for (const bench::FrameSize size : bench::TableSizes) {
    cases.push_back({"TwoPictures/" + size.Label(), 0.0, [size] { bench::CopyWholeFrame(bench::BitmapsFor(size)); },
                     [size] { bench::CopyRowHalvesFromBothPictures(bench::BitmapsFor(size)); }, 1});
  }
  for (const bench::ClientSize& size : bench::ClientSizes) {
    for (int style = 0; style < transition::StyleCount; ++style) {
      // Progress 49 then 50: the second frame goes forwards, the next pair's first backwards
      // over the whole picture, as in view_pipeline_bench.
      cases.push_back({bench::PipelineName(style, size), size.TargetMilliseconds,
                       [size] {
                         bench::Scene& scene = bench::SceneFor(size);
                         scene.CopyWholeFrame();
                         scene.CopyWholeFrame();
                       },
                       [size, style, started = false]() mutable {
                         bench::Scene& scene = bench::SceneFor(size);
                         if (!started) scene.StartManual(style);
                         started = true;
                         scene.View->SetProgress(49);
                         scene.View->SetProgress(50);
                         bench::ClobberMemory();
                       },
                       2});
    }
  }
  return cases;
}

// The program's build, so that a reader of two runs' tables knows what each measured.
void PrintBuild() {
#if defined(_WIN32)
  const char* system = "Windows";
#else
  const char* system = "Linux";
#endif
#if defined(__x86_64__)
  const char* width = "64-bit";
#elif defined(__i386__)
  const char* width = "32-bit";
#else
  const char* width = "?";
#endif
  std::printf("# program: %s %s, g++ %s, %s build\n", width, system, __VERSION__, BENCH_BUILD_TYPE);
  const graphics::InstructionSet active = graphics::ActiveInstructionSet();
  std::printf("# vector kernels: %s (detected: %s)\n", graphics::InstructionSetName(active),
              graphics::InstructionSetName(graphics::DetectedInstructionSet()));
  std::printf("# frame_us, copy_us: fastest of alternating blocks (wall clock); ratio: frame over copy;\n");
  std::printf("# spread: median block over fastest (over 1.5: a disturbed run)\n");
}

Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument.starts_with("--filter=")) {
      std::string_view texts = argument.substr(9);
      while (!texts.empty()) {
        const std::size_t comma = std::min(texts.find(','), texts.size());
        if (comma > 0) options.Filter.emplace_back(texts.substr(0, comma));
        texts.remove_prefix(std::min(comma + 1, texts.size()));
      }
    } else if (argument.starts_with("--min-time=")) {
      options.Timing.MinSeconds = std::atof(std::string(argument.substr(11)).c_str());
    } else {
      throw std::runtime_error("Unknown option " + std::string(argument) +
                               " (known: --filter=TEXT[,TEXT...], --min-time=SECONDS)");
    }
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const Options options = ParseOptions(argc, argv);
    PrintBuild();
    std::printf("%-28s %8s %12s %12s %8s %7s\n", "case", "target", "frame_us", "copy_us", "ratio", "spread");
    for (Case& item : AllCases()) {
      if (!options.Selects(item.Name)) continue;
      const bench::Timing timing = bench::TimeAgainstBaseline(item.Baseline, item.Work, options.Timing);
      std::printf("%-28s %8.1f %12.1f %12.1f %8.2f %7.2f\n", item.Name.c_str(), item.Target,
                  timing.CaseSeconds / item.FramesPerCall * 1e6, timing.BaselineSeconds / item.FramesPerCall * 1e6,
                  timing.Ratio(), timing.Spread);
      std::fflush(stdout);
    }
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "frame_ratios: %s\n", error.what());
    return 2;
  }
}
