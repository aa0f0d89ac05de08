#include "maker/core/saver_builder.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "maker/core/bare_programs.h"
#include "container/binary_file.h"
#include "container/executable_image.h"
#include "container/writer.h"
#include "maker/core/container_limit.h"
#include "codecs/bmp_format.h"
#include "codecs/picture_file.h"
#include "codecs/picture_formats.h"
#include "maker/core/maker_error.h"
#include "maker/core/picture_files.h"
#include "maker/core/picture_list.h"
#include "maker/core/saver_settings.h"
#include "maker/core/temporary_folder.h"
#include "maker/core/text_encoding.h"
#include "maker/core/text_paths.h"
#include "show_files/carried_files.h"

namespace maker {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const std::string& path) {
  std::ifstream file(PathFromText(path), std::ios::binary);
  if (!file) throw EMakerError("cannot read " + path);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void CheckBitmap(const std::string& path, const std::string& option) {
  try {
    codecs::DecodeBmp(codecs::ReadPictureFile(SystemPath(path)));
  } catch (const saver::Exception& error) {
    throw EMakerError(option + " " + path + ": the window shows a BMP picture, and this one does not decode: " +
                      error.what());
  }
}

void CheckProgram(const std::string& path, const std::string& what, const std::string& option) {
  if (!fs::is_regular_file(PathFromText(path))) {
    throw EMakerError("the bare " + what + " " + path + " is not there; build the Windows programs first, or name "
                      "it with " + option);
  }
}

// The bare programs: the ones named, else the ones the maker carries (unpacked into staging),
// else the ones in the build folder it was made in.
BarePrograms ChooseBarePrograms(const BuildOptions& options, const TemporaryFolder& staging) {
  const bool allNamed =
      !options.screensaverProgram.empty() && (options.screensaverOnly || !options.setupProgram.empty());
  std::optional<BarePrograms> carried;
  if (!allNamed && !options.programCarrier.empty()) {
    carried = UnpackCarriedPrograms(options.programCarrier, staging);
  }
  const auto choose = [&](const std::string& named, std::string BarePrograms::*member, const char* fileName,
                          const std::string& what, const std::string& option) {
    if (!named.empty()) {
      CheckProgram(named, what, option);
      return named;
    }
    if (carried) return (*carried).*member;
    if (options.programFolder.empty()) {
      throw EMakerError("this saver-maker carries no bare " + what + "; name one with " + option);
    }
    const std::string inFolder = TextFromPath(PathFromText(options.programFolder) / fileName);
    CheckProgram(inFolder, what, option);
    return inFolder;
  };
  BarePrograms programs;
  programs.screensaver = choose(options.screensaverProgram, &BarePrograms::screensaver, kCarriedScreensaverName,
                                "screensaver", "--screensaver-program");
  if (!options.screensaverOnly) {
    programs.setup =
        choose(options.setupProgram, &BarePrograms::setup, kCarriedSetupName, "setup program", "--setup-program");
  }
  return programs;
}

// A plain file name made from text; trailing dots and blanks go, as the Windows file system
// drops them.
std::string PlainName(const std::string& text) {
  std::string name = WindowsFileName(text);
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
  if (name.size() > 200) name.resize(200);
  return name.empty() ? "Screensaver" : name;
}

// Where the output goes: a name made from the title on this machine's terms (UTF-8).
std::string OutputPath(const BuildOptions& options) {
  if (!options.output.empty()) return options.output;
  const std::string title = PlainName(options.settings.Title);
  return options.screensaverOnly ? title + ".scr" : title + "-Setup.exe";
}

// The settings' texts in the screensaver's code page.
ShowSettings InWindowsText(ShowSettings settings) {
  for (auto [field, text] : {std::pair{"title", &settings.Title}, std::pair{"link caption", &settings.LinkCaption},
                             std::pair{"link target", &settings.LinkTarget}}) {
    const auto converted = ToWindowsText(*text);
    if (!converted) {
      throw EMakerError(std::string("the ") + field + " \"" + *text + "\" holds a character the screensaver cannot " +
                        "show: it keeps text in the Windows-1252 code page (Western European letters)");
    }
    *text = *converted;
  }
  return settings;
}

// Paths here are the maker's text (UTF-8), as everywhere before the packing.
std::int64_t FileSize(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(PathFromText(path), error);
  if (error) throw EMakerError("cannot read " + path + ": " + error.message());
  return static_cast<std::int64_t>(size);
}

// The length of the program's executable image, which the container follows. A program the
// packing would refuse is left for it to refuse, with its own message.
std::int64_t ImageLength(const std::string& programPath) {
  try {
    container::BinaryFile program = container::BinaryFile::OpenForReading(SystemPath(programPath));
    return container::ExecutableImageLength(program);
  } catch (const std::exception&) {
    return FileSize(programPath);
  }
}

}  // namespace

std::string ScreensaverFileName(const std::string& title) { return PlainName(ToWindowsFileName(title)) + ".scr"; }

BuildSummary BuildScreensaver(const BuildOptions& options, const ProgressReport& progress) {
  BuildSummary summary;
  summary.screensaverName = ScreensaverFileName(options.settings.Title);
  summary.output = OutputPath(options);

  // Everything that can be checked without decoding comes first, so a mistake shows at once.
  const std::string settingsText = FormatSettingsFile(InWindowsText(options.settings));
  const fs::path outputFolder = fs::absolute(PathFromText(summary.output)).parent_path();
  if (!fs::is_directory(outputFolder)) {
    throw EMakerError("the folder of the output " + summary.output + " does not exist: " + TextFromPath(outputFolder));
  }
  if (fs::is_directory(PathFromText(summary.output))) throw EMakerError("the output " + summary.output + " is a folder");
  const std::string outputPath = SystemPath(summary.output);
  TemporaryFolder staging("saver-maker-");
  const BarePrograms programs = ChooseBarePrograms(options, staging);
  const CollectedFiles files = CollectPictureFiles(options.photos);
  for (const std::string& skipped : files.skipped) {
    summary.notes.push_back("left out " + skipped + ": not a " +
                            codecs::PictureFormatNames(codecs::EveryPictureFormat, " or ") + " file");
  }
  if (files.pictures.empty()) throw EMakerError("no pictures found in what was given");
  std::vector<PictureListLine> listLines;
  if (!options.listPath.empty()) listLines = ParsePictureList(ReadText(options.listPath), options.listPath);
  summary.records = ApplyPictureList(listLines, options.listPath, files.pictures, options.defaults);
  const std::string transitionText = FormatTransitionList(summary.records);
  if (!options.aboutPath.empty()) CheckBitmap(options.aboutPath, "--about");
  if (!options.previewPath.empty()) CheckBitmap(options.previewPath, "--preview");

  const std::string aboutName(show_files::kAboutPictureName), previewName(show_files::kPreviewPictureName);
  std::vector<std::string> reserved = {std::string(kSettingsFileName), std::string(kTransitionListFileName), aboutName,
                                       previewName};
  // Each picture's bytes go to the staging folder as soon as they are made: the memory a build
  // needs is that of one picture, however many there are.
  summary.pictures = PreparePictures(files.pictures, options.pictures, reserved, progress,
                                     [&staging](CarriedPicture& picture, std::size_t index) {
                                       // A file carried byte for byte is packed from its source; any
                                       // other from the bytes made, staged under a plain name of its
                                       // own: the carried name may have no place in the system's
                                       // code page.
                                       picture.packedFrom =
                                           picture.reencoded || picture.turned
                                               ? staging.Write("picture-" + std::to_string(index) + ".bin",
                                                               picture.bytes.data(), picture.bytes.size())
                                               : picture.sourcePath;
                                       picture.bytes.clear();
                                       picture.bytes.shrink_to_fit();
                                     });

  const std::string settingsName(kSettingsFileName), transitionName(kTransitionListFileName);
  std::vector<container::PackInput> inputs = {
      {settingsName, staging.Write(settingsName, settingsText.data(), settingsText.size())},
      {transitionName, staging.Write(transitionName, transitionText.data(), transitionText.size())}};
  if (!options.aboutPath.empty()) inputs.push_back({aboutName, options.aboutPath});
  if (!options.previewPath.empty()) inputs.push_back({previewName, options.previewPath});
  PackedContents contents;
  for (const container::PackInput& input : inputs) contents.otherFiles.push_back(FileSize(input.SourcePath));
  for (const CarriedPicture& picture : summary.pictures) {
    inputs.push_back({picture.name, picture.packedFrom});
    contents.pictures.push_back(picture.size);
  }
  for (container::PackInput& input : inputs) {
    summary.carriedNames.push_back(input.Name);
    input.SourcePath = SystemPath(input.SourcePath);
  }
  contents.screensaverImage = ImageLength(programs.screensaver);
  if (!options.screensaverOnly) contents.setupImage = ImageLength(programs.setup);
  RefuseWhatCannotBeCarried(contents, options.pictures);

  auto keepWarnings = [&summary](const container::PackResult& result) {
    for (const std::string& warning : result.Warnings) summary.notes.push_back(warning);
  };
  const std::string screensaverProgram = SystemPath(programs.screensaver);
  if (options.screensaverOnly) {
    keepWarnings(container::AppendContainer(screensaverProgram, outputPath, inputs));
  } else {
    const std::string screensaver = SystemPath(staging.Path("screensaver.scr"));
    keepWarnings(container::AppendContainer(screensaverProgram, screensaver, inputs));
    keepWarnings(container::AppendContainer(SystemPath(programs.setup), outputPath,
                                            {{summary.screensaverName, screensaver}}));
  }
  summary.outputSize = static_cast<std::int64_t>(fs::file_size(PathFromText(summary.output)));
  return summary;
}

}  // namespace maker
