// transition-render: frames and contact sheets of the transition styles, for the people who
// make screensavers.

#include <iostream>
#include <string>
#include <vector>

#include "common/errors.h"
#include "dev-tools/transition-render/render_command.h"
#include "dev-tools/transition-render/render_options.h"

namespace {

constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

}  // namespace

int main(int argc, char** argv) {
  // Skips the program's name, so the parser sees only what the user typed.
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  // A bare call counts as a usage error, with the text on the error stream and status 2, while
  // --help prints the same text to standard output and returns 0.
  if (arguments.empty()) {
    std::cerr << render::UsageText();
    return ExitUsage;
  }
  try {
    const render::RenderOptions options = render::ParseRenderOptions(arguments);
    if (options.Help) {
      std::cout << render::UsageText();
      return 0;
    }
    render::RunRender(options, std::cout);
    return 0;
  } catch (const render::UsageError& error) {
    // Usage errors have their own handler ahead of the general one, which gives them status 2 and
    // the hint about --help instead of status 1.
    std::cerr << "transition-render: " << error.what() << "\nTry transition-render --help for the usage.\n";
    return ExitUsage;
  } catch (const std::exception& error) {
    std::cerr << "transition-render: " << error.what() << "\n";
    return ExitFailure;
  }
}
