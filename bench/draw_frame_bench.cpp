// The cost of one frame of every style, as a multiple of copying one whole frame, both measured
// in the same run. The table printed at the end holds each style against its target ratio.

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>

#include "bench/frame_cases.h"
#include "bench/ratio_report.h"
#include "transition/effect.h"
#include "transition/frame.h"
#include "transition/show_style.h"
#include "transition/style_table.h"

namespace {

using bench::FrameBitmaps;
using bench::FrameName;
using bench::FrameSize;
using bench::FullHd;
using bench::Progress;
using bench::RatioTarget;
using bench::TableSizes;
using bench::UltraHd;
using bench::Vga;

std::string CopyName(FrameSize size, const char* when) { return "FullFrameCopy/" + size.Label() + "/" + when; }

std::string RegionName(int style, FrameSize size) { return bench::StyleSizeName("BuildRegion", style, size); }

// The styles whose effect builds a clip region; measuring the builder alone tells how a frame's
// time divides between building the region and drawing through it.
bool BuildsRegion(int style) {
  const transition::Family family = transition::StyleTable[style].family;
  return family == transition::Family::Bars || family == transition::Family::ShapedRegion ||
         family == transition::Family::RandomPattern;
}

void FullFrameCopy(benchmark::State& state, FrameSize size) {
  FrameBitmaps& bitmaps = bench::BitmapsFor(size);
  for (auto _ : state) bench::CopyWholeFrame(bitmaps);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bitmaps.OldImage.Stride() * size.Height));
}

// CPU time of this thread: other work on a shared machine does not count against us.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Frames in one timed block: reading the thread clock is a system call of about a microsecond
// here, so small frames are timed a few at a time.
int FramesPerBlock(FrameSize size) { return std::max(1, 2'000'000 / (size.Width * size.Height)); }

// Every block of frames is preceded by as many baseline copies, timed the same way, so that
// the ratio compares the two under the same load, even when the machine's load drifts.
// Reported time: one block of frames; counters: per frame and per copy, and their ratio.
void DrawOneFrame(benchmark::State& state, int style, FrameSize size) {
  FrameBitmaps& bitmaps = bench::BitmapsFor(size);
  transition::FrameInputs frame = bench::FrameInputsFor(bitmaps, style);
  const int block = FramesPerBlock(size);
  double copySeconds = 0;
  double frameSeconds = 0;
  for (auto _ : state) {
    const double start = ThreadSeconds();
    for (int i = 0; i < block; ++i) bench::CopyWholeFrame(bitmaps);
    const double copied = ThreadSeconds();
    for (int i = 0; i < block; ++i) bench::DrawFrameAtProgress(frame);
    const double drawn = ThreadSeconds();
    copySeconds += copied - start;
    frameSeconds += drawn - copied;
    state.SetIterationTime(drawn - copied);
  }
  const double frames = static_cast<double>(state.iterations()) * block;
  state.counters["frame_us"] = frameSeconds / frames * 1e6;
  state.counters["copy_us"] = copySeconds / frames * 1e6;
  state.counters["ratio"] = copySeconds > 0 ? frameSeconds / copySeconds : 0;
}

void BuildOneRegion(benchmark::State& state, int style, FrameSize size) {
  const transition::FrameGeometry geometry = transition::ComputeFrameGeometry(size.Width, size.Height, Progress, 4);
  for (auto _ : state) {
    std::optional<graphics::Region> region;
    switch (transition::StyleTable[style].family) {
      case transition::Family::Bars: region = transition::BarEffect(style, geometry); break;
      case transition::Family::ShapedRegion: region = transition::ShapedRegionEffect(style, geometry); break;
      default: region = transition::RandomPatternEffect(style, geometry); break;
    }
    benchmark::DoNotOptimize(region);
  }
}

void RegisterAll() {
  for (const FrameSize size : TableSizes) {
    benchmark::RegisterBenchmark(CopyName(size, "first").c_str(), FullFrameCopy, size)->Unit(benchmark::kMicrosecond);
  }
  for (int style = 0; style < transition::StyleCount; ++style) {
    for (const FrameSize size : {FullHd, Vga}) {
      benchmark::RegisterBenchmark(FrameName(style, size).c_str(), DrawOneFrame, style, size)
          ->UseManualTime()
          ->Unit(benchmark::kMicrosecond);
    }
  }
  for (int style = 0; style < transition::StyleCount; ++style) {
    if (bench::MeasuredAtUltraHd(style)) {
      benchmark::RegisterBenchmark(FrameName(style, UltraHd).c_str(), DrawOneFrame, style, UltraHd)
          ->UseManualTime()
          ->Unit(benchmark::kMicrosecond);
    }
  }
  for (int style = 0; style < transition::StyleCount; ++style) {
    if (!BuildsRegion(style)) continue;
    for (const FrameSize size : {FullHd, Vga}) {
      benchmark::RegisterBenchmark(RegionName(style, size).c_str(), BuildOneRegion, style, size)
          ->Unit(benchmark::kMicrosecond);
    }
  }
  // Measured again at the end: the machine may have become busier or quieter meanwhile.
  for (const FrameSize size : TableSizes) {
    benchmark::RegisterBenchmark(CopyName(size, "last").c_str(), FullFrameCopy, size)->Unit(benchmark::kMicrosecond);
  }
}

double BaselineSeconds(const bench::RememberingReporter& results, FrameSize size) {
  const double first = results.Seconds(CopyName(size, "first"));
  const double last = results.Seconds(CopyName(size, "last"));
  if (first > 0 && last > 0) return std::min(first, last);
  return first > 0 ? first : last;
}

void PrintRatioTable(const bench::RememberingReporter& results) {
  std::printf("\nFrame cost at progress %d as a multiple of one full-frame copy of the same size\n", Progress);
  std::printf("(baseline: memcpy of width x height x 4 bytes, timed alternately with the frames, thread CPU time)\n\n");
  for (const FrameSize size : TableSizes) {
    const double baseline = BaselineSeconds(results, size);
    if (baseline > 0) std::printf("  copy %-10s %9.1f us alone\n", size.Label().c_str(), baseline * 1e6);
  }
  std::printf("\nus@1080: microseconds per 1920x1080 frame; region%%: share of the frame spent building the clip\n");
  std::printf("region (the rest is drawing), at 640x480 / 1920x1080.\n");
  std::printf("\n%5s  %-56s %-9s %6s %9s %10s %10s %8s %9s  %s\n", "style", "name", "kind", "target", "640x480",
              "1920x1080", "3840x2160", "us@1080", "region%", "verdict");
  int measured = 0;
  int missed = 0;
  for (int style = 0; style < transition::StyleCount; ++style) {
    const RatioTarget target = bench::TargetFor(style);
    std::string cells;
    double worst = 0;
    bool any = false;
    for (const FrameSize size : TableSizes) {
      const double ratio = results.Counter(FrameName(style, size), "ratio");
      const int width = size.Width == 640 ? 9 : 10;
      char cell[24];
      if (ratio > 0) {
        worst = std::max(worst, ratio);
        any = true;
        // A cell over the target is marked, so that the verdict can be traced to its size.
        std::snprintf(cell, sizeof cell, " %*.2f%c", width - 1, ratio, ratio > target.Ratio ? '!' : ' ');
      } else {
        std::snprintf(cell, sizeof cell, " %*s ", width - 1, "-");
      }
      cells += cell;
    }
    if (!any) continue;
    ++measured;
    char verdict[40] = "ok";
    if (worst > target.Ratio) {
      ++missed;
      std::snprintf(verdict, sizeof verdict, "MISS by %.0f%%", (worst / target.Ratio - 1) * 100);
    }
    char regionShare[24] = "";
    const double vgaShare = results.Seconds(RegionName(style, Vga)) * 1e6 / results.Counter(FrameName(style, Vga), "frame_us");
    const double hdShare =
        results.Seconds(RegionName(style, FullHd)) * 1e6 / results.Counter(FrameName(style, FullHd), "frame_us");
    if (vgaShare > 0 && hdShare > 0) {
      std::snprintf(regionShare, sizeof regionShare, "%3.0f/%3.0f", std::min(vgaShare, 1.0) * 100, std::min(hdShare, 1.0) * 100);
    }
    std::printf("%5d  %-56.56s %-9s %5.0fx%s %8.0f %9s  %s\n", style, std::string(transition::StyleName(style)).c_str(),
                target.Kind, target.Ratio, cells.c_str(), results.Counter(FrameName(style, FullHd), "frame_us"),
                regionShare, verdict);
  }
  std::printf("\n%d of %d measured styles within their target ratio.\n", measured - missed, measured);
}

}  // namespace

int main(int argc, char** argv) {
  RegisterAll();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench::RememberingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  PrintRatioTable(reporter);
  return 0;
}
