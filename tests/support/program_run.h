#pragma once
// Runs a built program as a user would from a shell, for the tests of our command-line tools.

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace test_support {

struct ProgramRun {
  int ExitCode = -1;   // -1 when the program could not be started or did not exit by itself
  std::string Output;  // standard output and error together
};

// commandLine is handed to the shell as it is; standard error joins standard output and the
// program gets no input.
inline ProgramRun RunCommandLine(const std::string& commandLine) {
  ProgramRun run;
  FILE* pipe = ::popen((commandLine + " 2>&1 </dev/null").c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) run.Output += buffer;
  const int status = ::pclose(pipe);
  run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace test_support
