#pragma once
// A gentle way into a show and out of it. The link is one-way: the computer never knows where a
// servo is, so the first moves of a show, and the way back to the rest pose, go out with their
// speeds capped, and the show proper waits until the motion model says the slowest of them has
// arrived. The window and pelkorctl send these frames through the functions below.
//
// Guarantees:
//  - A capped scene is SendScene's 18 frames, byte for byte, except that a channel that moves
//    (a position 1..999 sent) goes at CappedSpeed. A channel that is off and a two-state channel
//    are levels: they go as always, switched at once at speed 20.
//  - A speed already below the cap is kept; speed 0 (the controller's fastest) is capped.
//  - Where a servo's position is unknown the wait assumes it crosses the whole range
//    (kUnknownTravel units at the capped speed); where it starts from a rest position just sent,
//    the wait measures the move from there.

#include <array>
#include <cstdint>
#include <vector>

#include "channels/channel_options.h"
#include "exec/clock.h"
#include "exec/motion_model.h"
#include "link/byte_sink.h"
#include "scenes/project_settings.h"
#include "scenes/scene_table.h"

namespace pelkor::exec {

// The units a servo of unknown position is assumed to travel.
constexpr int kUnknownTravel = 999;

// `speed` capped at `cap`: kept when 1..cap, `cap` otherwise (0 included).
int CappedSpeed(int speed, int cap);

// Scene `scene` as SendScene sends it to `address`, with the moving channels capped at `cap`.
void SendCappedScene(link::ByteSink& out, const scenes::Scene& scene,
                     const channels::ChannelOptions& options, int address, int cap);

// The rest pose: one move frame per rest position, in the pose's order, each at `cap` (a two-state
// channel at its on level, switched). Channels without a rest position get nothing.
void SendRestPose(link::ByteSink& out, const std::vector<scenes::RestPosition>& pose,
                  const channels::ChannelOptions& options, int cap);

// Seconds until the slowest moving channel of `scene`, sent capped to `address`, has arrived by
// `model`. With `from_rest` (the rest pose just sent), a channel with a rest position at
// `address` starts from it; every other moving channel crosses kUnknownTravel units. 0 when no
// channel moves.
double CappedSceneSeconds(const scenes::Scene& scene, const channels::ChannelOptions& options,
                          int address, int cap, const MotionModel& model,
                          const std::vector<scenes::RestPosition>* from_rest);

// Seconds until the rest pose, sent capped from unknown positions, has arrived by `model`.
double RestPoseSeconds(const std::vector<scenes::RestPosition>& pose,
                       const channels::ChannelOptions& options, int cap, const MotionModel& model);

// `seconds` as a clock duration, rounded up to the next microsecond, so a wait never ends early.
Clock::Duration WaitFor(double seconds);

// A show's lead-in: `scene` sent capped to `address` (SendCappedScene), and how long after the
// send the lead-in ends and the show proper starts: the slowest capped move's arrival
// (CappedSceneSeconds with `from_rest`), rounded up by WaitFor.
Clock::Duration SendLeadIn(link::ByteSink& out, const scenes::Scene& scene,
                           const channels::ChannelOptions& options, int address, int cap,
                           const MotionModel& model,
                           const std::vector<scenes::RestPosition>* from_rest);

// The rest positions of `pose` with those of `address` replaced by `positions` (a scene's stored
// positions, channel 1 first; 0 = no rest position), kept in order.
std::vector<scenes::RestPosition> WithRestPose(
    const std::vector<scenes::RestPosition>& pose, int address,
    const std::array<std::int32_t, scenes::kChannelCount>& positions);

}  // namespace pelkor::exec
