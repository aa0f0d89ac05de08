#pragma once
// A one-line progress bar on a terminal; silent when the output is no terminal.

#include <cstddef>
#include <cstdio>
#include <string>

namespace maker {

class ProgressBar {
 public:
  ProgressBar(std::FILE* stream, std::string label);
  ~ProgressBar();  // ends the line if one was drawn
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  void Show(std::size_t done, std::size_t total);

 private:
  std::FILE* FStream;
  std::string FLabel;
  bool FEnabled;
  bool FDrawn = false;
};

}  // namespace maker
