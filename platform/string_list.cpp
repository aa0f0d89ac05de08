/*
 * Holds text as a list of lines and converts between that list and a file's bytes. LoadFromFile
 * reads the whole file and passes it to SetText, which splits it; SaveToFile writes what Text
 * joins. Line ends are handled here alone, so files are opened in binary mode.
 */
#include "platform/string_list.h"

#include <cstdio>
#include <memory>

#include "common/errors.h"

namespace platform {
namespace {

// unique_ptr calls this only for a non-null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using OpenFile = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

const std::string& TStringList::Strings(int index) const {
  if (index < 0 || index >= Count()) {
    throw saver::EStringListError("List index out of bounds (" + std::to_string(index) + ")");
  }
  return FLines[static_cast<std::size_t>(index)];
}

void TStringList::LoadFromFile(const std::string& path) {
  OpenFile file(std::fopen(path.c_str(), "rb"));
  if (!file) throw saver::EFOpenError("Cannot open file " + path);
  std::string text;
  char buffer[4096];
  std::size_t read;
  while ((read = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) text.append(buffer, read);
  // Checked before SetText, so a read error leaves the old lines in place.
  if (std::ferror(file.get())) throw saver::EInOutError("Read error", 30);
  SetText(text);
}

void TStringList::SaveToFile(const std::string& path) const {
  OpenFile file(std::fopen(path.c_str(), "wb"));
  if (!file) throw saver::EFCreateError("Cannot create file " + path);
  const std::string text = Text();
  const bool written = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
  // Closed here, so that a failure to write out the buffer is reported too.
  if (std::fclose(file.release()) != 0 || !written) throw saver::EInOutError("Disk full", 112);
}

void TStringList::SetText(const std::string& text) {
  // Built aside and moved in last, so text may refer to one of the list's own lines.
  std::vector<std::string> lines;
  std::size_t position = 0;
  while (position < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", position);
    if (end == std::string::npos) {
      lines.push_back(text.substr(position));
      break;
    }
    lines.push_back(text.substr(position, end - position));
    position = end + 1;
    // Skips the LF of a CR LF pair: "a\r\n\nb" gives "a", "" and "b".
    if (text[end] == '\r' && position < text.size() && text[position] == '\n') ++position;
  }
  FLines = std::move(lines);
}

std::string TStringList::Text() const {
  std::string text;
  for (const std::string& line : FLines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

}  // namespace platform
