#pragma once
// How pelkorctl shows an upload's progress: a bar redrawn in place on a terminal. It is drawn on
// standard error, and only when that is a terminal, so that standard output holds the outcome
// alone and a failed upload leaves nothing there but its one line on standard error.

#include <cstdio>
#include <string>

#include "exec/uploader.h"

namespace pelkor::cli {

class ProgressPrinter {
 public:
  // `memory_name` is "RAM" or "ROM"; `out` is a terminal.
  ProgressPrinter(std::FILE* out, std::string memory_name);

  void Show(const exec::UploadProgress& p);
  // Ends a bar left on its line, so the next message starts on a fresh one.
  void Finish();
  // A message on its own line, after any bar.
  void Say(const std::string& line);

 private:
  std::string Text(const exec::UploadProgress& p, int percent) const;

  std::FILE* out_;
  std::string memory_name_;
  bool bar_open_ = false;
  exec::UploadPhase phase_ = exec::UploadPhase::kProgramming;
  int last_percent_ = -1;
  exec::Clock::Duration last_drawn_{};
};

// "0:07", "12:34", "1:02:03".
std::string ClockTime(exec::Clock::Duration d);

}  // namespace pelkor::cli
