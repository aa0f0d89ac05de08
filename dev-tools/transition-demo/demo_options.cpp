/*
 * Turns the demo's argument strings into a DemoOptions in one pass from left to right, starting
 * from the struct's defaults. Numeric values share one range check, and the first bad argument
 * ends the pass with an exception.
 */
#include "dev-tools/transition-demo/demo_options.h"

#include <cctype>

#include "common/errors.h"

namespace transition_demo {
namespace {

int NumberIn(const std::string& option, const std::string& text, int lowest, int highest) {
  // At most three digits keeps std::stoi from overflowing. Other text becomes -1, which lies below
  // both ranges used here, so "12a" and "1000" are refused just like 128 for /first.
  bool digits = !text.empty() && text.size() <= 3;
  for (const char c : text) digits = digits && std::isdigit(static_cast<unsigned char>(c));
  const int value = digits ? std::stoi(text) : -1;
  if (value < lowest || value > highest) {
    throw saver::EConvertError(option + " wants a number from " + std::to_string(lowest) + " to " +
                               std::to_string(highest) + ", not '" + text + "'");
  }
  return value;
}

}  // namespace

DemoOptions ParseDemoOptions(const std::vector<std::string>& arguments) {
  DemoOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    if (argument == "/first" || argument == "/pause-at") {
      if (!hasValue) throw saver::EConvertError(argument + " wants a number");
      // Stepping i here keeps the value from being read again as a folder.
      const std::string& value = arguments[++i];
      if (argument == "/first")
        options.FirstStyle = NumberIn(argument, value, 0, 127);
      else
        options.PauseAt = NumberIn(argument, value, 1, 99);
    } else if (!argument.empty() && argument[0] == '/') {
      throw saver::EConvertError("Unknown option " + argument + " (use [folder] [/first N] [/pause-at P])");
    } else {
      options.PictureFolder = argument;
    }
  }
  return options;
}

}  // namespace transition_demo
