// Live control over the serial line. Prints figures; needs a display (bench/run uses Xvfb).
//
// 1. The real window on a pseudo-terminal at 9600 bit/s: time from a position slider's scroll
//    event to its move frame handed to the kernel, over 1000 events spaced so the line keeps up.
// 2. A 2 s drag of the global speed slider (18 moves per scroll event, an event every 10 ms) at
//    9600 bit/s, with the live line's merging and without it (every frame handed over at once):
//    how stale the frame on the line is when the drag ends, and how long after the end the last
//    speed has left the line. A pseudo-terminal takes bytes at any speed, so the 9600 bit/s line is
//    computed from the times bytes were handed to the kernel: each byte leaves 1.04 ms after the
//    one before it, or after it was handed over if the line was idle.

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/init.h>
#include <wx/slider.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "exec/clock.h"
#include "link/live_line.h"
#include "link/serial_port.h"
#include "presenter/ids.h"
#include "hand_over_times.h"
#include "pty_pair.h"
#include "ui/pelkor_frm.h"

namespace {

using Clock = std::chrono::steady_clock;
using pelkor::link::Port;

class BenchApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

// The serial port, noting when each byte is handed to the kernel.
using TimedPort = pelkor::test::HandOverTimes;

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

double Percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[index];
}

void Pump(int ms) {
  const auto end = Clock::now() + std::chrono::milliseconds(ms);
  do {
    wxTheApp->Yield(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  } while (Clock::now() < end);
}

void SliderLatency() {
  pelkor::test::PtyPair pty;
  pelkor::link::SerialPort serial;
  TimedPort port(serial);
  pelkor::exec::SteadyClock clock;
  const std::string device = pty.SlaveName();
  auto* frame = new pelkor::ui::PelkorFrm(port, clock, [device] {
    pelkor::link::PortList ports;
    ports.names = {device};
    ports.count = 1;
    return ports;
  });
  frame->Start();
  frame->Show(true);
  Pump(300);

  namespace ids = pelkor::ids;
  auto* box = static_cast<wxCheckBox*>(frame->Control(ids::CheckBoxId(1)));
  box->SetValue(true);
  wxCommandEvent click(wxEVT_CHECKBOX, ids::CheckBoxId(1));
  click.SetEventObject(box);
  box->HandleWindowEvent(click);
  Pump(50);

  auto* slider = static_cast<wxSlider*>(frame->Control(ids::PositionSliderId(1)));
  std::vector<double> to_kernel;
  std::vector<double> handler;
  for (int i = 0; i < 1000; ++i) {
    slider->SetValue(100 + (i % 800));
    wxScrollEvent event(wxEVT_SCROLL_THUMBTRACK, ids::PositionSliderId(1));
    event.SetEventObject(slider);
    const std::size_t before = port.times.size();
    const auto start = Clock::now();
    slider->HandleWindowEvent(event);
    const auto done = Clock::now();
    if (port.times.size() >= before + 5) to_kernel.push_back(Ms(port.times[before + 4] - start));
    handler.push_back(Ms(done - start));
    Pump(6);  // one frame's line time at 9600 bit/s, so nothing waits
  }
  std::printf(
      "slider event -> frame handed to kernel (real window, pty, 9600 bit/s, %zu events):\n",
      to_kernel.size());
  std::printf("  median %7.3f ms   p99 %7.3f ms   max %7.3f ms\n", Percentile(to_kernel, 0.5),
              Percentile(to_kernel, 0.99), Percentile(to_kernel, 1.0));
  std::printf("whole handler (send, store the scene, focus back):\n");
  std::printf("  median %7.3f ms   p99 %7.3f ms\n", Percentile(handler, 0.5),
              Percentile(handler, 0.99));
  frame->Destroy();
  Pump(50);
}

struct DragFigures {
  std::size_t frames_sent = 0;
  std::size_t frames_on_line = 0;
  double stale_at_end_ms = 0;  // age of the scroll event behind the frame on the line at the end
  double last_leaves_after_ms = 0;
  double worst_handover_ms = 0;  // longest single hand-over of a scroll event's frames
};

DragFigures Drag(bool merge) {
  pelkor::test::PtyPair pty;
  pelkor::link::SerialPort serial;
  TimedPort port(serial);
  Clock::time_point wake_at = Clock::time_point::max();
  pelkor::link::LiveLine live(
      port, [&](int ms) { wake_at = Clock::now() + std::chrono::milliseconds(ms); });
  Port& out = merge ? static_cast<Port&>(live) : static_cast<Port&>(port);
  out.OpenCOM(pty.SlaveName(), 9600);

  constexpr int kEvents = 200;  // 2 s, an event every 10 ms
  std::vector<Clock::time_point> events;
  DragFigures f;
  const auto start = Clock::now();
  for (int k = 0; k < kEvents; ++k) {
    const int speed = 1 + (k % 38 < 19 ? k % 38 : 38 - k % 38);  // sweeps 1..20..1
    const auto t = Clock::now();
    events.push_back(t);
    for (int ch = 1; ch <= 18; ++ch, ++f.frames_sent) out.SendLiveMove(0, ch, 500, speed, false);
    f.worst_handover_ms = std::max(f.worst_handover_ms, Ms(Clock::now() - t));
    const auto next = start + std::chrono::milliseconds(10 * (k + 1));
    while (Clock::now() < next) {
      if (merge && Clock::now() >= wake_at) {
        wake_at = Clock::time_point::max();
        live.Pump();
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }
  const auto end = Clock::now();
  while (merge && live.HeldMoves() > 0) {
    std::this_thread::sleep_until(std::min(wake_at, Clock::now() + std::chrono::milliseconds(50)));
    wake_at = Clock::time_point::max();
    live.Pump();
  }

  // The 9600 bit/s line over the hand-over times.
  const auto byte_time = std::chrono::microseconds(1042);
  Clock::time_point leaves{};
  const std::vector<Clock::time_point>& handed = port.times;
  f.frames_on_line = handed.size() / 5;
  bool found = false;
  for (std::size_t i = 0; i < handed.size(); ++i) {
    const Clock::time_point begins = std::max(leaves, handed[i]);
    leaves = begins + byte_time;
    if (!found && begins <= end && leaves > end) {
      // The event behind this byte: the last one before it was handed over.
      const auto made = std::upper_bound(events.begin(), events.end(), handed[i]) - 1;
      f.stale_at_end_ms = Ms(end - *made);
      found = true;
    }
  }
  f.last_leaves_after_ms = std::max(0.0, Ms(leaves - end));
  return f;
}

void DragStaleness() {
  std::printf("2 s GlobalSpeed drag at 9600 bit/s (18 moves per event, an event every 10 ms):\n");
  for (bool merge : {false, true}) {
    const DragFigures f = Drag(merge);
    std::printf(
        "  %-18s frames sent %5zu, on the line %5zu; at the drag's end the line carries\n"
        "  %-18s a frame %7.1f ms stale; the last speed leaves %7.1f ms after the end;\n"
        "  %-18s longest hand-over of one event %6.3f ms\n",
        merge ? "merging:" : "every frame:", f.frames_sent, f.frames_on_line, "", f.stale_at_end_ms,
        f.last_leaves_after_ms, "", f.worst_handover_ms);
  }
}

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv) {
  if (!wxEntryStart(argc, argv)) {
    std::fprintf(stderr, "bench_live: wx cannot start (no display?)\n");
    return 1;
  }
  wxTheApp->CallOnInit();
  SliderLatency();
  DragStaleness();
  wxEntryCleanup();
  return 0;
}
