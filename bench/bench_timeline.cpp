// The timeline of a 2000-scene show: one repaint of the whole show at full width (p50, p99 over
// repeated paints into an image the size of a large window), and `pelkorctl plot` of the same
// show as a whole process; and a 10-minute soundtrack: building its waveform and the repaint with
// the waveform lane, over the whole show and zoomed to one second. Prints figures only.

#include <cairo.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "draw/timeline_renderer.h"
#include "draw/timeline_texts.h"
#include "draw/waveform.h"
#include "exec/show_time.h"
#include "scenes/project_file.h"
#include "scenes/project_settings.h"

using namespace pelkor;
using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// 2000 scenes, every channel used, positions sweeping back and forth at mixed speeds.
void Fill(scenes::SceneTable& table) {
  for (int k = 0; k < scenes::kSceneCapacity; ++k) {
    scenes::Scene& s = table[k];
    s.Name = "Scena " + std::to_string(k);
    s.Address = static_cast<std::uint8_t>(k / 700);
    s.Delay = 3 + k % 7;
    for (int c = 0; c < scenes::kChannelCount; ++c) {
      s.Position[static_cast<std::size_t>(c)] = 1 + (k * 37 + c * 101) % 999;
      s.Speed[static_cast<std::size_t>(c)] = 1 + (k + c) % 20;
    }
  }
  table.LastScene = scenes::kSceneCapacity - 1;
}

}  // namespace

int main(int argc, char** argv) {
  auto table = std::make_unique<scenes::SceneTable>();
  Fill(*table);
  channels::ChannelOptions options;
  const exec::ShowTime show = exec::ComputeShow(*table, options, exec::MotionModel{}, 9600);
  const draw::TimelineTexts texts = draw::TextsFor(*table, scenes::ProjectSettings{});

  draw::TimelineView view;
  view.width = 1920;
  view.height = 1000;
  view.selected_scene = 1000;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1920, 1000);
  // The first paint also loads the fonts and warms the caches; it is reported on its own and the
  // repaints after it (what scrolling, zooming and every edit cost) make the percentiles.
  std::vector<double> times;
  double first_ms = 0;
  for (int k = 0; k < 301; ++k) {
    cairo_t* cr = cairo_create(surface);
    const auto start = Clock::now();
    draw::DrawTimeline(cr, show, texts, view);
    cairo_surface_flush(surface);
    if (k == 0) {
      first_ms = Ms(Clock::now() - start);
    } else {
      times.push_back(Ms(Clock::now() - start));
    }
    cairo_destroy(cr);
  }
  cairo_surface_destroy(surface);
  std::sort(times.begin(), times.end());
  std::printf(
      "timeline repaint, %zu scenes, %zu lanes, 1920x1000: first %.2f ms; then p50 %.2f ms, "
      "p99 %.2f ms\n",
      show.scenes.size(), show.lanes.size(), first_ms, times[times.size() / 2],
      times[times.size() * 99 / 100]);

  // A 10-minute soundtrack at 44.1 kHz.
  {
    constexpr double kRate = 44100;
    std::vector<float> samples(static_cast<std::size_t>(600 * kRate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
      samples[i] = static_cast<float>(0.6 * std::sin(i * 0.031) * std::sin(i * 1e-5));
    }
    const auto build_start = Clock::now();
    const draw::Waveform wave = draw::BuildWaveform(samples.data(), samples.size(), kRate, 0);
    const double build_ms = Ms(Clock::now() - build_start);
    std::size_t bytes = 0;
    for (const auto& level : wave.levels) bytes += 2 * level.low.size() * sizeof(float);
    std::printf("waveform of 10 min at 44.1 kHz: built in %.1f ms, %zu levels, %.1f MB of peaks\n",
                build_ms, wave.levels.size(), bytes / 1e6);
    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1920, 1000);
    draw::TimelineView with_wave = view;
    with_wave.waveform = &wave;
    for (const double span : {0.0, 1.0}) {
      with_wave.from_s = span > 0 ? 300 : 0;
      with_wave.to_s = with_wave.from_s + span;
      std::vector<double> paints;
      for (int k = 0; k < 101; ++k) {
        cairo_t* cr = cairo_create(page);
        const auto start = Clock::now();
        draw::DrawTimeline(cr, show, texts, with_wave);
        cairo_surface_flush(page);
        if (k > 0) paints.push_back(Ms(Clock::now() - start));
        cairo_destroy(cr);
      }
      std::sort(paints.begin(), paints.end());
      std::printf("timeline repaint with the waveform, %s: p50 %.2f ms, p99 %.2f ms\n",
                  span > 0 ? "1 s in view" : "whole show", paints[paints.size() / 2],
                  paints[paints.size() * 99 / 100]);
    }
    cairo_surface_destroy(page);
  }

  // pelkorctl plot as a process: next to this program in the build's bin folder.
  std::string self = argv[0];
  const std::string bin = self.substr(0, self.rfind('/') + 1);
  char folder[] = "/tmp/pelkor-bench-plot-XXXXXX";
  if (mkdtemp(folder) == nullptr || argc < 0) return 1;
  const std::string srv = std::string(folder) + "/show.srv";
  if (!scenes::WriteProjectFile(srv, *table, options)) return 1;
  for (const char* ext : {"svg", "png"}) {
    const std::string out = std::string(folder) + "/show." + ext;
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
      execl((bin + "pelkorctl").c_str(), "pelkorctl", "plot", srv.c_str(), "-o", out.c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    std::printf("pelkorctl plot, 2000 scenes, %s: %.1f ms (exit %d)\n", ext,
                Ms(Clock::now() - start), WEXITSTATUS(status));
    std::remove(out.c_str());
  }
  std::remove(srv.c_str());
  rmdir(folder);
  return 0;
}
