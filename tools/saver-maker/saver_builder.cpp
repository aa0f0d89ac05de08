/*
 * Builds a screensaver by appending a container with settings, a transition list and pictures to a
 * bare program, and unless only the screensaver is wanted, packs the result into a setup program
 * the same way. Options and input files are checked first, then pictures are prepared one by one
 * into a temporary folder, then the sizes are checked, and only then is the output written. The
 * temporary folder has to outlive the packing, since the containers read their inputs from it.
 */
#include "saver_builder.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "container/binary_file.h"
#include "container/executable_image.h"
#include "container/writer.h"
#include "container_limit.h"
#include "graphics/bmp_format.h"
#include "graphics/picture_file.h"
#include "maker_error.h"
#include "picture_files.h"
#include "picture_list.h"
#include "saver_settings.h"
#include "text_encoding.h"

namespace maker {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAboutName = "about.bmp";
constexpr const char* kPreviewName = "preview.bmp";

// A folder of our own for the files that are packed but not given: removed on every way out.
class StagingFolder {
 public:
  // mkdtemp replaces the six X characters in place, so the path is taken from the pattern only
  // after the call succeeded.
  StagingFolder() {
    std::string pattern = (fs::temp_directory_path() / "saver-maker-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw EMakerError("cannot create a temporary folder in " + pattern);
    path_ = pattern;
  }
  // The error_code overload keeps a failed removal from throwing out of a destructor, which would
  // end the program if another exception were already on its way.
  ~StagingFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  // A copy would remove the folder while the other object still uses it.
  StagingFolder(const StagingFolder&) = delete;
  StagingFolder& operator=(const StagingFolder&) = delete;

  // Returns the full path, ready to serve as a packing source. Writing the same name again
  // replaces the earlier file.
  std::string Write(const std::string& name, const void* data, std::size_t size) const {
    const std::string path = (path_ / name).string();
    std::ofstream file(path, std::ios::binary);
    file.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Closing flushes the last buffered bytes, so a full disk may show only now; the state is
    // therefore tested after it.
    file.close();
    if (!file) throw EMakerError("cannot write the temporary file " + path);
    return path;
  }
  std::string Path(const std::string& name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

// Binary mode hands over the bytes as stored, line ends included.
std::string ReadText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw EMakerError("cannot read " + path);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The decoded picture is thrown away: decoding is done only to make a bad file fail before the
// long work, with the option named in the message.
void CheckBitmap(const std::string& path, const std::string& option) {
  try {
    graphics::decodeBmp(graphics::readPictureFile(path));
  } catch (const saver::Exception& error) {
    throw EMakerError(option + " " + path + ": the window shows a BMP picture, and this one does not decode: " +
                      error.what());
  }
}

void CheckProgram(const std::string& path, const std::string& what, const std::string& option) {
  if (!fs::is_regular_file(path)) {
    throw EMakerError("the bare " + what + " " + path + " is not there; build the Windows programs first, or name "
                      "it with " + option);
  }
}

// A plain file name made from text; trailing dots and blanks go, as the Windows file system
// drops them.
std::string PlainName(const std::string& text) {
  std::string name = WindowsFileName(text);
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
  // Cut to 200 bytes: with "-Setup.exe", the longest ending added here, that makes 210, below the
  // 255 that common file systems allow for a name.
  if (name.size() > 200) name.resize(200);
  // A name with nothing left after trimming gets a stand-by, so the file is never called just
  // ".scr".
  return name.empty() ? "Screensaver" : name;
}

// Where the output goes: a name made from the title on this machine's terms (UTF-8).
std::string OutputPath(const BuildOptions& options) {
  // A given output is taken as it is, with no ending added. Otherwise the title "Summer" gives
  // "Summer.scr" or "Summer-Setup.exe", relative to the current folder.
  if (!options.output.empty()) return options.output;
  const std::string title = PlainName(options.settings.Title);
  return options.screensaverOnly ? title + ".scr" : title + "-Setup.exe";
}

// The settings' texts in the screensaver's code page.
ShowSettings InWindowsText(ShowSettings settings) {
  // The settings come by value, so these pointers change a copy and the caller's texts keep their
  // encoding.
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

std::int64_t FileSize(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(path, error);
  if (error) throw EMakerError("cannot read " + path + ": " + error.message());
  return static_cast<std::int64_t>(size);
}

// The length of the program's executable image, which the container follows. A program the
// packing would refuse is left for it to refuse, with its own message.
std::int64_t ImageLength(const std::string& programPath) {
  try {
    container::BinaryFile program = container::BinaryFile::OpenForReading(programPath);
    return container::ExecutableImageLength(program);
  } catch (const std::exception&) {
    // Counts the whole file as the image. If even its size cannot be read, FileSize throws.
    return FileSize(programPath);
  }
}

}  // namespace

// The title is converted for Windows before it is made plain, while OutputPath uses it
// unconverted; the two names can therefore differ for the same title.
std::string ScreensaverFileName(const std::string& title) { return PlainName(ToWindowsFileName(title)) + ".scr"; }

// The returned summary lists the carried names in packing order and the notes gathered on the way.
// Its pictures keep their sizes and packing sources but no longer their bytes.
BuildSummary BuildScreensaver(const BuildOptions& options, const ProgressReport& progress) {
  BuildSummary summary;
  summary.screensaverName = ScreensaverFileName(options.settings.Title);
  summary.output = OutputPath(options);

  // Everything that can be checked without decoding comes first, so a mistake shows at once.
  const std::string settingsText = FormatSettingsFile(InWindowsText(options.settings));
  // Made absolute first, because a bare name such as "Summer.scr" has an empty parent path, which
  // would not count as a folder.
  const fs::path outputFolder = fs::absolute(summary.output).parent_path();
  if (!fs::is_directory(outputFolder)) {
    throw EMakerError("the folder of the output " + summary.output + " does not exist: " + outputFolder.string());
  }
  if (fs::is_directory(summary.output)) throw EMakerError("the output " + summary.output + " is a folder");
  CheckProgram(options.screensaverProgram, "screensaver", "--screensaver-program");
  if (!options.screensaverOnly) CheckProgram(options.setupProgram, "setup program", "--setup-program");
  const CollectedFiles files = CollectPictureFiles(options.photos);
  for (const std::string& skipped : files.skipped) {
    summary.notes.push_back("left out " + skipped + ": not a JPEG, BMP or PNG file");
  }
  if (files.pictures.empty()) throw EMakerError("no pictures found in what was given");
  std::vector<PictureListLine> listLines;
  if (!options.listPath.empty()) listLines = ParsePictureList(ReadText(options.listPath), options.listPath);
  // Called without a list too: the lines are then empty, and the records come from the pictures
  // and the defaults.
  summary.records = ApplyPictureList(listLines, options.listPath, files.pictures, options.defaults);
  const std::string transitionText = FormatTransitionList(summary.records);
  if (!options.aboutPath.empty()) CheckBitmap(options.aboutPath, "--about");
  if (!options.previewPath.empty()) CheckBitmap(options.previewPath, "--preview");

  // All four names are reserved, whether or not an about or preview picture was given.
  std::vector<std::string> reserved = {std::string(kSettingsFileName), std::string(kTransitionListFileName),
                                       kAboutName, kPreviewName};
  // Each picture's bytes go to the staging folder as soon as they are made: the memory a build
  // needs is that of one picture, however many there are.
  StagingFolder staging;
  summary.pictures = PreparePictures(files.pictures, options.pictures, reserved, progress,
                                     [&staging](CarriedPicture& picture, std::size_t index) {
                                       // A file carried byte for byte is packed from its source; any
                                       // other from the bytes made.
                                       picture.packedFrom =
                                           picture.reencoded || picture.turned
                                               ? staging.Write("picture-" + std::to_string(index),
                                                               picture.bytes.data(), picture.bytes.size())
                                               : picture.sourcePath;
                                       picture.bytes.clear();
                                       // Clearing alone would keep the buffer allocated; this asks
                                       // for the memory back before the next picture.
                                       picture.bytes.shrink_to_fit();
                                     });

  const std::string settingsName(kSettingsFileName), transitionName(kTransitionListFileName);
  // The order of this list is the order of packing: settings, transitions, the optional about and
  // preview pictures, then the photos.
  std::vector<container::PackInput> inputs = {
      {settingsName, staging.Write(settingsName, settingsText.data(), settingsText.size())},
      {transitionName, staging.Write(transitionName, transitionText.data(), transitionText.size())}};
  if (!options.aboutPath.empty()) inputs.push_back({kAboutName, options.aboutPath});
  if (!options.previewPath.empty()) inputs.push_back({kPreviewName, options.previewPath});
  PackedContents contents;
  // Has to run before the pictures join the inputs, so that otherFiles holds just the two to four
  // other files and no picture is counted twice.
  for (const container::PackInput& input : inputs) contents.otherFiles.push_back(FileSize(input.SourcePath));
  for (const CarriedPicture& picture : summary.pictures) {
    inputs.push_back({picture.name, picture.packedFrom});
    contents.pictures.push_back(picture.size);
  }
  for (const container::PackInput& input : inputs) summary.carriedNames.push_back(input.Name);
  contents.screensaverImage = ImageLength(options.screensaverProgram);
  if (!options.screensaverOnly) contents.setupImage = ImageLength(options.setupProgram);
  // Needs all the sizes, so it comes after the pictures are prepared, yet before anything is
  // written to the output.
  RefuseWhatCannotBeCarried(contents, options.pictures);

  auto keepWarnings = [&summary](const container::PackResult& result) {
    for (const std::string& warning : result.Warnings) summary.notes.push_back(warning);
  };
  if (options.screensaverOnly) {
    keepWarnings(container::AppendContainer(options.screensaverProgram, summary.output, inputs));
  } else {
    // The finished screensaver is first written to the staging folder under the name it will
    // carry, then becomes the only input of the setup program's container.
    const std::string screensaver = staging.Path(summary.screensaverName);
    keepWarnings(container::AppendContainer(options.screensaverProgram, screensaver, inputs));
    keepWarnings(
        container::AppendContainer(options.setupProgram, summary.output, {{summary.screensaverName, screensaver}}));
  }
  summary.outputSize = static_cast<std::int64_t>(fs::file_size(summary.output));
  return summary;
}

}  // namespace maker
