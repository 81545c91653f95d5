// pelkorctl plot FILE -o OUT.svg|OUT.png: the show's timeline drawn without a display, by the
// same renderer as the window, with the soundtrack's waveform when the project has one that can
// be decoded, under a title (the project's file name and the show's length) and over a legend of
// the marks, both in the tools' language.

#include <filesystem>
#include <memory>
#include <vector>

#include "audio/sound.h"
#include "cli_common.h"
#include "draw/timeline_file.h"
#include "draw/timeline_texts.h"
#include "draw/waveform.h"
#include "exec/show_time.h"
#include "scenes/project_settings.h"
#include "text/numbers.h"
#include "text/tool_text.h"
#include "text/translate.h"

namespace pelkor::cli {

using text::En;
using text::EnCount;
using text::Fill;

namespace {

constexpr int kDefaultWidth = 1200;
constexpr int kMinWidth = 200;
constexpr int kMaxWidth = 20000;
// Rows of the picture per lane; the height follows the lanes.
constexpr double kLaneRows = 40;
// The line speed the show is computed at; the picture shows no upload times.
constexpr int kPlotBaud = 9600;

struct PlotOptions {
  std::string path;
  std::string output;
  int from = -1;  // indexes of the first and last scene shown (-1: the list's own);
  int to = -1;    // --from and --to give their numbers in the list
  int width = kDefaultWidth;
  bool lenient = false;
};

void Plot(const PlotOptions& o) {
  const auto format = draw::FormatForPath(o.output);
  if (!format) {
    Fail("plot: " + o.output + ": " + En("the picture's name must end in .svg or .png"));
  }
  const ShowFile file = ReadShow("plot", o.path, o.lenient, kPlotBaud);
  const exec::ShowTime& show = file.show;

  const int last = static_cast<int>(show.scenes.size()) - 1;
  const int from = o.from < 0 ? 0 : o.from;
  const int to = o.to < 0 ? last : o.to;
  if (from > last || to > last) {
    Fail("plot: " + Fill(En("scene {0} is past the last scene ({1})"),
                         {scenes::SceneNumber(std::max(from, to)), scenes::SceneNumber(last)}));
  }
  if (from > to)
    Fail("plot: " + Fill(En("--from {0} is after --to {1}"),
                         {scenes::SceneNumber(from), scenes::SceneNumber(to)}));

  std::unique_ptr<draw::Waveform> waveform;
  if (const auto sound = ReadSoundtrack("plot", o.path, file.settings)) {
    const std::vector<float> mono = sound->Mono();
    waveform = std::make_unique<draw::Waveform>(draw::BuildWaveform(
        mono.data(), mono.size(), sound->sample_rate, file.settings.soundtrack->offset_s));
  }

  draw::TimelineView view;
  view.width = o.width;
  view.waveform = waveform.get();
  view.height = draw::TimelineGeometry::kBlockHeight + draw::TimelineGeometry::kAxisHeight +
                (waveform ? draw::TimelineGeometry::kWaveHeight : 0) +
                kLaneRows * static_cast<double>(std::max<std::size_t>(1, show.lanes.size()));
  view.from_s = show.scenes[static_cast<std::size_t>(from)].start_s;
  // Without --to the picture reaches the end of everything the window shows, the music's too.
  view.to_s = o.to < 0 ? draw::ShowEnd(show, waveform.get())
                       : show.scenes[static_cast<std::size_t>(to)].end_s;

  draw::PageTexts page;
  page.title = std::filesystem::path(o.path).filename().string();
  page.title_suffix = Fill(En(" — length {0}"), {text::Seconds(show.duration_s, 1)});
  page.legend = {{draw::Mark::kTarget, En("target position")},
                 {draw::Mark::kModelled, En("modelled servo position")},
                 {draw::Mark::kLate, En("move too slow for its scene")},
                 {draw::Mark::kUnchanged, En("scene that changes nothing")}};
  if (waveform) page.legend.push_back({draw::Mark::kSound, En("soundtrack")});
  if (const std::string error = draw::WriteTimelineFile(
          o.output, *format, show, draw::TextsFor(*file.table, file.settings), view, page);
      !error.empty()) {
    Fail("plot: " + error);
  }
}

}  // namespace

void AddPlotCommand(CLI::App& app) {
  auto o = std::make_shared<PlotOptions>();
  auto* plot = app.add_subcommand("plot", En("Draw the show's timeline into an SVG or PNG file"));
  plot->add_option("FILE", o->path, En("project file (.srv)"))->required();
  plot->add_option("-o,--output", o->output, En("picture to write: NAME.svg or NAME.png"))
      ->required();
  plot->add_option_function<int>(
          "--from", [o](int number) { o->from = scenes::SceneIndexOf(number); },
          En("first scene shown, numbered as in the window's list, from 1 (default: the first)"))
      ->type_name("K")
      ->check(IntegerIn(1, scenes::kSceneCapacity));
  plot->add_option_function<int>(
          "--to", [o](int number) { o->to = scenes::SceneIndexOf(number); },
          En("last scene shown, numbered as in the window's list, from 1 (default: the last)"))
      ->type_name("K")
      ->check(IntegerIn(1, scenes::kSceneCapacity));
  plot->add_option("--width", o->width, En("picture width in pixels (default 1200)"))
      ->check(IntegerIn(kMinWidth, kMaxWidth));
  AddLenientFlag(plot, o->lenient);
  plot->callback([o] { Plot(*o); });
}

}  // namespace pelkor::cli
