#pragma once
// What the fuzz targets share: a scratch folder of their own, files written from the input,
// and the rule that only the system's own errors may end a reading.
//
// A target returns normally for every input the code refuses with one of its errors
// (saver::Exception and its kinds). Anything else, an exception of another kind, a crash or a
// sanitizer report, ends the run and is a fault.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "common/errors.h"
#include "tests/support/scratch_folder.h"

namespace fuzz {

// Stops the run with a message: a property of the code under test does not hold.
[[noreturn]] inline void Fail(const std::string& message) {
  std::fprintf(stderr, "FUZZ PROPERTY BROKEN: %s\n", message.c_str());
  std::fflush(stderr);
  std::abort();
}

// Where values are stored that must be computed, so that the reads producing them stay.
inline volatile unsigned gSink = 0;

inline void Expect(bool condition, const std::string& message) {
  if (!condition) Fail(message);
}

// A fresh, empty folder of the target's own, removed with its content when the object goes
// (for a static one, when the process ends normally).
using test_support::ScratchFolder;

inline void WriteFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  file.close();
  if (!file) Fail("cannot write " + path.string());
}

// Runs the reading; the system's own errors are the expected answer to bad input.
template <class Reading>
void Refusing(Reading&& reading) {
  try {
    reading();
  } catch (const saver::Exception&) {
  }
}

}  // namespace fuzz
