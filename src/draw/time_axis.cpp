/*
 * Chooses a tick spacing from a table of round steps and formats tick times from a count of whole
 * tenths.
 */
#include "draw/time_axis.h"

#include <cmath>
#include <cstdio>

namespace pelkor::draw {

double TickStep(double px_per_s, double min_px) {
  static constexpr double kSteps[] = {0.1, 0.2, 0.5, 1,   2,   5,    10,   15,  30,
                                      60,  120, 300, 600, 900, 1800, 3600};
  for (double step : kSteps) {
    if (step * px_per_s >= min_px) return step;
  }
  // At 0.01 px/s, 70 px need 7000 s, which is rounded up to 2 hours.
  const double hours = std::ceil(min_px / px_per_s / 3600);
  return hours * 3600;
}

std::string TickLabel(double t_s, double step_s) {
  const bool tenths = step_s < 1;
  // Rounding before the split into minutes keeps the carry right: 59.96 s is 600 tenths and reads
  // 1:00, not 60 s.
  const long tenth = std::lround(t_s * 10);
  char buf[32];
  if (tenth < 600) {
    if (tenths) {
      std::snprintf(buf, sizeof buf, "%ld.%ld s", tenth / 10, tenth % 10);
    } else {
      std::snprintf(buf, sizeof buf, "%ld s", tenth / 10);
    }
  } else {
    const long minutes = tenth / 600;
    const long rest = tenth % 600;
    if (tenths) {
      std::snprintf(buf, sizeof buf, "%ld:%02ld.%ld", minutes, rest / 10, rest % 10);
    } else {
      std::snprintf(buf, sizeof buf, "%ld:%02ld", minutes, rest / 10);
    }
  }
  return buf;
}

}  // namespace pelkor::draw
