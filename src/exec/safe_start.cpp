/*
 * Turns scenes and rest poses into move frames with limited speeds, and works out how long the
 * slowest of those moves takes. Sending and timing both derive their commands from the same helper
 * and apply the same cap, so the computed wait matches the frames that went out. Nothing here
 * sleeps or keeps state: callers receive a duration and do the waiting themselves. The rest pose
 * is a plain list passed in by the caller, and an edited copy of it is built at the end of the
 * file.
 */
#include "safe_start.h"

#include <algorithm>
#include <cmath>

#include "link/protocol.h"

namespace pelkor::exec {
namespace {

// A value the model moves to rather than switches to.
bool Moves(const channels::ChannelCommand& command) {
  return command.position >= channels::kMinPosition && command.position <= channels::kMaxPosition;
}

channels::ChannelCommand SceneCommand(const channels::ChannelOptions& options, int index,
                                      int position, int speed) {
  // A stored position of 0 is passed as switched off, any other value as on.
  return channels::CommandFor(options, index, channels::SendContext::kSceneDisplay, position != 0,
                              position, speed);
}

// The first match wins if the pose holds duplicates. The pointer refers into `pose`, so it is
// valid only while that vector is left unchanged.
const scenes::RestPosition* RestAt(const std::vector<scenes::RestPosition>& pose, int address,
                                   int channel) {
  for (const scenes::RestPosition& p : pose) {
    if (p.address == address && p.channel == channel) return &p;
  }
  return nullptr;
}

double UnknownSeconds(int cap, const MotionModel& model) {
  // `cap` is a divisor, so it must be at least 1. With cap 5 and 100 units per second per speed
  // step this gives 999 / 500 = 1.998 s.
  return kUnknownTravel / (cap * model.units_per_second_per_speed);
}

}  // namespace

int CappedSpeed(int speed, int cap) {
  // With cap 5, speed 3 stays 3, while 0 and 12 both become 5.
  return speed >= 1 && speed <= cap ? speed : cap;
}

void SendCappedScene(link::ByteSink& out, const scenes::Scene& scene,
                     const channels::ChannelOptions& options, int address, int cap) {
  for (int index = 0; index < channels::kChannelCount; ++index) {
    const auto i = static_cast<std::size_t>(index);
    channels::ChannelCommand command =
        SceneCommand(options, index, scene.Position[i], scene.Speed[i]);
    if (Moves(command)) command.speed = CappedSpeed(command.speed, cap);
    link::MoveAddressCommend(out, address, index + 1, command.position, command.speed,
                             command.inverted);
  }
}

void SendRestPose(link::ByteSink& out, const std::vector<scenes::RestPosition>& pose,
                  const channels::ChannelOptions& options, int cap) {
  for (const scenes::RestPosition& p : pose) {
    // The channel number becomes an index into the options below, so an entry outside the channel
    // range is skipped before it is used.
    if (p.channel < 1 || p.channel > channels::kChannelCount) continue;
    channels::ChannelCommand command = SceneCommand(options, p.channel - 1, p.position, cap);
    if (Moves(command)) command.speed = CappedSpeed(command.speed, cap);
    link::MoveAddressCommend(out, p.address, p.channel, command.position, command.speed,
                             command.inverted);
  }
}

double CappedSceneSeconds(const scenes::Scene& scene, const channels::ChannelOptions& options,
                          int address, int cap, const MotionModel& model,
                          const std::vector<scenes::RestPosition>* from_rest) {
  // The channels move at the same time, so the wait is the longest single move, not the sum.
  double longest = 0;
  for (int index = 0; index < channels::kChannelCount; ++index) {
    const auto i = static_cast<std::size_t>(index);
    const channels::ChannelCommand to =
        SceneCommand(options, index, scene.Position[i], scene.Speed[i]);
    if (!Moves(to)) continue;
    const int speed = CappedSpeed(to.speed, cap);
    const scenes::RestPosition* rest =
        from_rest != nullptr ? RestAt(*from_rest, address, index + 1) : nullptr;
    // Full travel is the fallback; a known rest position replaces it with the measured move, which
    // may be shorter.
    double seconds = UnknownSeconds(speed, model);
    if (rest != nullptr) {
      // Only the position and inversion of `from` are used; the cap merely fills its speed
      // argument.
      const channels::ChannelCommand from = SceneCommand(options, index, rest->position, cap);
      // Both ends as the wire holds them: an inverted channel mirrors both alike.
      seconds = model.MoveSeconds(link::WirePosition(from.position, from.inverted),
                                  link::WirePosition(to.position, to.inverted), speed);
    }
    longest = std::max(longest, seconds);
  }
  return longest;
}

double RestPoseSeconds(const std::vector<scenes::RestPosition>& pose,
                       const channels::ChannelOptions& options, int cap, const MotionModel& model) {
  for (const scenes::RestPosition& p : pose) {
    if (p.channel < 1 || p.channel > channels::kChannelCount) continue;
    // Every moving channel is assumed to cover the same distance at the cap, so the first one
    // found settles the result.
    if (Moves(SceneCommand(options, p.channel - 1, p.position, cap))) {
      return UnknownSeconds(cap, model);
    }
  }
  return 0;
}

Clock::Duration WaitFor(double seconds) {
  // Written as a negation so that NaN, like zero and negative values, gives no wait instead of
  // reaching the integer conversion.
  if (!(seconds > 0)) return Clock::Duration::zero();
  // A quotient such as 999 / 200 comes out a hair above its true value; a thousandth of a
  // microsecond is forgiven so that it does not round up to a whole microsecond more.
  const auto micros =
      std::chrono::microseconds(static_cast<long long>(std::ceil(seconds * 1e6 - 1e-3)));
  return std::chrono::duration_cast<Clock::Duration>(micros);
}

Clock::Duration SendLeadIn(link::ByteSink& out, const scenes::Scene& scene,
                           const channels::ChannelOptions& options, int address, int cap,
                           const MotionModel& model,
                           const std::vector<scenes::RestPosition>* from_rest) {
  // Measured before the frames go: the rest pose the wait starts from is the one in force now.
  const double seconds = CappedSceneSeconds(scene, options, address, cap, model, from_rest);
  SendCappedScene(out, scene, options, address, cap);
  return WaitFor(seconds);
}

std::vector<scenes::RestPosition> WithRestPose(
    const std::vector<scenes::RestPosition>& pose, int address,
    const std::array<std::int32_t, scenes::kChannelCount>& positions) {
  std::vector<scenes::RestPosition> kept;
  for (const scenes::RestPosition& p : pose) {
    if (p.address != address) kept.push_back(p);
  }
  for (int channel = 1; channel <= scenes::kChannelCount; ++channel) {
    const int position = positions[static_cast<std::size_t>(channel - 1)];
    // All old entries of this address are already gone, so a channel whose new value is outside
    // this range ends up with no rest position.
    if (position >= 1 && position <= channels::kMaxPosition) {
      kept.push_back({address, channel, position});
    }
  }
  // Orders by address, then channel. Stability keeps duplicates in their original order, so a
  // first-match lookup still finds the same entry.
  std::stable_sort(kept.begin(), kept.end(),
                   [](const scenes::RestPosition& a, const scenes::RestPosition& b) {
                     return a.address != b.address ? a.address < b.address : a.channel < b.channel;
                   });
  return kept;
}

}  // namespace pelkor::exec
