#pragma once
// pelkor-sim from the build tree, run for a test: started with --json in a private runtime folder
// (so its port is published there, not among the user's), its events read as they come. It
// speaks English, as its sources do, unless told otherwise.

#include <signal.h>

#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "run_process.h"
#include "temp_dir.h"

namespace pelkor::test {

class SimProcess {
 public:
  using Events = std::vector<nlohmann::json>;

  // Starts `pelkor-sim --json ARGS...` and waits for its "port:" line; Port() is empty if none
  // came within a few seconds. The runtime folder is a private one, or `runtime_dir` if given
  // (for several sims side by side). `environment` changes its environment as RunProcess's does.
  explicit SimProcess(const std::vector<std::string>& args = {},
                      const std::string& runtime_dir = "",
                      const std::vector<std::string>& environment = kToolsInEnglish);
  // Ends it as Ctrl-C would.
  ~SimProcess();
  SimProcess(const SimProcess&) = delete;
  SimProcess& operator=(const SimProcess&) = delete;

  // The published port (the link), as the sim printed it.
  const std::string& Port() const { return port_; }
  // What XDG_RUNTIME_DIR is for the sim.
  const std::string& RuntimeDir() const { return runtime_dir_; }

  // Reads events until `done` holds for all of them so far, or `timeout` passed; returns them.
  Events WaitFor(const std::function<bool(const Events&)>& done,
                 std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // Reads what has come by now.
  Events Drain() {
    return WaitFor([](const Events&) { return true; }, std::chrono::milliseconds(0));
  }
  // Sends `signal` (Ctrl-C's by default), waits for the end and gives the exit status (128 +
  // signal when killed).
  int Stop(int signal = SIGINT);

 private:
  // Reads once, waiting at most `timeout`: bytes read, 0 for none, -1 at the end of the output.
  int ReadLines(std::chrono::milliseconds timeout);

  TempDir runtime_{"pelkor-sim"};
  std::string runtime_dir_;
  int pid_ = -1;
  int out_ = -1;
  std::string port_;
  std::string partial_;
  std::vector<std::string> lines_;
  Events events_;
};

// Events of one kind ("program", "eeprom_overrun", ...).
SimProcess::Events OfKind(const SimProcess::Events& events, const std::string& kind);

}  // namespace pelkor::test
