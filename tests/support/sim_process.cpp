/*
 * Runs the simulator as a child and turns its output into events. The constructor forks it with
 * stdout on a pipe and reads until the first line, which carries the port; ReadLines then cuts the
 * stream into lines and parses each later one as JSON. WaitFor drives those reads from the calling
 * thread, so events are gathered only while a call is in progress.
 */
#include "sim_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#ifndef PELKOR_SIM_PATH
#define PELKOR_SIM_PATH "pelkor-sim"
#endif

namespace pelkor::test {

// runtime_ is declared ahead of runtime_dir_, so its path exists by the time the initializer uses
// it.
SimProcess::SimProcess(const std::vector<std::string>& args, const std::string& runtime_dir,
                       const std::vector<std::string>& environment)
    : runtime_dir_(runtime_dir.empty() ? runtime_.Path() : runtime_dir) {
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const std::string program = PELKOR_SIM_PATH;
  std::vector<std::string> all = {program, "--json"};
  all.insert(all.end(), args.begin(), args.end());
  pid_ = fork();
  if (pid_ == 0) {
    dup2(out[1], 1);
    setenv("XDG_RUNTIME_DIR", runtime_dir_.c_str(), 1);
    // Applied after XDG_RUNTIME_DIR is set, so an entry in `environment` can override that too.
    ChangeEnvironment(environment);
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  // With the parent's write end closed, the read reports the end once the sim's side is gone.
  close(out[1]);
  out_ = out[0];
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (lines_.empty() && std::chrono::steady_clock::now() < deadline) {
    if (ReadLines(std::chrono::milliseconds(100)) < 0) break;
  }
  if (!lines_.empty() && lines_[0].rfind("port: ", 0) == 0) port_ = lines_[0].substr(6);
}

SimProcess::~SimProcess() {
  Stop();
  if (out_ >= 0) close(out_);
}

int SimProcess::ReadLines(std::chrono::milliseconds timeout) {
  if (out_ < 0) return -1;
  pollfd p{out_, POLLIN, 0};
  // A timeout and a failed poll both count as "nothing yet"; only an ended or failing read closes
  // out_.
  if (poll(&p, 1, static_cast<int>(timeout.count())) <= 0) return 0;
  char buf[4096];
  const ssize_t n = read(out_, buf, sizeof buf);
  if (n <= 0) {
    close(out_);
    out_ = -1;
    return -1;
  }
  partial_.append(buf, static_cast<std::size_t>(n));
  // A read may stop in mid-line, so the tail waits in partial_ for the next one.
  for (std::size_t nl; (nl = partial_.find('\n')) != std::string::npos;) {
    lines_.push_back(partial_.substr(0, nl));
    partial_.erase(0, nl + 1);
    // The first line is the port line, not JSON, hence the size check. Any later line that isn't
    // JSON makes parse throw.
    if (lines_.size() > 1) events_.push_back(nlohmann::json::parse(lines_.back()));
  }
  return static_cast<int>(n);
}

SimProcess::Events SimProcess::WaitFor(const std::function<bool(const Events&)>& done,
                                       std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    while (ReadLines(std::chrono::milliseconds(0)) > 0) {
    }
    // Tested before the deadline, so a zero timeout, as in Drain, still takes in what has already
    // arrived.
    if (done(events_)) return events_;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || out_ < 0) return events_;
    ReadLines(std::min(left, std::chrono::milliseconds(50)));
  }
}

// A second call, such as the destructor's after a test's own, finds pid_ at -1 and sends nothing.
// out_ stays open, so the last events can still be read after the sim has ended.
int SimProcess::Stop(int signal) {
  if (pid_ <= 0) return -1;
  kill(pid_, signal);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

SimProcess::Events OfKind(const SimProcess::Events& events, const std::string& kind) {
  SimProcess::Events found;
  for (const auto& e : events) {
    if (e.value("event", "") == kind) found.push_back(e);
  }
  return found;
}

}  // namespace pelkor::test
