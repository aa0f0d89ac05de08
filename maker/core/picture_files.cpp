/*
 * Decides which files count as pictures, in what order they come and under which names they are
 * carried. The decision rests on a file's extension; no file is opened here. CollectPictureFiles
 * expands folders and sorts each by NaturalNameLess, and MakeNamesUnique cleans names with
 * WindowsFileName before it compares them.
 */
#include "maker/core/picture_files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <system_error>

#include "common/text_case.h"
#include "maker/core/maker_error.h"
#include "maker/core/text_paths.h"

namespace maker {
namespace {

namespace fs = std::filesystem;

using saver::Lowercase;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string WindowsFileName(std::string name) {
  for (char& c : name) {
    // The cast matters where char is signed: the bytes of a UTF-8 letter would be negative, so
    // below 32, and each would turn into "_".
    if (static_cast<unsigned char>(c) < 32 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) {
      c = '_';
    }
  }
  return name;
}

const codecs::PictureFormatRow* FormatOfPictureFile(std::string_view path) {
  return codecs::PictureFormatOfExtension(TextFromPath(PathFromText(std::string(path)).extension()));
}

// Walks both names together and decides at the first difference. It must stay a strict order, as
// std::sort relies on it.
bool NaturalNameLess(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      std::size_t endA = i, endB = j;
      while (endA < a.size() && IsDigit(a[endA])) ++endA;
      while (endB < b.size() && IsDigit(b[endB])) ++endB;
      std::string_view digitsA = a.substr(i, endA - i), digitsB = b.substr(j, endB - j);
      // A run of zeros alone finds no other digit; the clamp to its length then makes its value
      // the empty text, less than that of any other number.
      const auto firstA = std::min(digitsA.find_first_not_of('0'), digitsA.size());
      const auto firstB = std::min(digitsB.find_first_not_of('0'), digitsB.size());
      const std::string_view valueA = digitsA.substr(firstA), valueB = digitsB.substr(firstB);
      // Without leading zeros the longer run is the larger number, and equal lengths compare as
      // text: "10" comes after "2". No run is converted to an integer, so a long one cannot
      // overflow.
      if (valueA.size() != valueB.size()) return valueA.size() < valueB.size();
      if (valueA != valueB) return valueA < valueB;
      i = endA;
      j = endB;
      continue;
    }
    const int ca = std::tolower(static_cast<unsigned char>(a[i]));
    const int cb = std::tolower(static_cast<unsigned char>(b[j]));
    if (ca != cb) return ca < cb;
    ++i;
    ++j;
  }
  // One name has run out: "photo" comes before "photo1".
  if ((a.size() - i) != (b.size() - j)) return (a.size() - i) < (b.size() - j);
  return a < b;  // equal but for case or leading zeros: a fixed order all the same
}

CollectedFiles CollectPictureFiles(const std::vector<std::string>& paths) {
  CollectedFiles collected;
  for (const std::string& path : paths) {
    std::error_code error;
    const fs::path folder = PathFromText(path);
    const fs::file_status status = fs::status(folder, error);
    if (fs::is_directory(status)) {
      std::vector<std::string> names;
      // Subfolders are neither entered nor noted, and names starting with a dot are passed over
      // without a note.
      for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (!entry.is_regular_file(error)) continue;
        const std::string name = TextFromPath(entry.path().filename());
        if (name.starts_with('.')) continue;
        if (FormatOfPictureFile(name)) {
          names.push_back(name);
        } else {
          collected.Skipped.push_back(TextFromPath(entry.path()));
        }
      }
      if (error) throw EMakerError("cannot read the folder " + path + ": " + error.message());
      // A directory is listed in no particular order.
      std::sort(names.begin(), names.end(),
                [](const std::string& a, const std::string& b) { return NaturalNameLess(a, b); });
      for (const std::string& name : names) collected.Pictures.push_back(TextFromPath(folder / PathFromText(name)));
    } else if (fs::is_regular_file(status)) {
      if (!FormatOfPictureFile(path)) {
        throw EMakerError(path + " is not a picture the maker reads: it takes " +
                          codecs::PictureFormatNamesWithExtensions(codecs::ReadByThisBuild, " and ") + " files");
      }
      // A file given twice is taken twice.
      collected.Pictures.push_back(path);
    } else if (fs::exists(status)) {
      throw EMakerError(path + " is neither a file nor a folder");
    } else {
      throw EMakerError(path + " does not exist");
    }
  }
  return collected;
}

std::vector<std::string> MakeNamesUnique(const std::vector<std::string>& names,
                                         const std::vector<std::string>& reserved) {
  std::set<std::string> taken;
  // Reserved names are claimed first, so a picture gives way to them.
  for (const std::string& name : reserved) taken.insert(Lowercase(name));
  std::vector<std::string> unique;
  for (const std::string& original : names) {
    const std::string name = WindowsFileName(original);
    const std::size_t dot = name.rfind('.');
    const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    const std::string extension = dot == std::string::npos ? "" : name.substr(dot);
    std::string candidate = name;
    // The insert both tests and claims a name. "A.jpg", "a.jpg", "a.JPG" become "A.jpg",
    // "a-2.jpg", "a-3.JPG", because "a-2.jpg" is taken by then.
    for (int number = 2; !taken.insert(Lowercase(candidate)).second; ++number) {
      candidate = stem + "-" + std::to_string(number) + extension;
    }
    unique.push_back(candidate);
  }
  return unique;
}

}  // namespace maker
