/*
 * Prints a readable listing of what a screensaver carries. ListCarriedFiles starts ListAt, which
 * goes over the container's entries twice: first to print a line for each and collect the picture
 * names, then to open up settings, transition lists and nested screensavers. A nested one goes
 * through ListNested back into ListAt with a deeper indent. The bool passed up is true only when
 * this container and those nested in it were read without a problem.
 */
#include "saver_listing.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <vector>

#include "common/errors.h"
#include "container/writer.h"
#include "graphics/bmp_format.h"
#include "jpeg_turning.h"
#include "saver_settings.h"
#include "style_choice.h"
#include "text_encoding.h"

namespace maker {
namespace {

namespace fs = std::filesystem;

std::string Lowercase(std::string text) {
  // The lambda takes unsigned char because std::tolower is undefined for the negative values that
  // bytes from 0x80 up have in a signed char.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The extension as the screensaver takes it, case kept: from the last dot on.
std::string ExtensionOf(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? "" : name.substr(dot);
}

// The screensaver's own rule for which carried files are pictures.
bool IsPicture(const std::string& name) {
  // Case counts here, so "X.DAT" passes as a picture, and ListAt does not print it as settings
  // either. A name without a dot passes too.
  const std::string extension = ExtensionOf(name);
  return extension != ".dat" && extension != ".pic" && extension != ".wav" && name != "about.bmp" &&
         name != "preview.bmp";
}

// Reads DataSize bytes starting 260 bytes after HeaderOffset. A failed open or a short read gives
// an empty string, never a partial one.
std::string ReadEntry(const std::string& path, const container::ListedEntry& entry) {
  std::ifstream file(path, std::ios::binary);
  file.seekg(entry.HeaderOffset + 260);
  std::string data(entry.DataSize, '\0');
  file.read(data.data(), static_cast<std::streamsize>(data.size()));
  if (!file) data.clear();
  return data;
}

// "1920 x 1080": a carried picture's size as the show puts it on the screen, turned by its
// EXIF orientation; empty for a file that does not read as a picture.
std::string ShownSize(const std::string& name, const std::string& data) {
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
  const std::string extension = Lowercase(ExtensionOf(name));
  std::optional<graphics::PixelSize> size;
  if (extension == ".jpg" || extension == ".jpeg") {
    size = JpegSizeAsShown(bytes);
  } else if (extension == ".bmp") {
    // An undecodable bitmap costs only its size in the listing; the exception must not end the
    // whole run.
    try {
      const graphics::Bitmap bitmap = graphics::decodeBmp(bytes);
      size = graphics::PixelSize{bitmap.width(), bitmap.height()};
    } catch (const saver::Exception&) {
    }
  }
  if (!size) return "";
  return std::to_string(size->width) + " x " + std::to_string(size->height);
}

void ShowSettings(const std::string& text, const std::string& indent, std::ostream& out) {
  const std::vector<std::string> lines = SplitSettingsLines(text);
  for (std::size_t i = 0; i < kSettingsFieldNames.size(); ++i) {
    out << indent << std::setw(2) << i + 1 << "  " << std::left << std::setw(18) << kSettingsFieldNames[i]
        << std::right;
    if (i < lines.size()) {
      out << "\"" << FromWindowsText(lines[i]) << "\"";
      // Indexes 0, 3 and 4 are ChangeResolution, StretchPictures and FineStretch. Only the exact
      // text "1" counts as on; "true" shows as off.
      if (i == 0 || i == 3 || i == 4) out << (lines[i] == "1" ? "  (on)" : "  (off)");
    } else {
      out << "(missing)";
    }
    out << "\n";
  }
  if (lines.size() > kSettingsFieldNames.size()) {
    out << indent << "    and " << lines.size() - kSettingsFieldNames.size() << " more lines, which are not read\n";
  }
}

void ShowTransitionList(const std::string& text, const std::vector<std::string>& pictures,
                        const std::string& indent, std::ostream& out) {
  const std::vector<std::string> lines = SplitSettingsLines(text);
  const std::size_t records = lines.size() / 5;
  out << indent << "   #  " << std::left << std::setw(24) << "picture" << std::setw(10) << "StepSize" << std::setw(13)
      << "HoldSeconds" << "TransitionStyle" << std::right << "\n";
  // The longer list sets the row count, so a picture without a record and a record without a
  // picture both show.
  for (std::size_t k = 0; k < std::max(records, pictures.size()); ++k) {
    const std::string picture = k < pictures.size() ? FromWindowsText(pictures[k]) : "(no picture)";
    out << indent << std::setw(4) << k << "  " << std::left << std::setw(24) << picture;
    if (k < records) {
      out << std::setw(10) << lines[5 * k] << std::setw(13) << lines[5 * k + 1]
          << DescribeStoredStyle(lines[5 * k + 2]);
      if (k == 0) out << "; at the start of the show: 0 Swap";
    } else {
      out << "(no record: the show stops with an error here)";
    }
    out << std::right << "\n";
  }
  if (lines.size() % 5 != 0) out << indent << "      " << lines.size() % 5 << " lines after the last whole record\n";
}

bool ListAt(const std::string& path, const std::string& shownName, const std::string& indent, std::ostream& out);

// A carried screensaver is written to a temporary file to be listed in turn.
bool ListNested(const std::string& data, const std::string& name, const std::string& indent, std::ostream& out) {
  std::string pattern = (fs::temp_directory_path() / "saver-maker-list-XXXXXX").string();
  // mkstemp writes the real name over the X's in pattern, so it needs a writable buffer. The
  // descriptor is only closed, since the file is opened again by name.
  const int descriptor = ::mkstemp(pattern.data());
  if (descriptor < 0) return false;
  ::close(descriptor);
  // Deletes the temporary file when ListAt has returned or thrown. The error_code form of
  // fs::remove reports a failure instead of throwing from the destructor.
  struct Remove {
    std::string path;
    ~Remove() {
      std::error_code ignored;
      fs::remove(path, ignored);
    }
  } remove{pattern};
  // The unnamed stream closes at the end of this statement, which flushes the bytes before ListAt
  // opens the file.
  std::ofstream(pattern, std::ios::binary).write(data.data(), static_cast<std::streamsize>(data.size()));
  return ListAt(pattern, name, indent, out);
}

bool ListAt(const std::string& path, const std::string& shownName, const std::string& indent, std::ostream& out) {
  const auto listing = container::ListContainer(path);
  if (!listing) {
    out << indent << shownName << " carries no files\n";
    return false;
  }
  out << indent << shownName << ": " << listing->EntryCount << (listing->EntryCount == 1 ? " file" : " files")
      << " behind " << listing->FirstEntryOffset << " bytes of program\n";
  std::vector<std::string> pictures;
  for (const container::ListedEntry& entry : listing->Entries) {
    // IsPicture lets .scr through, so it is ruled out here; a nested screensaver in pictures would
    // shift the pairing with the records.
    const bool picture = IsPicture(entry.Name) && Lowercase(ExtensionOf(entry.Name)) != ".scr";
    out << indent << std::setw(12) << entry.DataSize << "  " << FromWindowsText(entry.Name);
    if (picture) {
      const std::string size = ShownSize(entry.Name, ReadEntry(path, entry));
      if (!size.empty()) out << "  (" << size << ")";
      pictures.push_back(entry.Name);
    }
    out << "\n";
  }
  bool sound = listing->Problem.empty();
  if (!sound) out << indent << "damaged container: " << listing->Problem << "\n";
  // This needs a second pass because a transition list may be stored ahead of the pictures it is
  // paired with. It runs for a damaged container too, on the entries listed.
  for (const container::ListedEntry& entry : listing->Entries) {
    const std::string extension = ExtensionOf(entry.Name);
    if (extension == ".dat") {
      out << "\n" << indent << entry.Name << ", the settings:\n";
      ShowSettings(ReadEntry(path, entry), indent + "  ", out);
    } else if (extension == ".pic") {
      out << "\n" << indent << entry.Name << ", the transition list:\n";
      ShowTransitionList(ReadEntry(path, entry), pictures, indent + "  ", out);
    } else if (Lowercase(extension) == ".scr") {
      out << "\n";
      // ListNested stands first so that && cannot skip it: the nested files are listed even when
      // sound is already false.
      sound = ListNested(ReadEntry(path, entry), FromWindowsText(entry.Name), indent + "  ", out) && sound;
    }
  }
  return sound;
}

}  // namespace

bool ListCarriedFiles(const std::string& path, std::ostream& out) { return ListAt(path, path, "", out); }

}  // namespace maker
