#pragma once
// The outermost frame of a program: an error that no event handler caught (one raised
// before the message loop runs, for instance) ends up here.

#include <functional>

#include "platform/operating_system.h"

namespace platform {

inline constexpr char kLastChanceCaption[] = "Application Error";

// Runs body and answers the program's exit code: 0, or 1 after an error that escaped body,
// which is first shown in a task-modal error box captioned "Application Error" that names
// the error's kind and message ("EInOutError: File not found.").
int RunProgram(OperatingSystem& system, const std::function<void()>& body);

}  // namespace platform
