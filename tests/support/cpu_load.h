#pragma once
// A busy machine for tests: processes that keep every processor core busy for as long as the
// object lives, at the test's own priority, so that whatever the test runs is scheduled late as
// it would be on a loaded machine.

#include <sys/types.h>

#include <vector>

namespace pelkor::test {

class CpuLoad {
 public:
  // Starts a few spinning processes per core (counting at least two cores).
  CpuLoad();
  // Kills and reaps them.
  ~CpuLoad();
  CpuLoad(const CpuLoad&) = delete;
  CpuLoad& operator=(const CpuLoad&) = delete;

  std::size_t Processes() const { return pids_.size(); }

 private:
  std::vector<pid_t> pids_;
};

}  // namespace pelkor::test
