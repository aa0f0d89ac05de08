/*
 * Catches whatever escapes the program's body, words it by its type and shows it in a box without
 * an owner before answering 1.
 */
#include "platform/last_chance.h"

#include <exception>
#include <new>
#include <string>

#include "platform/error_text.h"

namespace platform {
namespace {

void ShowLastChanceBox(OperatingSystem& system, const std::string& text) {
  system.MessageBoxA(0, text, kLastChanceCaption,
                     message_box::kOk | message_box::kIconError | message_box::kTaskModal);
}

}  // namespace

int RunProgram(OperatingSystem& system, const std::function<void()>& body) {
  try {
    body();
    return 0;
  } catch (const std::bad_alloc&) {
    // Caught ahead of std::exception, its base class, which would otherwise take it and word it
    // through ErrorKind.
    ShowLastChanceBox(system, "EOutOfMemory: Out of memory.");
  } catch (const std::exception& error) {
    ShowLastChanceBox(system, ErrorKind(error) + ": " + WithFullStop(error.what()));
  } catch (...) {
    ShowLastChanceBox(system, "Unknown error.");
  }
  return 1;
}

}  // namespace platform
