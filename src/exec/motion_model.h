#pragma once
// One servo's motion, shared by pelkor-sim and the show's timeline.
//
// Positions 1..999 are servo positions: a servo moves toward its target at a constant rate,
// `speed * units_per_second_per_speed` units per second. The levels 0 (off) and 1000 and above
// (a two-state channel's on level is 1001) are switched, not moved: a move to or from such a value
// arrives at once, and so does one at speed 0. A servo that was off (at 0) takes its new position
// at once too: nothing tells where it was.

namespace pelkor::exec {

struct MotionModel {
  // Units of position per second for each step of speed (speed s moves s*rate units/s).
  double units_per_second_per_speed = 100.0;
  // Seconds a move from `from` to `to` at `speed` (1..20) takes; 0 for switched values
  // (0, >= 1000, a channel that was off) and speed 0.
  double MoveSeconds(int from, int to, int speed) const;
  // Where a move from `from` toward `to` at `speed` is after `seconds`. A switched move is at
  // `to` after any time, 0 included; otherwise the result never passes `to`.
  double PositionAfter(double from, int to, int speed, double seconds) const;
};

}  // namespace pelkor::exec
