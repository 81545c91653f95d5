#pragma once
// Runs a program to its end for tests: arguments without a shell, stdout and stderr captured.

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace pelkor::test {

struct ProcessResult {
  int exit_code = -1;  // 128 + signal number when killed by a signal
  std::string out;
  std::string err;
};

// `environment` changes the program's environment from the test's: "NAME=value" sets NAME,
// a bare "NAME" removes it.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& stdin_text = "",
                         const std::vector<std::string>& environment = {});

// The language the tools' messages are checked in by default: English, as their sources write
// them, whatever the machine running the tests speaks.
inline const std::vector<std::string> kToolsInEnglish = {"LANGUAGE=en"};

// pelkorctl from the build tree, speaking English unless `environment` says otherwise.
ProcessResult RunPelkorctl(const std::vector<std::string>& args, const std::string& stdin_text = "",
                           const std::vector<std::string>& environment = kToolsInEnglish);

// Applies `environment` (as RunProcess takes it) to this process: for a child about to exec.
void ChangeEnvironment(const std::vector<std::string>& environment);

// pelkorctl from the build tree, started in the background with its stdout and stderr written to
// the given paths (a file, or a pseudo-terminal's slave to make it a terminal), so that a test can
// signal it while it runs. It speaks English. The destructor kills and reaps a process still
// running.
class BackgroundPelkorctl {
 public:
  BackgroundPelkorctl(const std::vector<std::string>& args, const std::string& out_path,
                      const std::string& err_path);
  ~BackgroundPelkorctl();
  BackgroundPelkorctl(const BackgroundPelkorctl&) = delete;
  BackgroundPelkorctl& operator=(const BackgroundPelkorctl&) = delete;

  bool Started() const { return pid_ > 0; }
  void Signal(int signal_number);
  // Waits at most `limit` for the exit: its status (128 + signal number when killed by one), or -1
  // when it did not end in time and was killed.
  int Wait(std::chrono::seconds limit);

 private:
  pid_t pid_ = -1;
};

}  // namespace pelkor::test
