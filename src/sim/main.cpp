// pelkor-sim: virtual controllers on a pseudo-terminal, so that Pelkor and pelkorctl can be tried
// and checked without the hardware. It publishes its port, prints "port: PATH" as its first line,
// then shows what the controllers receive and do: a live view on a terminal, one JSON object per
// line with --json, one text line per event otherwise. It runs until Ctrl-C (or SIGTERM, SIGHUP,
// or q in the view); hosts may open and close the port as often as they like meanwhile.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "address_list.h"
#include "exec/clock.h"
#include "line.h"
#include "link/commands.h"
#include "link/port_list.h"
#include "published_port.h"
#include "terminal_view.h"
#include "text/tool_help.h"
#include "text/tool_text.h"
#include "text/translate.h"
#include "virtual_port.h"

namespace {

using namespace std::chrono_literals;
using pelkor::sim::Event;
using pelkor::text::En;
using pelkor::text::Fill;

// The write end of the pipe the signal handlers wake the main loop through. A signal handler can
// reach nothing else.
int g_signal_pipe = -1;

void OnSignal(int signal) {
  const char c = static_cast<char>(signal);
  (void)!::write(g_signal_pipe, &c, 1);
}

bool InstallSignals(int pipe_fds[2]) {
  if (pipe2(pipe_fds, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  g_signal_pipe = pipe_fds[1];
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  for (int s : {SIGINT, SIGTERM, SIGHUP, SIGWINCH}) sigaction(s, &sa, nullptr);
  signal(SIGPIPE, SIG_IGN);
  return true;
}

// Events as lines on standard output; false once it cannot be written (a closed pipe).
bool PrintLine(const std::string& line) {
  return std::fwrite(line.data(), 1, line.size(), stdout) == line.size() &&
         std::fputc('\n', stdout) != EOF && std::fflush(stdout) == 0;
}

// The live view is drawn at most this often.
constexpr auto kRedrawInterval = 50ms;
// The line is read at least this often, whether poll() has reported bytes or not, and more often
// while an EEPROM program is being recorded. The bytes a read finds arrived after the read before
// it began; frequent reads keep that bound close, so that EEPROM pacing can be judged without the
// sim's own delays (a late wake-up on a loaded machine) ever passing for the sender's. The host's
// rate is looked at as often while the line is idle, so that bytes are judged against a rate seen
// shortly before they came and right after they were read (see HostRate).
constexpr auto kLookInterval = 10ms;
constexpr auto kRecordingLookInterval = 2ms;

}  // namespace

int main(int argc, char** argv) {
  // Texts for people follow the desktop's language as the window's do; JSON never changes.
  pelkor::text::UseToolLanguage();
  CLI::App app{En("Virtual servo controllers on a pseudo-terminal: try Pelkor without hardware")};
  app.name("pelkor-sim");
  pelkor::text::SpeakInHelp(app);
  bool json = false;
  std::string address_text;
  std::string name;
  app.add_flag("--json", json, En("print one JSON object per line for every event"));
  app.add_option("--address", address_text,
                 Fill(En("the controllers' addresses, e.g. 0,3,10-12 (default: one at each of "
                         "0-{0})"),
                      {std::to_string(pelkor::link::kMaxAddress)}))
      ->type_name("LIST");
  app.add_option("--name", name, En("the port's name (default: sim0, or the next free number)"))
      ->type_name("NAME");
  CLI11_PARSE(app, argc, argv);

  std::vector<int> addresses = pelkor::sim::AllAddresses();
  if (!address_text.empty()) {
    std::string error;
    const auto parsed = pelkor::sim::ParseAddressList(address_text, &error);
    if (!parsed) {
      std::cerr << "pelkor-sim: --address: " << error << "\n";
      return 2;
    }
    addresses = *parsed;
  }

  std::string error;
  pelkor::sim::VirtualPort port;
  if (!port.Open(&error)) {
    std::cerr << "pelkor-sim: " << error << "\n";
    return 1;
  }
  pelkor::sim::PublishedPort published;
  if (!published.Publish(pelkor::link::PublishedPortsDir(), name, port.SlaveName(), &error)) {
    std::cerr << "pelkor-sim: " << error << "\n";
    return 1;
  }
  int signal_pipe[2];
  if (!InstallSignals(signal_pipe)) {
    std::cerr << "pelkor-sim: " << En("cannot set up signal handling") << "\n";
    return 1;
  }
  std::printf("port: %s\n", published.Path().c_str());
  std::fflush(stdout);

  const bool view_mode = !json && isatty(STDOUT_FILENO) == 1;
  const bool keys = view_mode && isatty(STDIN_FILENO) == 1;
  bool output_failed = false;
  bool dirty = true;
  pelkor::exec::SteadyClock clock;
  std::optional<pelkor::sim::TerminalView> view;
  pelkor::sim::Line line(addresses, clock, [&](const Event& e) {
    if (view) {
      view->AddEvent(e);
      dirty = true;
    } else if (!output_failed) {
      output_failed = !PrintLine(json ? pelkor::sim::ToJsonLine(e) : pelkor::sim::ToText(e));
    }
  });
  if (view_mode) {
    view.emplace(line, published.Path(), port.SlaveName());
    view->Enter();
  }

  auto last_draw = clock.Now() - kRedrawInterval;
  bool quit = false;
  // The host's rate seen before the bytes now waiting can have been sent: when the line was idle,
  // or just before the previous read (bytes sent since were not there to be read then).
  int host_rate = port.HostBaud();
  // When the last read began: the bytes the next read finds arrived after it.
  auto last_look = clock.Now();
  while (!quit && !output_failed) {
    const auto now = clock.Now();
    const bool recording_rom =
        line.Recording() && line.RecordingMemory() == pelkor::exec::ProgramMemory::kRom;
    auto wake = now + (recording_rom ? kRecordingLookInterval : kLookInterval);
    if (const auto due = line.NextDue()) wake = std::min(wake, *due);
    if (view && (dirty || line.Moving())) {
      dirty = true;
      wake = std::min(wake, last_draw + kRedrawInterval);
    }
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(std::max(wake - now, 0ns));

    pollfd fds[4] = {{port.ReadFd(), POLLIN, 0},
                     {signal_pipe[0], POLLIN, 0},
                     {port.WatchFd(), POLLIN, 0},
                     {keys ? STDIN_FILENO : -1, POLLIN, 0}};
    const int ready = ::poll(fds, 4, static_cast<int>(wait.count()));
    if (ready == 0) host_rate = port.HostBaud();
    if (ready > 0 && (fds[1].revents & POLLIN)) {
      char signals[16];
      const ssize_t n = ::read(signal_pipe[0], signals, sizeof signals);
      for (ssize_t i = 0; i < n; ++i) {
        if (signals[i] == SIGWINCH) {
          dirty = true;
        } else {
          quit = true;
        }
      }
    }
    // Every turn reads, until the line is empty: see kLookInterval.
    for (;;) {
      std::uint8_t buf[4096];
      const auto look = clock.Now();
      const int rate_before_read = port.HostBaud();
      const ssize_t n = port.Read(buf, sizeof buf);
      if (n > 0) {
        line.Receive(buf, static_cast<std::size_t>(n), {host_rate, port.HostBaud()}, last_look);
        host_rate = rate_before_read;
      }
      if (n >= 0) last_look = look;
      if (n < 0) {
        // The line reports a hang-up only while no one, not even the sim, holds its end; do not
        // spin on it.
        ::poll(nullptr, 0, 20);
      }
      if (n < static_cast<ssize_t>(sizeof buf)) break;
    }
    if (ready > 0 && (fds[2].revents & POLLIN)) port.HandleWatch();
    if (keys && ready > 0 && (fds[3].revents & POLLIN)) {
      switch (view->ReadKeys()) {
        case pelkor::sim::TerminalView::Action::kPress:
          line.PressButton(view->PressUnit());
          break;
        case pelkor::sim::TerminalView::Action::kQuit:
          quit = true;
          break;
        case pelkor::sim::TerminalView::Action::kNone:
          break;
      }
      dirty = true;
    }
    line.Advance();
    if (view && dirty && clock.Now() - last_draw >= kRedrawInterval) {
      view->Draw();
      last_draw = clock.Now();
      dirty = false;
    }
  }
  if (view) view->Leave();
  published.Remove();
  return 0;
}
