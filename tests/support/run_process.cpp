/*
 * Runs programs for tests in two ways. RunProcess forks, feeds the child's stdin and gathers
 * stdout and stderr through pipes until both end, then reaps it. BackgroundPelkorctl spawns its
 * program with output going to paths, keeps the pid, and leaves the test to signal it and wait.
 * Both turn a wait status into one number, so a normal exit and a death by signal can be told
 * apart.
 */
#include "run_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

#ifndef PELKORCTL_PATH
#define PELKORCTL_PATH "pelkorctl"
#endif

namespace pelkor::test {

void ChangeEnvironment(const std::vector<std::string>& environment) {
  for (const std::string& change : environment) {
    // "LANGUAGE=en" splits at index 8: the name is the first 8 characters and the value starts at
    // 9. A further '=' stays in the value, and "NAME=" sets NAME to an empty value rather than
    // removing it.
    const std::size_t equals = change.find('=');
    if (equals == std::string::npos) {
      unsetenv(change.c_str());
    } else {
      setenv(change.substr(0, equals).c_str(), change.c_str() + equals + 1, 1);
    }
  }
}

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& stdin_text,
                         const std::vector<std::string>& environment) {
  int in[2], out[2], err[2];
  if (pipe2(in, O_CLOEXEC) || pipe2(out, O_CLOEXEC) || pipe2(err, O_CLOEXEC)) {
    throw std::runtime_error("pipe failed");
  }
  const pid_t pid = fork();
  if (pid == 0) {
    // dup2 leaves close-on-exec off on its copies, so 0, 1 and 2 survive the exec while the pipe
    // ends themselves close. Were in[1] to stay open in the child, its stdin would never end.
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    ChangeEnvironment(environment);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached only if execv fails; _exit skips the exit handlers and stdio buffers the fork copied
    // from the test.
    _exit(127);
  }
  // The parent must drop its write ends, or the reads below would never see the end of the output.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  // A child that ends without reading its stdin would otherwise kill the test by SIGPIPE. The
  // setting holds for the whole process from here on.
  signal(SIGPIPE, SIG_IGN);
  (void)!write(in[1], stdin_text.data(), stdin_text.size());
  close(in[1]);

  ProcessResult result;
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  int open_fds = 2;
  char buf[4096];
  // Both pipes are polled together so that a child filling one is not stuck while the parent waits
  // on the other.
  while (open_fds > 0) {
    if (poll(fds, 2, -1) < 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !fds[i].revents) continue;
      const ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        (i == 0 ? result.out : result.err).append(buf, static_cast<std::size_t>(n));
      } else {
        close(fds[i].fd);
        // poll skips a negative descriptor, so the slot stays in place and i still tells stdout
        // from stderr.
        fds[i].fd = -1;
        --open_fds;
      }
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

ProcessResult RunPelkorctl(const std::vector<std::string>& args, const std::string& stdin_text,
                           const std::vector<std::string>& environment) {
  return RunProcess(PELKORCTL_PATH, args, stdin_text, environment);
}

BackgroundPelkorctl::BackgroundPelkorctl(const std::vector<std::string>& args,
                                         const std::string& out_path, const std::string& err_path) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  std::vector<char*> argv{const_cast<char*>(PELKORCTL_PATH)};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> english{"LANGUAGE=en"};
  // The pointers refer into `english` and environ, so both must stay unchanged until the spawn.
  // The inherited LANGUAGE is left out below to keep this entry the only one.
  std::vector<char*> env{english.front().data()};
  for (char** e = environ; *e != nullptr; ++e) {
    if (std::string(*e).rfind("LANGUAGE=", 0) != 0) env.push_back(*e);
  }
  env.push_back(nullptr);
  if (posix_spawn(&pid_, PELKORCTL_PATH, &actions, nullptr, argv.data(), env.data()) != 0) {
    pid_ = -1;
  }
  posix_spawn_file_actions_destroy(&actions);
}

BackgroundPelkorctl::~BackgroundPelkorctl() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
}

void BackgroundPelkorctl::Signal(int signal_number) {
  if (pid_ > 0) kill(pid_, signal_number);
}

int BackgroundPelkorctl::Wait(std::chrono::seconds limit) {
  if (pid_ <= 0) return -1;
  const auto until = std::chrono::steady_clock::now() + limit;
  int status = 0;
  // waitpid gives 0 while the child still runs. Once it is reaped, pid_ becomes -1, so that
  // neither Signal nor the destructor can hit a process that has since been given the same pid.
  while (waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > until) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
      pid_ = -1;
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace pelkor::test
