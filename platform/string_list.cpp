/*
 * Holds text as separate lines and moves it to and from files in binary mode, so that the C
 * library translates no line ends. Loading reads the whole file before SetText splits it; saving
 * joins the lines through Text and writes them in one call.
 */
#include "platform/string_list.h"

#include <cstdio>
#include <memory>

#include "common/errors.h"
#include "show_files/text_lines.h"

namespace platform {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using OpenFile = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

const std::string& TStringList::Strings(int index) const {
  // Checked while still signed: the cast below would turn -1 into a huge index.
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
  // fread returns 0 at the end and on an error alike. Throwing before SetText keeps the old lines.
  if (std::ferror(file.get())) throw saver::EInOutError("Read error", 30);
  SetText(text);
}

void TStringList::SaveToFile(const std::string& path) const {
  OpenFile file(std::fopen(path.c_str(), "wb"));
  if (!file) throw saver::EFCreateError("Cannot create file " + path);
  const std::string text = Text();
  // The result is kept rather than thrown on, so the file is closed first either way.
  const bool written = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
  // Closed here, so that a failure to write out the buffer is reported too.
  if (std::fclose(file.release()) != 0 || !written) throw saver::EInOutError("Disk full", 112);
}

void TStringList::SetText(const std::string& text) {
  FLines = show_files::SplitLines(text);
}

std::string TStringList::Text() const {
  std::string text;
  for (const std::string& line : FLines) {
    text += line;
    text += show_files::kLineEnd;
  }
  return text;
}

}  // namespace platform
