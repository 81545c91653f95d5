#pragma once
// One servo's motion, shared by pelkor-sim and the show's timeline.

namespace pelkor::exec {

// One servo's motion, shared by pelkor-sim and the show's timeline.
struct MotionModel {
  // Units of position per second for each step of speed (speed s moves s*rate units/s).
  double units_per_second_per_speed = 100.0;
  // Seconds a move from `from` to `to` at `speed` (1..20) takes; 0 for switched values
  // (0, >= 1000, a channel that was off) and speed 0.
  double MoveSeconds(int from, int to, int speed) const;
  // Where a move from `from` toward `to` at `speed` is after `seconds`.
  double PositionAfter(double from, int to, int speed, double seconds) const;
};

}  // namespace pelkor::exec
