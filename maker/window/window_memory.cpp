/*
 * Loads and saves a window's size and two folders as text values under one registry key. Reading
 * starts from the struct's defaults and replaces them value by value with what can be read.
 * Standard exceptions from reading or writing a value are swallowed, so the caller is not told of
 * them.
 */
#include "maker/window/window_memory.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "platform/registry.h"

namespace maker_window {
namespace {

// The window is never remembered smaller than its controls need, nor larger than a screen; the
// window itself keeps to its own smallest size.
constexpr int kSmallestWidth = 760, kSmallestHeight = 600, kLargestSide = 16384;

}  // namespace

WindowMemory ReadWindowMemory(platform::OperatingSystem& system) {
  WindowMemory memory;
  platform::TRegistry registry(system);
  if (!registry.OpenKey(kMemoryKey, false)) return memory;
  try {
    int width = 0, height = 0;
    // Both numbers must parse or the default size stays: "1200" alone counts as 1. "1200x500"
    // passes and is clamped to 1200 by 600.
    if (std::sscanf(registry.ReadString("WindowSize").c_str(), "%dx%d", &width, &height) == 2) {
      memory.Width = std::clamp(width, kSmallestWidth, kLargestSide);
      memory.Height = std::clamp(height, kSmallestHeight, kLargestSide);
    }
  } catch (const std::exception&) {
  }
  // Each value has its own try, so one that cannot be read does not cost the next.
  try {
    memory.LastFolder = registry.ReadString("LastFolder");
  } catch (const std::exception&) {
  }
  try {
    memory.LastBuildFolder = registry.ReadString("LastBuildFolder");
  } catch (const std::exception&) {
  }
  return memory;
}

void WriteWindowMemory(platform::OperatingSystem& system, const WindowMemory& memory) {
  platform::TRegistry registry(system);
  try {
    if (!registry.OpenKey(kMemoryKey, true)) return;
    // The size is stored as given; the limits are applied on reading.
    registry.WriteString("WindowSize", std::to_string(memory.Width) + "x" + std::to_string(memory.Height));
    registry.WriteString("LastFolder", memory.LastFolder);
    registry.WriteString("LastBuildFolder", memory.LastBuildFolder);
  } catch (const std::exception&) {
  }
}

}  // namespace maker_window
