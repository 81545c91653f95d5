#include "events.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>

namespace pelkor::sim {
namespace {

double Seconds(Duration d) {
  // Microseconds are plenty for events that are at best a byte time (87 us) apart.
  return std::round(std::chrono::duration<double>(d).count() * 1e6) / 1e6;
}

nlohmann::ordered_json MemoryOrNull(int source) {
  if (source == 0) return "ram";
  if (source == 1) return "rom";
  return nullptr;
}

// The command of a frame's event; none for the other events.
std::optional<link::CommandKind> CommandKindOf(EventKind kind) {
  if (kind > FrameEvent(link::CommandKind::kErase)) return std::nullopt;
  return static_cast<link::CommandKind>(kind);
}

// A frame's fields, named and ordered by its command: the memory of a command with a RAM and a
// ROM form, the address it is for, then its other arguments in the order they travel, each
// followed by what it means where the controllers read it so (a push-button source's memory, a
// rate code's rate), and last how many controllers took it.
void FrameFields(const Event& e, const link::Command& command, nlohmann::ordered_json& j) {
  if (command.per_memory) j["memory"] = MemoryName(e.memory);
  for (std::size_t i = 0; i < command.arg_count; ++i) {
    if (command.args[i] == link::Arg::kAddress) j["address"] = e.address;
  }
  if (command.kind == link::CommandKind::kMove) j["channel"] = e.channel;
  for (std::size_t i = 0; i < command.arg_count; ++i) {
    switch (command.args[i]) {
      case link::Arg::kAddress:
        break;
      case link::Arg::kPair:
        j["position"] = e.position;
        j["speed"] = e.speed;
        break;
      case link::Arg::kK:
        j["k"] = e.k;
        break;
      case link::Arg::kSource:
        j["source"] = e.source;
        j["memory"] = MemoryOrNull(e.source);
        break;
      case link::Arg::kRateCode:
        j["code"] = e.code;
        j["baud"] = e.baud > 0 ? nlohmann::ordered_json(e.baud) : nlohmann::ordered_json(nullptr);
        break;
      case link::Arg::kCount:
        j["count"] = e.count;
        break;
    }
  }
  j["taken"] = e.taken;
}

}  // namespace

const char* EventName(EventKind kind) {
  if (const auto command = CommandKindOf(kind)) return link::CommandOf(*command).name;
  switch (kind) {
    case EventKind::kProgram:
      return "program";
    case EventKind::kBadFrame:
      return "bad_frame";
    case EventKind::kEepromOverrun:
      return "eeprom_overrun";
    case EventKind::kRateMismatch:
      return "rate_mismatch";
    case EventKind::kStep:
      return "step";
    case EventKind::kFinished:
      return "finished";
    case EventKind::kButton:
      return "button";
    default:
      return "?";
  }
}

const char* MemoryName(ProgramMemory memory) {
  return memory == ProgramMemory::kRam ? "ram" : "rom";
}

const char* ReasonName(BadReason reason) {
  switch (reason) {
    case BadReason::kNone:
      return "none";
    case BadReason::kCut:
      return "cut";
    case BadReason::kStray:
      return "stray";
    case BadReason::kUnknownCommand:
      return "unknown_command";
    case BadReason::kInterrupted:
      return "interrupted";
  }
  return "?";
}

std::string ToJsonLine(const Event& e) {
  nlohmann::ordered_json j;
  j["t"] = Seconds(e.t);
  j["event"] = EventName(e.kind);
  if (const auto command = CommandKindOf(e.kind)) {
    FrameFields(e, link::CommandOf(*command, e.memory), j);
    if (e.kind == EventKind::kStart) j["started"] = e.started;
    return j.dump();
  }
  switch (e.kind) {
    case EventKind::kProgram:
      j["memory"] = MemoryName(e.memory);
      j["address"] = e.address;
      j["bytes"] = Hex(e.bytes);
      j["records"] = e.records;
      j["lost"] = e.lost;
      j["taken"] = e.taken;
      break;
    case EventKind::kBadFrame:
      j["reason"] = ReasonName(e.reason);
      j["bytes"] = Hex(e.bytes);
      break;
    case EventKind::kEepromOverrun:
      j["memory"] = MemoryName(e.memory);
      j["address"] = e.address;
      j["bytes"] = Hex(e.bytes);
      j["gap_ms"] = Seconds(e.gap) * 1000;
      break;
    case EventKind::kRateMismatch:
      j["bytes"] = Hex(e.bytes);
      j["host_baud"] = e.host_baud;
      j["baud"] = e.baud;
      break;
    case EventKind::kStep:
      j["unit"] = e.unit;
      j["address"] = e.address;
      j["memory"] = MemoryName(e.memory);
      j["channel"] = e.channel;
      j["position"] = e.position;
      j["speed"] = e.speed;
      break;
    case EventKind::kFinished:
    case EventKind::kButton:
      j["unit"] = e.unit;
      j["address"] = e.address;
      j["memory"] = MemoryName(e.memory);
      j["count"] = e.count;
      if (e.kind == EventKind::kButton) j["started"] = e.started != 0;
      break;
    default:  // frames: above
      break;
  }
  return j.dump();
}

std::string ToText(const Event& e) {
  char buf[160];
  const double t = Seconds(e.t);
  const char* m = e.memory == ProgramMemory::kRam ? "RAM" : "ROM";
  switch (e.kind) {
    case EventKind::kMove:
      std::snprintf(buf, sizeof buf, "%9.3f move @%d ch%d %d s%d%s", t, e.address, e.channel,
                    e.position, e.speed, e.taken ? "" : " (nobody there)");
      break;
    case EventKind::kSetAddress:
      std::snprintf(buf, sizeof buf, "%9.3f set address %d (all %d)", t, e.address, e.taken);
      break;
    case EventKind::kSetButton:
      std::snprintf(buf, sizeof buf, "%9.3f push-button: source %d, count %d%s", t, e.source,
                    e.count, e.taken ? "" : " (ignored)");
      break;
    case EventKind::kSetBaud:
      std::snprintf(buf, sizeof buf, "%9.3f set rate code %d: %d b/s%s", t, e.code, e.baud,
                    e.taken ? "" : " (ignored)");
      break;
    case EventKind::kBegin:
      std::snprintf(buf, sizeof buf, "%9.3f recording %s program @%d", t, m, e.address);
      break;
    case EventKind::kProgram:
      std::snprintf(buf, sizeof buf, "%9.3f %s program @%d stored: %d records, %d lost", t, m,
                    e.address, e.records, e.lost);
      break;
    case EventKind::kPause:
    case EventKind::kStop:
      std::snprintf(buf, sizeof buf, "%9.3f %s @%d%s", t,
                    e.kind == EventKind::kPause ? "pause" : "stop", e.address,
                    e.taken ? "" : " (nobody there)");
      break;
    case EventKind::kStart:
      std::snprintf(buf, sizeof buf, "%9.3f start %s @%d x%d%s", t, m, e.address, e.count,
                    e.started ? "" : " (nothing to run)");
      break;
    case EventKind::kErase:
      std::snprintf(buf, sizeof buf, "%9.3f erase %s @%d", t, m, e.address);
      break;
    case EventKind::kBadFrame:
      std::snprintf(buf, sizeof buf, "%9.3f BAD FRAME (%s) %.40s", t, ReasonName(e.reason),
                    Hex(e.bytes).c_str());
      break;
    case EventKind::kEepromOverrun:
      std::snprintf(buf, sizeof buf, "%9.3f EEPROM OVERRUN @%d: %s lost, %.1f ms after the last", t,
                    e.address, Hex(e.bytes).c_str(), Seconds(e.gap) * 1000);
      break;
    case EventKind::kRateMismatch:
      std::snprintf(buf, sizeof buf, "%9.3f RATE MISMATCH: %zu bytes at %d b/s, controllers at %d",
                    t, e.bytes.size(), e.host_baud, e.baud);
      break;
    case EventKind::kStep:
      std::snprintf(buf, sizeof buf, "%9.3f unit %d %s step ch%d %d s%d", t, e.unit, m, e.channel,
                    e.position, e.speed);
      break;
    case EventKind::kFinished:
      std::snprintf(buf, sizeof buf, "%9.3f unit %d %s program finished", t, e.unit, m);
      break;
    case EventKind::kButton:
      std::snprintf(buf, sizeof buf, "%9.3f unit %d push-button: %s x%d%s", t, e.unit, m, e.count,
                    e.started ? "" : " (nothing to run)");
      break;
  }
  return buf;
}

}  // namespace pelkor::sim
