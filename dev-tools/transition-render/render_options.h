#pragma once
// The command line of the frame renderer: what to render, from which pictures, to where.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace render {

// A command line that cannot be carried out; what() says why, in words for the user.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct RenderOptions {
  std::string OldPath;
  std::string NewPath;
  int Step = 4;
  std::vector<int> Styles;      // distinct, in the order given; "all" is 0..127
  std::vector<int> Progresses;  // distinct, in the order given
  std::uint32_t Seed = 1;
  std::string OutDir;     // empty when only a contact sheet is wanted
  std::string SheetPath;  // empty when no contact sheet is wanted
  bool Help = false;
};

// Parses and checks the arguments after the program name. Everything that can be checked
// without touching the disk is checked here, so that nothing is rendered from a bad command.
RenderOptions ParseRenderOptions(const std::vector<std::string>& arguments);

std::string UsageText();

}  // namespace render
