// STAND-IN, dropped when the show core's real bodies arrive: just enough of the motion model and
// the show in time for the timeline's drawing to be built and tried. Not the model of record.

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "exec/motion_model.h"
#include "exec/show_time.h"

namespace pelkor::exec {

// Zero stands for a move that takes no time: it comes back when either end is outside 1..999 or
// the speed is not positive, which also keeps the division away from a zero speed.
double MotionModel::MoveSeconds(int from, int to, int speed) const {
  if (speed <= 0 || from <= 0 || to <= 0 || from >= 1000 || to >= 1000) return 0;
  return std::abs(to - from) / (speed * units_per_second_per_speed);
}

// Interpolates in a straight line: halfway through the time from 100 to 300 gives 200. A zero
// total returns the target at once, so the division below never sees it.
double MotionModel::PositionAfter(double from, int to, int speed, double seconds) const {
  const double total = MoveSeconds(static_cast<int>(from), to, speed);
  if (total <= 0 || seconds >= total) return to;
  return from + (to - from) * (seconds / total);
}

ShowTime ComputeShow(const scenes::SceneTable& table, const channels::ChannelOptions& options,
                     const MotionModel& model, int) {
  ShowTime show;
  const int count = table.CountInUse();
  double t = 0;
  std::map<std::pair<int, int>, Lane> lanes;
  for (int k = 0; k < count; ++k) {
    const scenes::Scene& s = table[k];
    const double end = t + s.Delay * 0.1;
    show.scenes.push_back({k, t, end, s.Address});
    // Speed and Delay are not compared, so a scene that differs only in those still counts as
    // unchanged.
    if (k > 0 && table[k - 1].Address == s.Address && table[k - 1].Position == s.Position) {
      show.unchanged.push_back(k);
    }
    for (int c = 0; c < scenes::kChannelCount; ++c) {
      const int p = s.Position[static_cast<std::size_t>(c)];
      if (p == 0) continue;
      Lane& lane = lanes[{s.Address, c + 1}];
      lane.address = s.Address;
      lane.channel = c + 1;
      lane.two_state = options.ChannelBinary[static_cast<std::size_t>(c)];
      // A channel's first use starts at its own target, so it needs no time and cannot be late.
      const double from = lane.modelled.empty() ? p : lane.modelled.back().value;
      lane.target.push_back({t, static_cast<double>(p)});
      const int speed = s.Speed[static_cast<std::size_t>(c)];
      const double need = model.MoveSeconds(static_cast<int>(from), p, speed);
      lane.modelled.push_back({t, from});
      // The move is cut at the scene's end, and the next use starts from the value reached.
      // Needing 1.5 s in a 1.0 s scene, it stops at 1.0 s and is reported 0.5 s late.
      const double arrive = t + std::min(need, end - t);
      lane.modelled.push_back({arrive, model.PositionAfter(from, p, speed, arrive - t)});
      if (k > 0 && need > end - t) show.late.push_back({k, s.Address, c + 1, need - (end - t)});
    }
    t = end;
  }
  show.duration_s = t;
  // The map's key order, address then channel, gives the lanes their promised order.
  for (auto& [key, lane] : lanes) show.lanes.push_back(std::move(lane));
  return show;
}

}  // namespace pelkor::exec
