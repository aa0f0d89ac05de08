/*
 * Redraws one line in place by starting each drawing with a carriage return; the destructor adds
 * the newline only if something was drawn.
 */
#include "maker/cli/progress_bar.h"

#include <unistd.h>

namespace maker {

ProgressBar::ProgressBar(std::FILE* stream, std::string label)
    : FStream(stream), FLabel(std::move(label)), FEnabled(::isatty(::fileno(stream)) == 1) {}

ProgressBar::~ProgressBar() {
  if (FDrawn) std::fputc('\n', FStream);
}

void ProgressBar::Show(std::size_t done, std::size_t total) {
  if (!FEnabled || total == 0) return;
  constexpr std::size_t kWidth = 30;
  // Rounds down: 7 of 20 fills 10 places. done must not exceed total, or kWidth - filled wraps
  // around.
  const std::size_t filled = done * kWidth / total;
  std::fprintf(FStream, "\r%s [%s%s] %zu/%zu", FLabel.c_str(), std::string(filled, '#').c_str(),
               std::string(kWidth - filled, '.').c_str(), done, total);
  std::fflush(FStream);
  FDrawn = true;
}

}  // namespace maker
