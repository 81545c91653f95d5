/*
 * Picks the tick spacing for a zoom level and the matching label precision.
 */
#include "draw/time_axis.h"

#include <cmath>

#include "text/numbers.h"

namespace pelkor::draw {

double TickStep(double px_per_s, double min_px) {
  static constexpr double kSteps[] = {0.1, 0.2, 0.5, 1,   2,   5,    10,   15,  30,
                                      60,  120, 300, 600, 900, 1800, 3600};
  for (double step : kSteps) {
    if (step * px_per_s >= min_px) return step;
  }
  // At 0.01 px per second and 70 px, 7000 s is 1.94 h, rounded up to 2 h.
  const double hours = std::ceil(min_px / px_per_s / 3600);
  return hours * 3600;
}

std::string TickLabel(double t_s, double step_s) {
  return text::Seconds(t_s, step_s < 1 ? 1 : 0);
}

}  // namespace pelkor::draw
