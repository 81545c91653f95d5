#include "cpu_load.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

namespace pelkor::test {
namespace {

constexpr unsigned kPerCore = 1;

}  // namespace

CpuLoad::CpuLoad() {
  // Several to a core: the scheduler then shares each core out in slices, as on a machine where
  // many programs want to run.
  const unsigned processes = kPerCore * std::max(2u, std::thread::hardware_concurrency());
  for (unsigned i = 0; i < processes; ++i) {
    const pid_t pid = fork();
    if (pid == 0) {
      volatile unsigned long spin = 0;
      for (;;) spin = spin + 1;
    }
    if (pid > 0) pids_.push_back(pid);
  }
}

CpuLoad::~CpuLoad() {
  for (pid_t pid : pids_) kill(pid, SIGKILL);
  for (pid_t pid : pids_) waitpid(pid, nullptr, 0);
}

}  // namespace pelkor::test
