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
#include "maker/core/output_names.h"
#include "maker/core/picture_files.h"
#include "maker/core/picture_list.h"
#include "maker/core/saver_settings.h"
#include "maker/core/temporary_folder.h"
#include "maker/core/text_encoding.h"
#include "maker/core/text_paths.h"
#include "show_files/carried_files.h"
#include "maker/core/song_files.h"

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
BarePrograms ChooseBarePrograms(const BuildRequest& request, const TemporaryFolder& staging) {
  const bool allNamed =
      !request.ScreensaverProgram.empty() && (request.ScreensaverOnly || !request.SetupProgram.empty());
  std::optional<BarePrograms> carried;
  if (!allNamed && !request.ProgramCarrier.empty()) {
    carried = UnpackCarriedPrograms(request.ProgramCarrier, staging);
  }
  const auto choose = [&](const std::string& named, std::string BarePrograms::*member, const char* fileName,
                          const std::string& what, const std::string& option) {
    if (!named.empty()) {
      CheckProgram(named, what, option);
      return named;
    }
    if (carried) return (*carried).*member;
    if (request.ProgramFolder.empty()) {
      throw EMakerError("this saver-maker carries no bare " + what + "; name one with " + option);
    }
    const std::string inFolder = TextFromPath(PathFromText(request.ProgramFolder) / fileName);
    CheckProgram(inFolder, what, option);
    return inFolder;
  };
  BarePrograms programs;
  programs.Screensaver = choose(request.ScreensaverProgram, &BarePrograms::Screensaver, kCarriedScreensaverName,
                                "screensaver", "--screensaver-program");
  if (!request.ScreensaverOnly) {
    programs.Setup =
        choose(request.SetupProgram, &BarePrograms::Setup, kCarriedSetupName, "setup program", "--setup-program");
  }
  return programs;
}

// Where the output goes: a name made from the title on this machine's terms (UTF-8).
std::string OutputPath(const BuildRequest& request) {
  return request.Output.empty() ? DefaultOutputName(request.Settings.Title, request.ScreensaverOnly) : request.Output;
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

// A typed caption in the screensaver's code page; a character it lacks is the user's to change.
std::string TypedCaptionInWindowsText(const std::string& caption) {
  const auto converted = ToWindowsText(caption);
  if (!converted) {
    throw EMakerError("the caption \"" + caption + "\" holds a character the screensaver cannot show: it keeps " +
                      "text in the Windows-1252 code page (Western European letters)");
  }
  return *converted;
}

// Each record's date taken from its photo, and its caption from the photo's own description
// where none was typed (shown as well as the code page can: the photo is not the user's to fix).
void TakePhotoMetadata(const std::vector<CarriedPicture>& pictures, std::vector<PictureRecord>& records) {
  for (std::size_t i = 0; i < pictures.size() && i < records.size(); ++i) {
    records[i].DateTaken = pictures[i].DateTaken;
    if (records[i].Caption.empty()) records[i].Caption = ToWindowsTextShown(pictures[i].Description);
  }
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

BuildSummary BuildScreensaver(const BuildRequest& request, const ProgressReport& progress) {
  BuildSummary summary;
  summary.ScreensaverName = ScreensaverFileName(request.Settings.Title);
  summary.Output = OutputPath(request);

  // Everything that can be checked without decoding comes first, so a mistake shows at once.
  // The show plays music exactly when it carries some.
  ShowSettings settings = request.Settings;
  settings.Music = static_cast<int>(request.Songs.empty() ? show_files::MusicChoice::Silent : show_files::MusicChoice::Play);
  const std::string settingsText = FormatSettingsFile(InWindowsText(settings));
  const fs::path outputFolder = fs::absolute(PathFromText(summary.Output)).parent_path();
  if (!fs::is_directory(outputFolder)) {
    throw EMakerError("the folder of the output " + summary.Output + " does not exist: " + TextFromPath(outputFolder));
  }
  if (fs::is_directory(PathFromText(summary.Output))) throw EMakerError("the output " + summary.Output + " is a folder");
  const std::string outputPath = SystemPath(summary.Output);
  TemporaryFolder staging("saver-maker-");
  const BarePrograms programs = ChooseBarePrograms(request, staging);
  const CollectedFiles files = CollectPictureFiles(request.Photos);
  for (const std::string& skipped : files.Skipped) {
    summary.Notes.push_back("left out " + skipped + ": not a " +
                            codecs::PictureFormatNames(codecs::EveryPictureFormat, " or ") + " file");
  }
  if (files.Pictures.empty()) throw EMakerError("no pictures found in what was given");
  if (!request.PhotoRecords.empty()) {
    // Photos named one file each are the pictures, in their order.
    if (request.PhotoRecords.size() != files.Pictures.size()) {
      throw EMakerError("the build names " + std::to_string(request.PhotoRecords.size()) + " photos' settings for " +
                        std::to_string(files.Pictures.size()) + " pictures");
    }
    summary.Records = request.PhotoRecords;
  } else {
    std::vector<PictureListLine> listLines;
    if (!request.ListPath.empty()) listLines = ParsePictureList(ReadText(request.ListPath), request.ListPath);
    summary.Records = ApplyPictureList(listLines, request.ListPath, files.Pictures, request.Defaults);
  }
  for (PictureRecord& record : summary.Records) record.Caption = TypedCaptionInWindowsText(record.Caption);
  // Checked now; written once the pictures have said when they were taken and what they show.
  FormatTransitionList(summary.Records);
  if (!request.AboutPath.empty()) CheckBitmap(request.AboutPath, "--about");
  if (!request.PreviewPath.empty()) CheckBitmap(request.PreviewPath, "--preview");
  // The songs are checked and encoded before the pictures take their time.
  const std::vector<CarriedSong> songs = PrepareSongs(request.Songs);

  const std::string aboutName(show_files::kAboutPictureName), previewName(show_files::kPreviewPictureName);
  std::vector<std::string> reserved = {std::string(kSettingsFileName), std::string(kTransitionListFileName), aboutName,
                                       previewName};
  // Each picture's bytes go to the staging folder as soon as they are made: the memory a build
  // needs is that of one picture, however many there are.
  summary.Pictures = PreparePictures(files.Pictures, request.Pictures, reserved, progress,
                                     [&staging](CarriedPicture& picture, std::size_t index) {
                                       // A file carried byte for byte is packed from its source; any
                                       // other from the bytes made, staged under a plain name of its
                                       // own: the carried name may have no place in the system's
                                       // code page.
                                       picture.PackedFrom =
                                           picture.Reencoded || picture.Turned
                                               ? staging.Write("picture-" + std::to_string(index) + ".bin",
                                                               picture.Bytes.data(), picture.Bytes.size())
                                               : picture.SourcePath;
                                       picture.Bytes.clear();
                                       picture.Bytes.shrink_to_fit();
                                     });

  TakePhotoMetadata(summary.Pictures, summary.Records);
  const std::string transitionText = FormatTransitionList(summary.Records);
  const std::string settingsName(kSettingsFileName), transitionName(kTransitionListFileName);
  std::vector<container::PackInput> inputs = {
      {settingsName, staging.Write(settingsName, settingsText.data(), settingsText.size())},
      {transitionName, staging.Write(transitionName, transitionText.data(), transitionText.size())}};
  if (!request.AboutPath.empty()) inputs.push_back({aboutName, request.AboutPath});
  if (!request.PreviewPath.empty()) inputs.push_back({previewName, request.PreviewPath});
  for (const CarriedSong& song : songs) {
    inputs.push_back({song.Name, staging.Write(song.Name, song.Bytes.data(), song.Bytes.size())});
    summary.Songs.push_back({song.SourcePath, song.Name, {}, song.Seconds});
  }
  PackedContents contents;
  for (const container::PackInput& input : inputs) contents.OtherFiles.push_back(FileSize(input.SourcePath));
  for (const CarriedPicture& picture : summary.Pictures) {
    inputs.push_back({picture.Name, picture.PackedFrom});
    contents.Pictures.push_back(picture.Size);
  }
  for (container::PackInput& input : inputs) {
    summary.CarriedNames.push_back(input.Name);
    input.SourcePath = SystemPath(input.SourcePath);
  }
  contents.ScreensaverImage = ImageLength(programs.Screensaver);
  if (!request.ScreensaverOnly) contents.SetupImage = ImageLength(programs.Setup);
  RefuseWhatCannotBeCarried(contents, request.Pictures);

  auto keepWarnings = [&summary](const container::PackResult& result) {
    for (const std::string& warning : result.Warnings) summary.Notes.push_back(warning);
  };
  const std::string screensaverProgram = SystemPath(programs.Screensaver);
  if (request.ScreensaverOnly) {
    keepWarnings(container::AppendContainer(screensaverProgram, outputPath, inputs));
  } else {
    const std::string screensaver = SystemPath(staging.Path("screensaver.scr"));
    keepWarnings(container::AppendContainer(screensaverProgram, screensaver, inputs));
    keepWarnings(container::AppendContainer(SystemPath(programs.Setup), outputPath,
                                            {{summary.ScreensaverName, screensaver}}));
  }
  summary.OutputSize = static_cast<std::int64_t>(fs::file_size(PathFromText(summary.Output)));
  return summary;
}

}  // namespace maker
