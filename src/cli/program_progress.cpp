/*
 * Draws an upload's progress as a single terminal line, rewritten after a carriage return. Show
 * decides whether a report is worth drawing, Text composes the line, and Finish ends it with a
 * newline. The flag bar_open_ remembers that the cursor still stands on a bar, which lets Say and
 * a change of phase close it first. Redraws are timed by the elapsed time in the reports, so no
 * clock is read here.
 */
#include "program_progress.h"

#include <chrono>

#include "text/tool_text.h"
#include "text/translate.h"

namespace pelkor::cli {

using text::En;
using text::EnCount;
using text::Fill;

namespace {

constexpr int kBarWidth = 30;
// A terminal is redrawn at most this often; a RAM upload reports tens of thousands of records.
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);

}  // namespace

std::string ClockTime(exec::Clock::Duration d) {
  // Rounded to the nearest second without adding to `d`, which may be the largest Duration.
  const auto whole = std::chrono::duration_cast<std::chrono::seconds>(d);
  // Only the fraction is compared with half a second, so 3599.6 s becomes 3600 and shows as
  // "1:00:00".
  const long s =
      static_cast<long>(whole.count()) + (d - whole >= std::chrono::milliseconds(500) ? 1 : 0);
  char text[32];
  if (s >= 3600) {
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
  } else {
    std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
  }
  return text;
}

ProgressPrinter::ProgressPrinter(std::FILE* out, std::string memory_name)
    : out_(out), memory_name_(std::move(memory_name)) {}

std::string ProgressPrinter::Text(const exec::UploadProgress& p, int percent) const {
  const bool erasing = p.phase == exec::UploadPhase::kErasing;
  std::string text =
      Fill(erasing ? En("erasing {0}") : En("programming {0}"), {memory_name_}) + " ";
  // A total of zero shows a full bar and avoids the division. Otherwise the result rounds down: 50
  // of 200 gives 1500 / 200 = 7 marks. done must not exceed total, or the count of dots below
  // turns negative and becomes a huge size.
  const int filled = p.total ? static_cast<int>(p.done * kBarWidth / p.total) : kBarWidth;
  text += "[" + std::string(static_cast<std::size_t>(filled), '#') +
          std::string(static_cast<std::size_t>(kBarWidth - filled), '.') + "] ";
  if (!erasing) {
    text += Fill(En("{0}/{1} records"), {std::to_string(p.done), std::to_string(p.total)}) + " ";
  }
  char tail[64];
  std::snprintf(tail, sizeof tail, "%3d%%  ", percent);
  return text + tail + Fill(En("{0} left"), {ClockTime(p.remaining)});
}

void ProgressPrinter::Show(const exec::UploadProgress& p) {
  const int percent = p.total ? static_cast<int>(p.done * 100 / p.total) : 100;
  // last_percent_ starts at -1, so the very first report counts as a new phase even when its phase
  // equals the initial phase_.
  const bool new_phase = p.phase != phase_ || last_percent_ < 0;
  const bool last = p.done == p.total;
  if (new_phase) {
    Finish();
    phase_ = p.phase;
    last_percent_ = -1;
  }
  // The first and last reports of a phase skip the interval test; without that a fast upload could
  // end with its bar short of 100%.
  if (!new_phase && !last && p.elapsed - last_drawn_ < kRedrawInterval) return;
  last_drawn_ = p.elapsed;
  // Spaces after the text wipe what a longer previous text left behind.
  std::fprintf(out_, "\r%s   ", Text(p, percent).c_str());
  bar_open_ = true;
  if (last) Finish();
  last_percent_ = percent;
  // The bar has no newline, so a buffered stream could hold it back without this flush.
  std::fflush(out_);
}

void ProgressPrinter::Finish() {
  // This makes repeated calls harmless: Show has already closed a completed bar when a caller
  // finishes again.
  if (!bar_open_) return;
  std::fputc('\n', out_);
  std::fflush(out_);
  bar_open_ = false;
}

void ProgressPrinter::Say(const std::string& line) {
  Finish();
  std::fprintf(out_, "%s\n", line.c_str());
  std::fflush(out_);
}

}  // namespace pelkor::cli
