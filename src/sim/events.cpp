#include "events.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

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

}  // namespace

const char* EventName(EventKind kind) {
  switch (kind) {
    case EventKind::kMove:
      return "move";
    case EventKind::kSetAddress:
      return "set_address";
    case EventKind::kSetButton:
      return "set_button";
    case EventKind::kSetBaud:
      return "set_baud";
    case EventKind::kBegin:
      return "begin";
    case EventKind::kProgram:
      return "program";
    case EventKind::kPause:
      return "pause";
    case EventKind::kStop:
      return "stop";
    case EventKind::kStart:
      return "start";
    case EventKind::kErase:
      return "erase";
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
  }
  return "?";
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
  switch (e.kind) {
    case EventKind::kMove:
      j["address"] = e.address;
      j["channel"] = e.channel;
      j["position"] = e.position;
      j["speed"] = e.speed;
      j["taken"] = e.taken;
      break;
    case EventKind::kSetAddress:
      j["address"] = e.address;
      j["taken"] = e.taken;
      break;
    case EventKind::kSetButton:
      j["source"] = e.source;
      j["memory"] = MemoryOrNull(e.source);
      j["count"] = e.count;
      j["taken"] = e.taken;
      break;
    case EventKind::kSetBaud:
      j["code"] = e.code;
      j["baud"] = e.baud > 0 ? nlohmann::ordered_json(e.baud) : nlohmann::ordered_json(nullptr);
      j["taken"] = e.taken;
      break;
    case EventKind::kBegin:
    case EventKind::kPause:
    case EventKind::kStop:
      if (e.kind == EventKind::kBegin) j["memory"] = MemoryName(e.memory);
      j["address"] = e.address;
      j["taken"] = e.taken;
      break;
    case EventKind::kProgram:
      j["memory"] = MemoryName(e.memory);
      j["address"] = e.address;
      j["bytes"] = Hex(e.bytes);
      j["records"] = e.records;
      j["lost"] = e.lost;
      j["taken"] = e.taken;
      break;
    case EventKind::kStart:
      j["memory"] = MemoryName(e.memory);
      j["address"] = e.address;
      j["k"] = e.k;
      j["count"] = e.count;
      j["taken"] = e.taken;
      j["started"] = e.started;
      break;
    case EventKind::kErase:
      j["memory"] = MemoryName(e.memory);
      j["address"] = e.address;
      j["k"] = e.k;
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
