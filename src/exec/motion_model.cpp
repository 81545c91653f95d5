/*
 * Models a move as constant speed towards its target; both methods first ask Switches, so a
 * switched move takes no time and is at its target at once.
 */
#include "motion_model.h"

#include <algorithm>
#include <cmath>

namespace pelkor::exec {
namespace {

// 0 and 1000 and above are levels, switched rather than moved.
bool IsLevel(double value) {
  return value <= 0 || value >= 1000;
}

bool Switches(double from, int to, int speed) {
  return speed <= 0 || IsLevel(to) || IsLevel(from);
}

}  // namespace

double MotionModel::MoveSeconds(int from, int to, int speed) const {
  if (Switches(from, to, speed)) return 0;
  // Speed 0 has already returned above, so it never reaches this division.
  return std::abs(to - from) / (speed * units_per_second_per_speed);
}

double MotionModel::PositionAfter(double from, int to, int speed, double seconds) const {
  if (Switches(from, to, speed)) return to;
  // From 200 to 500 at speed 2 and the default rate, 0.5 s gives a step of 100 and position 300;
  // the limits below stop the move at `to`.
  const double step = seconds * units_per_second_per_speed * speed;
  if (from < to) return std::min<double>(to, from + step);
  return std::max<double>(to, from - step);
}

}  // namespace pelkor::exec
