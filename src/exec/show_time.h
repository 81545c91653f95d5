#pragma once
// The show in time: when each scene starts, where each used servo is modelled to be, the
// warnings (late moves, scenes that change nothing) and what each address's program costs.
// Computed once from the table; the timeline window, `pelkorctl check` and `plot` all read it.

#include <cstddef>
#include <vector>

#include "channels/channel_options.h"
#include "exec/motion_model.h"
#include "scenes/scene_table.h"

namespace pelkor::exec {

// One scene on the time axis.
struct SceneSpan {
  int index;       // 0-based scene index
  double start_s;  // when its frames are sent (SceneStartUnits, in seconds)
  double end_s;    // when it ends: the next scene's start
  int address;
};
// One point of a lane: at time t_s the value is `value` (sent units, i.e. what goes on the wire).
struct LanePoint {
  double t_s;
  double value;
};
// One lane: a channel (1..18) of one controller address that some scene uses (position != 0).
struct Lane {
  int address;
  int channel;  // 1..18
  bool two_state;
  std::vector<LanePoint> target;    // step line: the target from each scene start (sent units)
  std::vector<LanePoint> modelled;  // modelled servo position, enough points to draw a curve
};
struct LateMove {
  int scene;
  int address;
  int channel;
  double late_s;
};
struct AddressFigures {
  int address;
  std::size_t bytes;
  std::size_t records;
  double ram_s;
  double rom_s;
};
struct ShowTime {
  double duration_s = 0;                  // end of the last scene
  std::vector<SceneSpan> scenes;          // one per scene in use, in order
  std::vector<Lane> lanes;                // ordered by address, then channel
  std::vector<LateMove> late;             // ordered by scene, then channel
  std::vector<int> unchanged;             // scenes equal (address + 18 positions) to the one before
  std::vector<AddressFigures> addresses;  // ordered by address
};
// The show in time. `baud` is the line speed for the upload times.
ShowTime ComputeShow(const scenes::SceneTable& table, const channels::ChannelOptions& options,
                     const MotionModel& model, int baud);

}  // namespace pelkor::exec
