// Start-up cost of the window against a minimal wxWidgets frame of the same machine: time from
// main() until the window is first drawn on screen, and resident memory then. Prints figures;
// needs a display (bench/run uses Xvfb).
//
// One run measures both: it starts itself as a child for each kind (the minimal frame: 150 plain
// buttons; the real window with its start-up), alternating, several times, and prints the medians
// and the ratios. Each child measures one window in a fresh process, so neither pays for the
// other's toolkit start. The process-start figure comes from /proc/self/stat (clock ticks since
// boot, 10 ms resolution) and includes loading the shared libraries; the others use a steady
// clock from main() on.

#include <gtk/gtk.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/init.h>

#include "exec/clock.h"
#include "link/port_list.h"
#include "link/serial_port.h"

#include <wx/button.h>
#include <wx/frame.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include "ui/pelkor_frm.h"

namespace {

class BenchApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

// Milliseconds since boot at which this process started, or -1.
double ProcessStartMs() {
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The command name may hold spaces; the fields after it are counted from its closing bracket.
  const auto close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  for (int i = 3; i <= 22 && fields >> field; ++i) {
    if (i == 22) return std::stod(field) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
  }
  return -1;
}

double BootClockMs() {
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

long StatusKb(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::string(key).size()));
  }
  return -1;
}

gboolean OnFirstDraw(GtkWidget*, cairo_t*, gpointer drawn) {
  *static_cast<bool*>(drawn) = true;
  return FALSE;
}

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

namespace {

// The reference: a frame with 150 buttons, built with the same compiler and flags.
wxFrame* MinimalFrame() {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "minimal", wxDefaultPosition, wxSize(800, 560));
  for (int i = 0; i < 150; ++i) {
    new wxButton(frame, wxID_ANY, wxString::Format("B%d", i), wxPoint(5 + (i % 15) * 52, 5 + (i / 15) * 52),
                 wxSize(50, 50));
  }
  return frame;
}

// One measurement in this process; prints "result MAIN_MS RSS_KB" last.
int Child(bool minimal, int argc, char** argv) {
  using Clock = std::chrono::steady_clock;
  const auto entered = Clock::now();
  auto ms_since = [](Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
  };
  if (!wxEntryStart(argc, argv)) {
    std::fprintf(stderr, "bench_startup: wx cannot start (no display?)\n");
    return 1;
  }
  wxTheApp->CallOnInit();
  const double toolkit_ms = ms_since(entered);

  const auto build_start = Clock::now();
  double built_ms = 0;
  static pelkor::link::SerialPort port;
  static pelkor::exec::SteadyClock clock;
  wxFrame* frame = nullptr;
  if (minimal) {
    frame = MinimalFrame();
  } else {
    auto* window = new pelkor::ui::PelkorFrm(port, clock, pelkor::link::GetComs);
    frame = window;
    built_ms = ms_since(build_start);
    window->Start();
  }
  const double build_ms = ms_since(build_start);
  if (minimal) built_ms = build_ms;

  bool drawn = false;
  g_signal_connect_after(frame->m_widget, "draw", G_CALLBACK(OnFirstDraw), &drawn);
  const auto show_start = Clock::now();
  wxTheApp->SetTopWindow(frame);
  frame->Show(true);
  while (!drawn && ms_since(show_start) < 10000) {
    wxTheApp->Yield(true);
    if (!drawn) g_usleep(500);
  }
  const double show_ms = ms_since(show_start);
  const double main_ms = ms_since(entered);
  const double since_process_start = BootClockMs() - ProcessStartMs();
  const long rss = StatusKb("VmRSS:");
  std::printf("%s %.1f %.1f %.1f %.1f %.1f %.1f %ld %ld\n", drawn ? "result" : "notdrawn",
              main_ms, since_process_start, toolkit_ms, built_ms, build_ms - built_ms, show_ms,
              rss, StatusKb("VmHWM:"));
  frame->Destroy();
  wxTheApp->ProcessIdle();
  wxEntryCleanup();
  return drawn ? 0 : 1;
}

struct Figures {
  double main_ms = 0, process_ms = 0, toolkit_ms = 0, build_ms = 0, start_ms = 0, show_ms = 0;
  long rss_kb = 0, peak_kb = 0;
};

bool RunChild(const char* self, const char* kind, Figures& out) {
  const std::string command = std::string("'") + self + "' --child=" + kind;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return false;
  char line[512];
  bool ok = false;
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    if (std::sscanf(line, "result %lf %lf %lf %lf %lf %lf %ld %ld", &out.main_ms,
                    &out.process_ms, &out.toolkit_ms, &out.build_ms, &out.start_ms, &out.show_ms,
                    &out.rss_kb, &out.peak_kb) == 8) {
      ok = true;
    }
  }
  return pclose(pipe) == 0 && ok;
}

template <class F>
double Median(std::vector<Figures> runs, F field) {
  std::vector<double> values;
  for (const Figures& f : runs) values.push_back(static_cast<double>(field(f)));
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--child=minimal") return Child(true, 1, argv);
    if (arg == "--child=pelkor") return Child(false, 1, argv);
  }
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  std::vector<Figures> minimal, pelkor;
  for (int round = 0; round < rounds; ++round) {
    Figures m, p;
    if (!RunChild(argv[0], "minimal", m) || !RunChild(argv[0], "pelkor", p)) {
      std::fprintf(stderr, "bench_startup: a child did not draw its window\n");
      return 1;
    }
    minimal.push_back(m);
    pelkor.push_back(p);
  }
  auto row = [&](const char* what, auto field, const char* unit) {
    const double m = Median(minimal, field);
    const double p = Median(pelkor, field);
    std::printf("%-30s %9.1f %9.1f %s  ratio %.2f\n", what, m, p, unit, m > 0 ? p / m : 0.0);
  };
  std::printf("medians of %d alternating runs    minimal    pelkor\n", rounds);
  row("main -> window drawn", [](const Figures& f) { return f.main_ms; }, "ms");
  row("process start -> drawn", [](const Figures& f) { return f.process_ms; }, "ms");
  row("  toolkit start", [](const Figures& f) { return f.toolkit_ms; }, "ms");
  row("  window built", [](const Figures& f) { return f.build_ms; }, "ms");
  row("  start-up actions", [](const Figures& f) { return f.start_ms; }, "ms");
  row("  shown -> first drawn", [](const Figures& f) { return f.show_ms; }, "ms");
  row("resident memory after start", [](const Figures& f) { return f.rss_kb; }, "kB");
  row("peak resident memory", [](const Figures& f) { return f.peak_kb; }, "kB");
  return 0;
}
