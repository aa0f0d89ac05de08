#pragma once
// A list of text lines that loads from and saves to a text file.
//
// Loading: a CR, an LF or a CR LF pair each end a line, and a last line without a line end
// still counts; nothing is trimmed. Saving: every line, the last one included, ends in CR LF.

#include <string>
#include <vector>

#include "platform/object.h"

namespace platform {

class TStringList : public TObject {
 public:
  int Count() const { return static_cast<int>(FLines.size()); }
  // Line index; outside 0..Count-1 raises saver::EStringListError "List index out of bounds (%d)".
  const std::string& Strings(int index) const;
  void Add(const std::string& line) { FLines.push_back(line); }
  void Clear() { FLines.clear(); }
  const std::vector<std::string>& Lines() const { return FLines; }

  // Replaces the lines with the file's. A file that cannot be opened raises
  // saver::EFOpenError "Cannot open file <path>" and leaves the list as it was.
  void LoadFromFile(const std::string& path);
  // Writes the lines to the file, replacing it. A file that cannot be created raises
  // saver::EFCreateError "Cannot create file <path>"; a failed write saver::EInOutError.
  void SaveToFile(const std::string& path) const;
  // The lines of a text, split as LoadFromFile splits a file.
  void SetText(const std::string& text);
  // Every line followed by CR LF.
  std::string Text() const;

 private:
  std::vector<std::string> FLines;
};

}  // namespace platform
