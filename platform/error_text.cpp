/*
 * Prepares an exception's message and class name for display.
 */
#include "platform/error_text.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace platform {

std::string WithFullStop(const std::string& message) {
  if (!message.empty() && message.back() == '.') return message;
  return message + ".";
}

std::string ErrorKind(const std::exception& error) {
  // Through the reference, typeid gives the thrown object's own class, not std::exception.
  const char* mangled = typeid(error).name();
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so it must be released with free.
  const std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                                &std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  // Cuts after the last "::": "saver::EConvertError" becomes "EConvertError".
  const auto scope = name.rfind("::");
  return scope == std::string::npos ? name : name.substr(scope + 2);
}

}  // namespace platform
