#pragma once
// The demo's command line: [picture folder] [/first N] [/pause-at P].

#include <optional>
#include <string>
#include <vector>

namespace transition_demo {

struct DemoOptions {
  std::string PictureFolder;        // empty: the program's own folder
  int FirstStyle = 0;               // 0..127
  std::optional<int> PauseAt;       // pause every transition once Progress reaches this
};

// Throws saver::EConvertError with a message for the user on a bad argument.
DemoOptions ParseDemoOptions(const std::vector<std::string>& arguments);

}  // namespace transition_demo
