#include "show_time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>

#include "exec/program_compiler.h"
#include "exec/scene_timing.h"
#include "exec/uploader.h"
#include "link/protocol.h"

namespace pelkor::exec {
namespace {

using channels::SendContext;

// Lateness below this is rounding, not a late servo.
constexpr double kLateEpsilon = 1e-9;

double Seconds(Clock::Duration d) {
  return std::chrono::duration<double>(d).count();
}

// One servo of one address as the model follows it through the show.
struct Servo {
  double at_s = 0;  // the servo is at `position` at this time
  double position = 0;
  int target = 0;
  int speed = 0;

  // Advances the servo to `t_s` along its current move.
  double PositionAt(const MotionModel& model, double t_s) const {
    return model.PositionAfter(position, target, speed, t_s - at_s);
  }
};

// The 18 servos of one address, with the lane of each channel it draws.
struct AddressState {
  bool known = false;  // a scene of the address has been shown: its servos' positions are known
  std::array<Servo, scenes::kChannelCount> servos{};
  std::array<Lane*, scenes::kChannelCount> lanes{};
};

// Adds the servo's arrival, when it arrives before `until_s`, and its position at `until_s`.
void TraceMove(const MotionModel& model, const Servo& servo, double until_s, Lane& lane) {
  const double move_s =
      model.MoveSeconds(static_cast<int>(std::lround(servo.position)), servo.target, servo.speed);
  const double arrive_s = servo.at_s + move_s;
  if (move_s > 0 && arrive_s < until_s) lane.modelled.push_back({arrive_s, double(servo.target)});
  lane.modelled.push_back({until_s, servo.PositionAt(model, until_s)});
}

std::vector<AddressFigures> Figures(const scenes::SceneTable& table,
                                    const channels::ChannelOptions& options, int baud) {
  const CompiledProgram ram = CompileProgram(table, options, ProgramMemory::kRam);
  const CompiledProgram rom = CompileProgram(table, options, ProgramMemory::kRom);
  // Each address's program alone, as an upload to that controller would send it.
  std::map<int, std::pair<CompiledProgram, CompiledProgram>> split;
  for (const ProgramRecord& r : ram.records) split[r.address].first.records.push_back(r);
  for (const ProgramRecord& r : rom.records) {
    auto& programs = split[r.address];
    programs.second.memory = ProgramMemory::kRom;
    programs.second.records.push_back(r);
  }
  std::vector<AddressFigures> figures;
  for (const auto& [address, programs] : split) {
    const auto& [ram_program, rom_program] = programs;
    AddressFigures f{};
    f.address = address;
    f.bytes = ram_program.ByteCount();
    f.records = ram_program.records.size();
    f.ram_s = Seconds(EstimateEraseTime(ProgramMemory::kRam, baud) +
                      EstimateProgramTime(ram_program, baud));
    f.rom_s = Seconds(EstimateEraseTime(ProgramMemory::kRom, baud) +
                      EstimateProgramTime(rom_program, baud));
    figures.push_back(f);
  }
  return figures;
}

}  // namespace

ShowTime ComputeShow(const scenes::SceneTable& table, const channels::ChannelOptions& options,
                     const MotionModel& model, int baud) {
  ShowTime show;
  const int count = std::min(table.LastScene + 1, scenes::kSceneCapacity);
  if (count <= 0) return show;

  // Which channels each address uses: one lane each, ordered by address, then channel.
  std::map<int, std::array<bool, scenes::kChannelCount>> used;
  show.scenes.reserve(static_cast<std::size_t>(count));
  const std::vector<std::int64_t> starts = SceneStartUnits(table);
  for (int k = 0; k < count; ++k) {
    const scenes::Scene& scene = table[k];
    const auto i = static_cast<std::size_t>(k);
    show.scenes.push_back({k, UnitsSeconds(starts[i]), UnitsSeconds(starts[i + 1]), scene.Address});
    auto& in_use = used[scene.Address];
    for (int c = 0; c < scenes::kChannelCount; ++c) {
      if (scene.Position[static_cast<std::size_t>(c)] != 0)
        in_use[static_cast<std::size_t>(c)] = true;
    }
  }
  show.duration_s = UnitsSeconds(starts.back());

  std::map<int, AddressState> states;
  for (const auto& [address, in_use] : used) {
    for (int c = 0; c < scenes::kChannelCount; ++c) {
      if (!in_use[static_cast<std::size_t>(c)]) continue;
      show.lanes.push_back(
          Lane{address, c + 1, options.ChannelBinary[static_cast<std::size_t>(c)], {}, {}});
    }
  }
  std::map<int, std::size_t> scenes_of;
  for (const SceneSpan& span : show.scenes) ++scenes_of[span.address];
  for (Lane& lane : show.lanes) {
    const std::size_t n = scenes_of[lane.address];
    lane.target.reserve(n + 1);
    lane.modelled.reserve(3 * n + 2);
  }
  // Pointers into the lanes are taken once the vector holds them all.
  for (Lane& lane : show.lanes)
    states[lane.address].lanes[static_cast<std::size_t>(lane.channel - 1)] = &lane;

  for (const SceneSpan& span : show.scenes) {
    const scenes::Scene& scene = table[span.index];
    if (span.index > 0) {
      const scenes::Scene& before = table[span.index - 1];
      if (before.Address == scene.Address && before.Position == scene.Position) {
        show.unchanged.push_back(span.index);
      }
    }
    AddressState& state = states[scene.Address];
    const double hold_s = span.end_s - span.start_s;
    for (int c = 0; c < scenes::kChannelCount; ++c) {
      const auto i = static_cast<std::size_t>(c);
      const channels::ChannelCommand command = channels::CommandFor(
          options, c, SendContext::kSceneDisplay, false, scene.Position[i], scene.Speed[i]);
      const channels::ChannelCommand sent{link::WirePosition(command.position, command.inverted),
                                          command.speed, false};
      Servo& servo = state.servos[i];
      Lane* lane = state.lanes[i];
      if (!state.known) {
        servo = Servo{span.start_s, double(sent.position), sent.position, sent.speed};
        if (lane) lane->modelled.push_back({span.start_s, servo.position});
      } else {
        if (lane) TraceMove(model, servo, span.start_s, *lane);
        servo =
            Servo{span.start_s, servo.PositionAt(model, span.start_s), sent.position, sent.speed};
        // A carried move stops between whole units only at rates that do not divide 0.1 s
        // evenly; rounding then costs at most half a unit of the move's time.
        const double move_s = model.MoveSeconds(static_cast<int>(std::lround(servo.position)),
                                                sent.position, sent.speed);
        if (!options.ChannelBinary[i] && move_s - hold_s > kLateEpsilon) {
          show.late.push_back({span.index, scene.Address, c + 1, move_s - hold_s});
        }
        // A switched move arrives at once: the curve jumps at the scene's start.
        const double now = servo.PositionAt(model, span.start_s);
        if (now != servo.position) {
          servo.position = now;
          if (lane) lane->modelled.push_back({span.start_s, now});
        }
      }
      if (lane) lane->target.push_back({span.start_s, double(sent.position)});
    }
    state.known = true;
  }
  for (Lane& lane : show.lanes) {
    const Servo& servo = states[lane.address].servos[static_cast<std::size_t>(lane.channel - 1)];
    TraceMove(model, servo, show.duration_s, lane);
    lane.target.push_back({show.duration_s, lane.target.back().value});
  }
  show.addresses = Figures(table, options, baud);
  return show;
}

}  // namespace pelkor::exec
