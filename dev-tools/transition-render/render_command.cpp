/*
 * Carries out a parsed command: both pictures are loaded and the output places checked before the
 * first frame is rendered, so bad input stops the run early. One renderer then serves every style
 * and progress, and each frame goes to its own file, to a sheet tile, or to both. The sheet is
 * collected in memory and written after the last frame.
 */
#include "dev-tools/transition-render/render_command.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <ostream>
#include <system_error>

#include "dev-tools/transition-render/atomic_file.h"
#include "common/errors.h"
#include "dev-tools/transition-render/contact_sheet.h"
#include "dev-tools/transition-render/frame_renderer.h"
#include "codecs/bmp_format.h"
#include "codecs/png_writer.h"
#include "dev-tools/transition-render/picture_source.h"

namespace render {
namespace {

namespace fs = std::filesystem;

graphics::Bitmap LoadNamedPicture(const std::string& role, const std::string& path) {
  try {
    return LoadPictureBitmap(path);
  } catch (const saver::Exception& error) {
    // Rethrows with the picture's role in front, so the user can tell which of the two files
    // failed.
    throw saver::EInvalidGraphic("Cannot read the " + role + " picture: " + error.what());
  }
}

void PrepareOutputFolder(const std::string& folder) {
  std::error_code error;
  // With an error_code the call reports failure instead of throwing, so the message can name the
  // folder. The directory test after it also catches a path that exists but is something else.
  fs::create_directories(folder, error);
  if (error || !fs::is_directory(folder)) {
    throw saver::EInOutError("Cannot make the output folder \"" + folder + "\"" +
                                 (error ? ". " + error.message() : ": a file of that name is in the way"),
                             error.value());
  }
}

void CheckSheetFolder(const std::string& sheetPath) {
  const fs::path folder = fs::path(sheetPath).parent_path();
  // An empty parent means a bare name such as "sheet.png", which goes into the current folder.
  // Unlike the output folder, a missing sheet folder is refused and not created.
  if (!folder.empty() && !fs::is_directory(folder)) {
    throw UsageError("the folder of the contact sheet \"" + folder.string() + "\" does not exist");
  }
}

}  // namespace

std::string FrameFileName(int style, int progress) {
  // Two three-digit numbers, the dash, ".bmp" and the terminator take 12 bytes; snprintf would cut
  // longer text to fit.
  char name[16];
  std::snprintf(name, sizeof name, "%03d-%03d.bmp", style, progress);
  return name;
}

void RunRender(const RenderOptions& options, std::ostream& log) {
  const graphics::Bitmap oldPicture = LoadNamedPicture("old", options.OldPath);
  const graphics::Bitmap newPicture = LoadNamedPicture("new", options.NewPath);
  // The sheet's folder is checked before the output folder is made, so a refused sheet path leaves
  // no new folder behind.
  if (!options.SheetPath.empty()) CheckSheetFolder(options.SheetPath);
  if (!options.OutDir.empty()) PrepareOutputFolder(options.OutDir);

  FrameRenderer renderer(oldPicture, newPicture, options.Step);

  // A sheet shows its tiles in style order, whatever order the styles were given in.
  std::vector<int> styles = options.Styles;
  std::optional<ContactSheet> sheet;
  if (!options.SheetPath.empty()) {
    std::sort(styles.begin(), styles.end());
    // One tile per style, at the renderer's frame size, which is that of the new picture.
    sheet.emplace(static_cast<int>(styles.size()), renderer.Width(), renderer.Height());
  }

  int framesWritten = 0;
  for (std::size_t index = 0; index < styles.size(); ++index) {
    const int style = styles[index];
    for (const int progress : options.Progresses) {
      // The reference points to the renderer's reused bitmap, so the frame must be saved and
      // copied to its tile before the next Render call.
      const graphics::Bitmap& frame = renderer.Render(style, progress, options.Seed);
      if (!options.OutDir.empty()) {
        const std::string path = (fs::path(options.OutDir) / FrameFileName(style, progress)).string();
        WriteFileAtomically(path, [&frame](const std::string& temporary) { codecs::SaveBmpFile(frame, temporary); });
        ++framesWritten;
      }
      // The tile is chosen by the style's place in the sorted list, not by its number. A second
      // progress would paint over the same tile, which is why the parser allows only one with a
      // sheet.
      if (sheet) sheet->AddTile(static_cast<int>(index), style, frame);
    }
  }

  if (!options.OutDir.empty()) {
    log << "Wrote " << framesWritten << " frame" << (framesWritten == 1 ? "" : "s") << " of " << renderer.Width()
        << " x " << renderer.Height() << " pixels to " << options.OutDir << "\n";
  }
  if (sheet) {
    WriteFileAtomically(options.SheetPath,
                        [&sheet](const std::string& temporary) { codecs::SavePngFile(sheet->bitmap(), temporary); });
    log << "Wrote the contact sheet " << options.SheetPath << " (" << styles.size() << " style"
        << (styles.size() == 1 ? "" : "s") << " at progress " << options.Progresses.front() << ")\n";
  }
}

}  // namespace render
