#pragma once
// How errors are worded in the error boxes.

#include <exception>
#include <string>

namespace platform {

// The message with a full stop appended, unless it ends in one.
std::string WithFullStop(const std::string& message);

// The error's class name without its namespace: "EInOutError".
std::string ErrorKind(const std::exception& error);

}  // namespace platform
