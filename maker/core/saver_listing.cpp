#include "maker/core/saver_listing.h"

#include <algorithm>
#include <cstdint>
#include <cctype>
#include <iomanip>
#include <vector>

#include "common/errors.h"
#include "common/text_case.h"
#include "container/reader.h"
#include "container/writer.h"
#include "codecs/bmp_format.h"
#include "codecs/jpeg_turning.h"
#include "codecs/song_decoder.h"
#include "maker/core/saver_settings.h"
#include "maker/core/song_files.h"
#include "show_files/carried_songs.h"
#include "maker/core/style_choice.h"
#include "maker/core/temporary_folder.h"
#include "maker/core/text_encoding.h"
#include "maker/core/text_paths.h"
#include "show_files/text_lines.h"

namespace maker {
namespace {


using saver::Lowercase;

// The screensaver's own rule for which carried files are pictures.
bool IsPicture(const std::string& name) {
  return show_files::KindOfCarriedFile(name, "") == show_files::CarriedFile::Picture;
}

std::string ExtensionOf(const std::string& name) { return std::string(show_files::ExtensionOf(name)); }

// The entry's data, or its first limit bytes; empty when the file holds less.
std::string ReadEntry(const std::string& path, const container::ListedEntry& entry,
                      std::uint32_t limit = UINT32_MAX) {
  try {
    container::BinaryFile file = container::BinaryFile::OpenForReading(SystemPath(path));
    return container::ReadEntryDataAt(file, entry.HeaderOffset, std::min(entry.DataSize, limit));
  } catch (const saver::EInOutError&) {
    return "";
  }
}

// A JPEG's headers, with its size and orientation, come before its pixels: a camera's stay
// within the first 64 KiB (an EXIF block with its thumbnail is at most that), so a listing of
// thousands of photographs reads that much of each instead of all of it.
constexpr std::uint32_t kJpegHeadersLimit = 64 * 1024;

// What a line of a field means, beside its text where that is not plain.
std::string Meaning(const show_files::Field& field, const std::string& line) {
  if (field.Kind == show_files::FieldKind::Flag) return line == "1" ? "  (on)" : "  (off)";
  if (const show_files::FieldChoice* choice = show_files::ChoiceOf(field, line)) {
    return std::string("  (") + std::string(choice->Word) +
           (choice->Value == line ? ")" : ": an unknown value reads so)");
  }
  return "";
}

std::span<const std::uint8_t> BytesOf(const std::string& data) {
  return {reinterpret_cast<const std::uint8_t*>(data.data()), data.size()};
}

// "1920 x 1080": a carried picture's size as the show puts it on the screen, turned by its
// EXIF orientation; empty for a file that does not read as a picture.
std::string ShownSize(const std::string& path, const container::ListedEntry& entry) {
  const std::string extension = Lowercase(ExtensionOf(entry.Name));
  std::optional<graphics::PixelSize> size;
  if (extension == ".jpg" || extension == ".jpeg") {
    size = codecs::JpegSizeAsShown(BytesOf(ReadEntry(path, entry, kJpegHeadersLimit)));
    // Headers longer than that (large blocks of the camera's own) are read whole.
    if (!size && entry.DataSize > kJpegHeadersLimit) size = codecs::JpegSizeAsShown(BytesOf(ReadEntry(path, entry)));
  } else if (extension == ".bmp") {
    try {
      const graphics::Bitmap bitmap = codecs::DecodeBmp(BytesOf(ReadEntry(path, entry)));
      size = graphics::PixelSize{bitmap.Width(), bitmap.Height()};
    } catch (const saver::Exception&) {
    }
  }
  if (!size) return "";
  return std::to_string(size->Width) + " x " + std::to_string(size->Height);
}

// "song, 3:07" for a carried song the show can play; the reason where it cannot.
std::string SongDescription(const std::string& path, const container::ListedEntry& entry) {
  const std::string data = ReadEntry(path, entry);
  try {
    const codecs::SongCheck song = codecs::CheckSong(std::vector<std::uint8_t>(data.begin(), data.end()));
    return "song, " + LengthText(song.Seconds()) + ", " + std::to_string(song.SampleRate) + " Hz";
  } catch (const codecs::ESongError& error) {
    return std::string("a song the show cannot play: ") + error.what();
  }
}

void ShowSettings(const std::string& text, const std::string& indent, std::ostream& out) {
  const std::vector<std::string> lines = show_files::SplitLines(text);
  for (const show_files::Field& field : dat::kFields) {
    const std::size_t i = static_cast<std::size_t>(field.Line - 1);
    out << indent << std::setw(2) << field.Line << "  " << std::left << std::setw(18) << field.Name << std::right;
    if (i < lines.size()) {
      out << "\"" << FromWindowsText(lines[i]) << "\"" << Meaning(field, lines[i]);
    } else if (field.Optional()) {
      out << "(missing, so " << field.WhenMissing << ")" << Meaning(field, field.WhenMissing);
    } else {
      out << "(missing)";
    }
    out << "\n";
  }
  if (lines.size() > std::size(dat::kFields)) {
    out << indent << "    and " << lines.size() - std::size(dat::kFields) << " more lines, which are not read\n";
  }
}

// "taken 2023:07:14 18:30:00; caption "..."" on a line of its own under the record, for what the
// record carries of its photo; nothing when it carries neither.
std::string PhotoTexts(const std::string& dateTaken, const std::string& caption, const std::string& indent) {
  const auto given = [](const std::string& line) { return !line.empty() && line != " "; };
  if (!given(dateTaken) && !given(caption)) return "";
  std::string texts = "\n" + indent + std::string(30, ' ');
  if (given(dateTaken)) texts += "taken " + dateTaken + (given(caption) ? "; " : "");
  if (given(caption)) texts += "caption \"" + FromWindowsText(caption) + "\"";
  return texts;
}

void ShowTransitionList(const std::string& text, const std::vector<std::string>& pictures,
                        const std::string& indent, std::ostream& out) {
  const std::vector<std::string> lines = show_files::SplitLines(text);
  constexpr std::size_t kRecordLines = picture_record::kLineCount;
  const std::size_t records = lines.size() / kRecordLines;
  out << indent << "   #  " << std::left << std::setw(24) << "picture" << std::setw(10) << picture_record::StepSize.Name
      << std::setw(13) << picture_record::HoldSeconds.Name << picture_record::TransitionStyle.Name << std::right
      << "\n";
  for (std::size_t k = 0; k < std::max(records, pictures.size()); ++k) {
    const std::string picture = k < pictures.size() ? FromWindowsText(pictures[k]) : "(no picture)";
    out << indent << std::setw(4) << k << "  " << std::left << std::setw(24) << picture;
    if (k < records) {
      const auto field = [&](const show_files::Field& f) { return lines[kRecordLines * k + f.Line - 1]; };
      out << std::setw(10) << field(picture_record::StepSize) << std::setw(13) << field(picture_record::HoldSeconds)
          << DescribeStoredStyle(field(picture_record::TransitionStyle));
      if (k == 0) out << "; at the start of the show: " << DescribeStoredStyle(kFirstPictureStyle);
      out << PhotoTexts(field(picture_record::DateTaken), field(picture_record::Caption), indent);
    } else {
      out << "(no record: the show stops with an error here)";
    }
    out << std::right << "\n";
  }
  if (lines.size() % kRecordLines != 0) {
    out << indent << "      " << lines.size() % kRecordLines << " lines after the last whole record\n";
  }
}

bool ListAt(const std::string& path, const std::string& shownName, const std::string& indent, std::ostream& out);

// A carried screensaver is written to a temporary file to be listed in turn.
bool ListNested(const std::string& data, const std::string& name, const std::string& indent, std::ostream& out) {
  const TemporaryFolder folder("saver-maker-list-");
  return ListAt(folder.Write("nested.scr", data.data(), data.size()), name, indent, out);
}

bool ListAt(const std::string& path, const std::string& shownName, const std::string& indent, std::ostream& out) {
  const auto listing = container::ListContainer(SystemPath(path));
  if (!listing) {
    out << indent << shownName << " carries no files\n";
    return false;
  }
  out << indent << shownName << ": " << listing->EntryCount << (listing->EntryCount == 1 ? " file" : " files")
      << " behind " << listing->FirstEntryOffset << " bytes of program\n";
  std::vector<std::string> pictures;
  for (const container::ListedEntry& entry : listing->Entries) {
    const bool picture = IsPicture(entry.Name) && Lowercase(ExtensionOf(entry.Name)) != ".scr";
    out << indent << std::setw(12) << entry.DataSize << "  " << FromWindowsText(entry.Name);
    if (show_files::IsCarriedSong(entry.Name)) out << "  (" << SongDescription(path, entry) << ")";
    if (picture) {
      const std::string size = ShownSize(path, entry);
      if (!size.empty()) out << "  (" << size << ")";
      pictures.push_back(entry.Name);
    }
    out << "\n";
  }
  bool sound = listing->Problem.empty();
  if (!sound) out << indent << "damaged container: " << listing->Problem << "\n";
  for (const container::ListedEntry& entry : listing->Entries) {
    const std::string extension = ExtensionOf(entry.Name);
    const show_files::CarriedFile kind = show_files::KindOfCarriedFile(entry.Name, "");
    if (kind == show_files::CarriedFile::Settings) {
      out << "\n" << indent << entry.Name << ", the settings:\n";
      ShowSettings(ReadEntry(path, entry), indent + "  ", out);
    } else if (kind == show_files::CarriedFile::TransitionList) {
      out << "\n" << indent << entry.Name << ", the transition list:\n";
      ShowTransitionList(ReadEntry(path, entry), pictures, indent + "  ", out);
    } else if (Lowercase(extension) == ".scr") {
      out << "\n";
      sound = ListNested(ReadEntry(path, entry), FromWindowsText(entry.Name), indent + "  ", out) && sound;
    }
  }
  return sound;
}

}  // namespace

bool ListCarriedFiles(const std::string& path, std::ostream& out) { return ListAt(path, path, "", out); }

}  // namespace maker
