// saver-maker: makes a picture screensaver and its setup program from a folder of photos, and
// shows what a built one carries.

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "container/own_executable.h"
#include "maker/core/list_build.h"
#include "maker/core/maker_error.h"
#include "maker/core/maker_options.h"
#include "maker/cli/progress_bar.h"
#include "maker/core/saver_builder.h"
#include "maker/core/saver_listing.h"
#include "maker/core/style_choice.h"
#include "maker/core/text_encoding.h"
#include "maker/core/text_paths.h"
#include "transition/show_style.h"

namespace {

constexpr int kSuccess = 0;
constexpr int kFailure = 1;
constexpr int kUsageFailure = 2;

// Counts a megabyte as 1024 * 1024 bytes and keeps one decimal, so 1572864 bytes give "1.5 MB".
// Even the largest 64-bit size stays within the 32 characters.
std::string Megabytes(std::int64_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
  return text;
}

// Runs the build, then prints what the summary says was made. Results go to stdout, progress and
// notes to stderr, so redirected output holds the results alone. An exception from the build
// passes through to main, which turns it into an exit status.
int Build(const maker::BuildRequest& request) {
  maker::BuildSummary summary;
  {
    // The block ends the bar's life before the notes are printed: its destructor ends the drawn
    // line, without which the first note would continue on it. The callback holds the bar by
    // reference, so the bar must also outlive the call.
    maker::ProgressBar bar(stderr, "Reading pictures");
    summary = maker::BuildScreensaver(request, [&bar](std::size_t done, std::size_t total) { bar.Show(done, total); });
  }
  for (const std::string& note : summary.Notes) std::fprintf(stderr, "saver-maker: note: %s\n", note.c_str());
  std::printf("%zu pictures:\n", summary.Pictures.size());
  for (std::size_t k = 0; k < summary.Pictures.size(); ++k) {
    const maker::CarriedPicture& picture = summary.Pictures[k];
    // Records is read at the picture's own index, so it must follow the order of Pictures and be
    // at least as long.
    const maker::PictureRecord& record = summary.Records[k];
    std::printf("  %-24s %5d x %-5d %-10s step %3d, hold %ds, %s%s\n", maker::FromWindowsText(picture.Name).c_str(),
                picture.Width, picture.Height, picture.Reencoded ? "(JPEG)" : picture.Turned ? "(turned)" : "(as is)", record.StepSize,
                record.HoldSeconds, maker::DescribeStoredStyle(record.TransitionStyle).c_str(),
                k == 0 ? "; the show starts with it, with Swap" : "");
  }
  if (!summary.Songs.empty()) {
    std::printf("%zu %s, played in turn at %d%% volume:\n", summary.Songs.size(),
                summary.Songs.size() == 1 ? "song" : "songs", request.Settings.Volume);
    for (const maker::CarriedSong& song : summary.Songs) {
      std::printf("  %-24s %6s  from %s\n", song.Name.c_str(), maker::LengthText(song.Seconds).c_str(),
                  song.SourcePath.c_str());
    }
  }
  const std::string screensaver = maker::FromWindowsText(summary.ScreensaverName);
  std::printf("%s carries %zu files; %s written: %s\n", screensaver.c_str(), summary.CarriedNames.size(),
              Megabytes(summary.OutputSize).c_str(), summary.Output.c_str());
  if (!request.ScreensaverOnly) {
    std::printf("Run the setup program on Windows to install %s.\n", screensaver.c_str());
  }
  return kSuccess;
}

// Prints the styles by number. Where several styles share a name, looking the name up leads to
// just one of them, and the others are marked with that number: if the name of 9 gave 4, row 9
// would say so. StyleByName has to know each name StyleName gives, since its result is
// dereferenced directly.
int Styles() {
  for (int style = 0; style < transition::StyleCount; ++style) {
    const std::string_view name = transition::StyleName(style);
    const int first = *transition::StyleByName(name);
    std::printf("%3d  %.*s", style, static_cast<int>(name.size()), name.data());
    if (first != style) std::printf("  (the name of %d, which a transition list selects)", first);
    std::printf("\n");
  }
  std::printf("Random: a style drawn at each showing\n");
  return kSuccess;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string programFolder = SAVER_MAKER_WINDOWS_PROGRAMS;
  maker::MakerCommandLine line;
  try {
    // A list given without photos gives them, and options of its own.
    line = maker::ParseMakerCommandLine(maker::WithPhotosFromList(maker::CommandLineArguments(argc, argv)),
                                        programFolder);
  } catch (const maker::UsageError& error) {
    std::fprintf(stderr, "saver-maker: %s\nTry saver-maker --help for the usage.\n", error.what());
    return kUsageFailure;
  } catch (const maker::EMakerError& error) {
    std::fprintf(stderr, "saver-maker: %s\n", error.what());
    return kFailure;
  }
  try {
    switch (line.Command) {
      case maker::MakerCommand::Help:
        std::cout << maker::MakerUsage(programFolder);
        // Usage shown because nothing was asked for counts as a usage failure; shown on request,
        // it is a success.
        return argc > 1 ? kSuccess : kUsageFailure;
      case maker::MakerCommand::Styles:
        return Styles();
      case maker::MakerCommand::List:
        return maker::ListCarriedFiles(line.ListedFile, std::cout) ? kSuccess : kFailure;
      case maker::MakerCommand::Build:
        // A maker made for people carries the bare programs in its own file.
        line.Build.ProgramCarrier = container::OwnExecutablePath();
        return Build(line.Build);
    }
  } catch (const std::exception& error) {
    // What was already printed leaves the stdout buffer first, so the error comes after it where
    // both streams go to the same place.
    std::fflush(stdout);
    std::fprintf(stderr, "saver-maker: %s\n", error.what());
  }
  return kFailure;
}
