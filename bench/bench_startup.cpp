// Start-up cost of the window: time from process start until the main window is first drawn on
// screen, and resident memory then. Prints figures; needs a display (bench/run uses Xvfb).
//
// The process's start comes from /proc/self/stat (clock ticks since boot, 10 ms resolution), so the
// first figure includes loading the toolkit's shared libraries; the others use a steady clock from
// main() on.

#include <gtk/gtk.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/init.h>

#include "exec/clock.h"
#include "link/port_list.h"
#include "link/serial_port.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include "link/serial_port.h"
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

int main(int argc, char** argv) {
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
  static pelkor::link::SerialPort port;
  static pelkor::exec::SteadyClock clock;
  auto* frame = new pelkor::ui::PelkorFrm(port, clock, pelkor::link::GetComs);
  frame->Start();
  const double build_ms = ms_since(build_start);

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
  const double since_process_start = BootClockMs() - ProcessStartMs();

  std::printf("process start -> window drawn: %8.1f ms  (10 ms resolution)\n", since_process_start);
  std::printf("main -> window drawn:          %8.1f ms\n", ms_since(entered));
  std::printf("  toolkit start:               %8.1f ms\n", toolkit_ms);
  std::printf("  window built (+start-up):    %8.1f ms\n", build_ms);
  std::printf("  shown -> first drawn:        %8.1f ms%s\n", show_ms, drawn ? "" : " (not drawn)");
  std::printf("resident memory after start-up: %ld kB (peak %ld kB)\n", StatusKb("VmRSS:"),
              StatusKb("VmHWM:"));

  frame->Destroy();
  wxTheApp->ProcessIdle();
  wxEntryCleanup();
  return drawn ? 0 : 1;
}
