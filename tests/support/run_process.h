#pragma once
// Runs a program to its end for tests: arguments without a shell, stdout and stderr captured.

#include <string>
#include <vector>

namespace pelkor::test {

struct ProcessResult {
  int exit_code = -1;  // 128 + signal number when killed by a signal
  std::string out;
  std::string err;
};

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& stdin_text = "");

// pelkorctl from the build tree.
ProcessResult RunPelkorctl(const std::vector<std::string>& args,
                           const std::string& stdin_text = "");

}  // namespace pelkor::test
