// The real `pelkor` process: it finds a published pseudo-terminal as its only port, sends its
// start-up frames there, and ends, releasing the port, when its window gets the close request a
// window manager sends.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "link/serial_port.h"
#include "pty_pair.h"
#include "run_process.h"
#include "scenes/project_file.h"
#include "exec/scene_frames.h"
#include "link/protocol.h"
#include "sim_process.h"
#include "temp_dir.h"

namespace pelkor::test {
namespace {

namespace fs = std::filesystem;

// A started program; killed at the end of the test if it is still running.
class Child {
 public:
  Child(Child&& other) noexcept : pid_(other.pid_), exited_(other.exited_) { other.pid_ = -1; }
  Child(const std::string& program, const std::vector<std::string>& args,
        const std::vector<std::string>& env) {
    pid_ = fork();
    if (pid_ == 0) {
      for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
      std::vector<char*> argv;
      argv.push_back(const_cast<char*>(program.c_str()));
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(program.c_str(), argv.data());
      _exit(127);
    }
  }
  ~Child() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  void Signal(int signal) const { kill(pid_, signal); }
  // The exit status once the program has ended within `timeout`; -1 while it still runs.
  int WaitExit(std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    do {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < end);
    return -1;
  }

 private:
  pid_t pid_ = -1;
  bool exited_ = false;
};

// Channels 1..18 off at address 0: the first bytes on the line.
std::vector<std::uint8_t> StartUpFrames() {
  std::vector<std::uint8_t> b;
  for (int ch = 1; ch <= 18; ++ch) {
    for (int x : {0xFF, ch, 0x00, 0x14, 0x00}) b.push_back(static_cast<std::uint8_t>(x));
  }
  return b;
}

class PelkorProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "needs a display (run under xvfb-run)";
    const fs::path ports = fs::path(dir_.Path()) / "pelkor" / "ports";
    fs::create_directories(ports);
    fs::create_symlink(pty_.SlaveName(), ports / "test0");
    port_ = (ports / "test0").string();
    env_ = {"XDG_RUNTIME_DIR=" + dir_.Path(), "NO_AT_BRIDGE=1"};
  }

  // The window's title for a project without a file, on the published port.
  std::string Title() const { return "Pelkor — " + port_; }

  TempDir dir_;
  PtyPair pty_;
  std::vector<std::string> env_;
  std::string port_;  // the published port, as the window names it
};

// Starts pelkor where the machine's own serial ports are out of sight (a private mount namespace
// with an empty /sys/class/tty), so the published pseudo-terminal is its only port. Needs root.
Child StartAlone(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  std::vector<std::string> all = {"-m", "sh", "-c",
                                  "mount -t tmpfs none /sys/class/tty && exec \"$0\" \"$@\"",
                                  PELKOR_PATH};
  all.insert(all.end(), args.begin(), args.end());
  return Child("/usr/bin/unshare", all, env);
}

TEST_F(PelkorProcess, EndsWithStatusZeroWhenTheWindowManagerClosesItAndReleasesThePort) {
  if (geteuid() != 0) GTEST_SKIP() << "hiding the machine's serial ports needs root";
  Child pelkor = StartAlone({}, env_);
  // The start-up frames on the published port prove the window is up and holds the port.
  ASSERT_EQ(pty_.WaitForBytes(90, std::chrono::seconds(20)), StartUpFrames());
  const ProcessResult close = RunProcess(WM_CLOSE_PATH, {Title(), "20000"});
  ASSERT_EQ(close.exit_code, 0) << close.err;

  EXPECT_EQ(pelkor.WaitExit(std::chrono::seconds(5)), 0);
  link::SerialPort again;
  EXPECT_TRUE(again.OpenCOM(pty_.SlaveName(), 9600)) << again.LastError();
}

// A session that ends, a `kill`, a closed terminal and Ctrl-C end the program as a close that may
// not be refused: status 0 and the port released, not a process cut off by the signal.
TEST_F(PelkorProcess, EndsWithStatusZeroOnTheSignalsThatStopItAndReleasesThePort) {
  if (geteuid() != 0) GTEST_SKIP() << "hiding the machine's serial ports needs root";
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(strsignal(signal));
    pty_.Clear();
    Child pelkor = StartAlone({}, env_);
    ASSERT_EQ(pty_.WaitForBytes(90, std::chrono::seconds(20)), StartUpFrames());
    pelkor.Signal(signal);
    EXPECT_EQ(pelkor.WaitExit(std::chrono::seconds(5)), 0);
    link::SerialPort again;
    EXPECT_TRUE(again.OpenCOM(pty_.SlaveName(), 9600)) << again.LastError();
  }
}

// The frames the window sends to show `scene` of the worked example, as opening it shows scene 0.
std::vector<std::uint8_t> FramesShowing(const scenes::Scene& scene,
                                        const channels::ChannelOptions& options) {
  link::ByteRecorder recorder;
  exec::SendScene(recorder, scene, options);
  return recorder.bytes;
}

TEST_F(PelkorProcess, OpensTheProjectNamedOnItsCommandLineAfterTheStartUpFrames) {
  if (geteuid() != 0) GTEST_SKIP() << "hiding the machine's serial ports needs root";
  const std::string file = std::string(PELKOR_FIXTURES) + "/worked_example.srv";
  scenes::SceneTable table;
  channels::ChannelOptions options;
  ASSERT_TRUE(scenes::ReadProjectFile(file, table, options));
  std::vector<std::uint8_t> expected = StartUpFrames();
  const std::vector<std::uint8_t> shown = FramesShowing(table[0], options);
  expected.insert(expected.end(), shown.begin(), shown.end());

  Child pelkor = StartAlone({file}, env_);
  EXPECT_EQ(pty_.WaitForBytes(expected.size(), std::chrono::seconds(20)), expected);
  // The window is titled after the project it shows and the port it has open.
  const ProcessResult close = RunProcess(
      WM_CLOSE_PATH, {"Pelkor - [ worked_example.srv ] - " + file + " — " + port_, "20000"});
  ASSERT_EQ(close.exit_code, 0) << close.err;
  EXPECT_EQ(pelkor.WaitExit(std::chrono::seconds(5)), 0);
}

TEST_F(PelkorProcess, AFileThatCannotBeOpenedLeavesTheEmptyProjectAndTheProgramRunning) {
  if (geteuid() != 0) GTEST_SKIP() << "hiding the machine's serial ports needs root";
  const std::string missing = fs::path(dir_.Path()) / "missing.srv";
  Child pelkor = StartAlone({missing}, env_);
  ASSERT_EQ(pty_.WaitForBytes(90, std::chrono::seconds(20)), StartUpFrames());
  // The open error stands over the window ("Błąd!"); the window itself stays, untitled.
  const ProcessResult box = RunProcess(WM_CLOSE_PATH, {"Błąd!", "20000"});
  EXPECT_EQ(box.exit_code, 0) << "no open error was shown: " << box.err;
  EXPECT_EQ(pelkor.WaitExit(std::chrono::milliseconds(500)), -1) << "the program ended";
  EXPECT_EQ(pty_.Bytes().size(), 90u) << "nothing but the start-up frames";
  const ProcessResult close = RunProcess(WM_CLOSE_PATH, {Title(), "20000"});
  ASSERT_EQ(close.exit_code, 0) << close.err;
  EXPECT_EQ(pelkor.WaitExit(std::chrono::seconds(5)), 0);
}

TEST_F(PelkorProcess, APortAnotherProgramHoldsIsToldAndTheWindowOpensAnyway) {
  if (geteuid() != 0) GTEST_SKIP() << "hiding the machine's serial ports needs root";
  link::SerialPort holder;
  ASSERT_TRUE(holder.OpenCOM(pty_.SlaveName(), 9600)) << holder.LastError();
  Child pelkor = StartAlone({}, env_);
  // The notice stands beside the window and waits for nothing: both are there to be closed.
  const ProcessResult notice = RunProcess(WM_CLOSE_PATH, {"Port szeregowy", "20000"});
  EXPECT_EQ(notice.exit_code, 0) << "no notice was shown: " << notice.err;
  // The title says that the port is not open.
  const ProcessResult close = RunProcess(WM_CLOSE_PATH, {Title() + " (zamknięty)", "20000"});
  ASSERT_EQ(close.exit_code, 0) << close.err;
  EXPECT_EQ(pelkor.WaitExit(std::chrono::seconds(5)), 0);
  holder.CloseCOM();
  EXPECT_TRUE(pty_.Bytes().empty()) << "bytes reached a port the program could not open";
}

TEST(PelkorWithSim, TheWindowFindsTheSimsPortAndItsStartUpFramesReachTheSim) {
  if (geteuid() != 0) GTEST_SKIP() << "hiding the machine's serial ports needs root";
  SimProcess sim({"--address", "0"});
  ASSERT_FALSE(sim.Port().empty());
  Child pelkor = StartAlone({}, {"XDG_RUNTIME_DIR=" + sim.RuntimeDir(), "NO_AT_BRIDGE=1"});
  const SimProcess::Events events = sim.WaitFor(
      [](const SimProcess::Events& so_far) {
        int moves = 0;
        for (const auto& e : so_far) moves += e.value("event", "") == "move";
        return moves >= 18;
      },
      std::chrono::seconds(20));
  int channel = 0;
  for (const auto& e : events) {
    if (e.value("event", "") != "move") continue;
    ++channel;
    EXPECT_EQ(e.value("address", -1), 0);
    EXPECT_EQ(e.value("channel", -1), channel);
    EXPECT_EQ(e.value("position", -1), 0);
    EXPECT_EQ(e.value("speed", -1), 20);
  }
  EXPECT_EQ(channel, 18);
  const ProcessResult close = RunProcess(WM_CLOSE_PATH, {"Pelkor — " + sim.Port(), "20000"});
  ASSERT_EQ(close.exit_code, 0) << close.err;
  EXPECT_EQ(pelkor.WaitExit(std::chrono::seconds(5)), 0);
}

}  // namespace
}  // namespace pelkor::test
