/*
 * Reads the text of a picture list into lines and lays these over the default record of each
 * picture. ParsePictureList checks the form and the values without knowing the pictures;
 * ApplyPictureList then matches names. A value left out stays an empty optional between the two,
 * which is how a default survives.
 */
#include "maker/core/picture_list.h"

#include <filesystem>

#include "maker/core/list_spacing.h"
#include "maker/core/maker_error.h"
#include "maker/core/style_choice.h"
#include "maker/core/text_paths.h"
#include "maker/core/value_ranges.h"
#include "show_files/text_lines.h"

namespace maker {
namespace {

// Gives one field more than there are bars, so at least one even for an empty line: "a.jpg | | 5"
// gives "a.jpg", "" and "5".
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t bar; (bar = line.find('|', start)) != std::string::npos; start = bar + 1) {
    fields.push_back(Trimmed(line.substr(start, bar - start)));
  }
  fields.push_back(Trimmed(line.substr(start)));
  return fields;
}

// An empty field is no fault but means "not given". The range is tested before the value is
// narrowed to int.
std::optional<int> Number(const std::string& text, WholeRange range, const std::string& where,
                          const std::string& what) {
  if (text.empty()) return std::nullopt;
  const std::optional<long long> value = WholeNumber(text);
  if (!value || !range.Holds(*value)) {
    throw EMakerError(where + ": the " + what + " must be a whole number from " + std::to_string(range.Low) + " to " +
                      std::to_string(range.High) + ", not \"" + text + "\"");
  }
  return static_cast<int>(*value);
}

// Makes paths comparable by their spelling alone: "x/../a.jpg" and "a.jpg" become the same place.
// The file need not exist, and links are not followed.
std::filesystem::path Place(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return (error ? path : absolute).lexically_normal();
}

}  // namespace

std::vector<PictureListLine> ParsePictureList(const std::string& text, const std::string& fileName) {
  std::vector<PictureListLine> lines;
  const std::vector<std::string> rows = show_files::SplitLines(text);
  for (std::size_t index = 0; index < rows.size(); ++index) {
    const std::string row = Trimmed(rows[index]);
    const std::string where = fileName + " line " + std::to_string(index + 1);
    // Must come before the test for notes, which would swallow this line since it starts with "#"
    // too.
    if (row.starts_with(kCaptionLineStart)) {
      // Blank lines and notes in between add nothing to lines, so a caption below them still
      // belongs to the last picture.
      if (lines.empty() || lines.back().Caption) {
        throw EMakerError(where + ": a caption line \"" + std::string(kCaptionLineStart) +
                          " TEXT\" belongs right under its picture's line, once");
      }
      // A bare "#:" stores an empty caption, not a missing one, and so overrides a default
      // caption.
      lines.back().Caption = Trimmed(row.substr(kCaptionLineStart.size()));
      continue;
    }
    if (row.empty() || row.starts_with('#')) continue;
    const std::vector<std::string> fields = Fields(row);
    if (fields.size() > 4) throw EMakerError(where + ": at most four fields, PICTURE | STYLE | STEP | HOLD");
    if (fields[0].empty()) throw EMakerError(where + ": the picture is missing");
    PictureListLine line;
    line.LineNumber = static_cast<int>(index + 1);
    line.Picture = fields[0];
    if (fields.size() > 1 && !fields[1].empty()) {
      // Caught only to put the file and line in front of the message.
      try {
        line.Style = ChooseStyle(fields[1]);
      } catch (const EMakerError& error) {
        throw EMakerError(where + ": " + error.what());
      }
    }
    if (fields.size() > 2) line.Step = Number(fields[2], kStepRange, where, "step");
    if (fields.size() > 3) line.Hold = Number(fields[3], kHoldSecondsRange, where, "hold");
    lines.push_back(line);
  }
  return lines;
}

std::vector<PictureRecord> ApplyPictureList(const std::vector<PictureListLine>& lines, const std::string& fileName,
                                            const std::vector<std::string>& picturePaths,
                                            const PictureRecord& defaults) {
  // Pictures the list does not name keep the defaults, so an empty list is fine.
  std::vector<PictureRecord> records(picturePaths.size(), defaults);
  const std::filesystem::path listFolder = PathFromText(fileName).parent_path();
  std::vector<std::filesystem::path> places;  // where each picture is, to match a path from the list's folder
  for (const std::string& picture : picturePaths) places.push_back(Place(PathFromText(picture)));
  for (const PictureListLine& line : lines) {
    bool found = false;
    // An absolute path in the list replaces the list's folder when joined.
    const std::filesystem::path place = Place(listFolder / PathFromText(line.Picture));
    for (std::size_t i = 0; i < picturePaths.size(); ++i) {
      const std::string name = TextFromPath(PathFromText(picturePaths[i]).filename());
      // The search goes on after a match: a bare file name sets every picture of that name,
      // whatever its folder. Where two lines match one picture, the later wins, value by value.
      if (line.Picture != picturePaths[i] && line.Picture != name && place != places[i]) continue;
      found = true;
      if (line.Style) records[i].TransitionStyle = *line.Style;
      if (line.Step) records[i].StepSize = *line.Step;
      if (line.Hold) records[i].HoldSeconds = *line.Hold;
      if (line.Caption) records[i].Caption = *line.Caption;
    }
    if (!found) {
      throw EMakerError(fileName + " line " + std::to_string(line.LineNumber) + ": \"" + line.Picture +
                        "\" is none of the pictures given");
    }
  }
  return records;
}

}  // namespace maker
