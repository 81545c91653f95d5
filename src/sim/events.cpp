/*
 * Turns a simulator event into one JSON object or one readable line, both without a line end. For
 * JSON, CommandKindOf first separates frames from the rest: a frame's name and fields come from
 * the command table, so FrameFields follows the table's layout, while the other events list their
 * fields by hand. The text form has its own wording for each kind and does not use the table. Both
 * share Seconds for times, so they start from the same rounded value.
 */
#include "events.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>

#include "text/tool_text.h"
#include "text/translate.h"

namespace pelkor::sim {

using text::En;
using text::EnCount;
using text::Fill;

namespace {

double Seconds(Duration d) {
  // Microseconds are plenty for events that are at best a byte time (87 us) apart.
  return std::round(std::chrono::duration<double>(d).count() * 1e6) / 1e6;
}

// A source other than 0 or 1 becomes null; the raw number is still there under "source".
nlohmann::ordered_json MemoryOrNull(int source) {
  if (source == 0) return "ram";
  if (source == 1) return "rom";
  return nullptr;
}

// The command of a frame's event; none for the other events.
std::optional<link::CommandKind> CommandKindOf(EventKind kind) {
  // Relies on the frame kinds coming first in EventKind, with the same values as their commands
  // and kErase the highest. A frame kind numbered above it would be treated as a non-frame event.
  if (kind > FrameEvent(link::CommandKind::kErase)) return std::nullopt;
  return static_cast<link::CommandKind>(kind);
}

// A frame's fields, named and ordered by its command: the memory of a command with a RAM and a
// ROM form, the address it is for, then its other arguments in the order they travel, each
// followed by what it means where the controllers read it so (a push-button source's memory, a
// rate code's rate), and last how many controllers took it.
void FrameFields(const Event& e, const link::Command& command, nlohmann::ordered_json& j) {
  if (command.per_memory) j["memory"] = MemoryName(e.memory);
  // A pass of its own for the address, so it comes before the other arguments wherever it travels
  // in the frame.
  for (std::size_t i = 0; i < command.arg_count; ++i) {
    if (command.args[i] == link::Arg::kAddress) j["address"] = e.address;
  }
  // The channel is not one of the argument types handled below, so it is added by command kind.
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
        // Taken from the source byte, not from e.memory, so an odd source is not shown as a real
        // memory.
        j["memory"] = MemoryOrNull(e.source);
        break;
      case link::Arg::kRateCode:
        j["code"] = e.code;
        // A baud of 0 means there is no rate to show, and null keeps it from being read as one.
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
  // Frames get their name from the command table; the switch only has to name the other kinds.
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
  // No default case, so a compiler that checks enum switches can point out a reason added without
  // a name; the return below serves values outside the enum.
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
  // The ordered type keeps keys as inserted, so the order of the assignments here and in
  // FrameFields is the order in the output.
  nlohmann::ordered_json j;
  j["t"] = Seconds(e.t);
  j["event"] = EventName(e.kind);
  if (const auto command = CommandKindOf(e.kind)) {
    // The memory goes into the lookup because a command can have a RAM and a ROM form.
    FrameFields(e, link::CommandOf(*command, e.memory), j);
    // Written as stored, unlike the button event below, which turns its value into true or false.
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
      // Rounded as seconds, then scaled: 0.0125 s is written as 12.5.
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
  char time[32];
  // Nine characters with three decimals, then a space: 1.5 s gives four spaces and 1.500. From
  // 100000 s on the field grows and the text moves right; nothing is cut.
  std::snprintf(time, sizeof time, "%9.3f ", Seconds(e.t));
  const std::string m = e.memory == ProgramMemory::kRam ? "RAM" : "ROM";
  // Takes long long so that one helper serves the different integer fields.
  const auto n = [](long long value) { return std::to_string(value); };
  std::string text;
  // A kind without a case leaves `text` empty, and the line then holds the time alone.
  switch (e.kind) {
    case EventKind::kMove:
      // Both wordings use the same placeholder numbers, so one list of values fits either; the
      // cases below with two wordings work the same way.
      text = Fill(
          e.taken ? En("move @{0} ch{1} {2} s{3}") : En("move @{0} ch{1} {2} s{3} (nobody there)"),
          {n(e.address), n(e.channel), n(e.position), n(e.speed)});
      break;
    case EventKind::kSetAddress:
      text = Fill(En("set address {0} (all {1})"), {n(e.address), n(e.taken)});
      break;
    case EventKind::kSetButton:
      text = Fill(e.taken ? En("push-button: source {0}, count {1}")
                          : En("push-button: source {0}, count {1} (ignored)"),
                  {n(e.source), n(e.count)});
      break;
    case EventKind::kSetBaud:
      // A baud of 0 is printed as 0 here, where the JSON has null.
      text = Fill(
          e.taken ? En("set rate code {0}: {1} b/s") : En("set rate code {0}: {1} b/s (ignored)"),
          {n(e.code), n(e.baud)});
      break;
    case EventKind::kBegin:
      text = Fill(En("recording {0} program @{1}"), {m, n(e.address)});
      break;
    case EventKind::kProgram:
      text = Fill(En("{0} program @{1} stored: {2} records, {3} lost"),
                  {m, n(e.address), n(e.records), n(e.lost)});
      break;
    case EventKind::kPause:
      text = Fill(e.taken ? En("pause @{0}") : En("pause @{0} (nobody there)"), {n(e.address)});
      break;
    case EventKind::kStop:
      text = Fill(e.taken ? En("stop @{0}") : En("stop @{0} (nobody there)"), {n(e.address)});
      break;
    case EventKind::kStart:
      // The wording follows `started`, not `taken`: with `started` at 0 the line says there was
      // nothing to run, even if `taken` is not 0.
      text =
          Fill(e.started ? En("start {0} @{1} x{2}") : En("start {0} @{1} x{2} (nothing to run)"),
               {m, n(e.address), n(e.count)});
      break;
    case EventKind::kErase:
      text = Fill(En("erase {0} @{1}"), {m, n(e.address)});
      break;
    case EventKind::kBadFrame:
      // Only the first 40 characters of the hex, to keep a long run of stray bytes on a short
      // line; the JSON form carries them all.
      text = Fill(En("BAD FRAME ({0}) {1}"), {ReasonName(e.reason), Hex(e.bytes).substr(0, 40)});
      break;
    case EventKind::kEepromOverrun: {
      char gap[32];
      std::snprintf(gap, sizeof gap, "%.1f", Seconds(e.gap) * 1000);
      text = Fill(En("EEPROM OVERRUN @{0}: {1} lost, {2} ms after the last"),
                  {n(e.address), Hex(e.bytes), gap});
      break;
    }
    case EventKind::kRateMismatch:
      // Gives the number of bytes, not their values, which are in the JSON form.
      text = Fill(En("RATE MISMATCH: {0} at {1} b/s, controllers at {2}"),
                  {EnCount(static_cast<long long>(e.bytes.size()), "{0} byte", "{0} bytes"),
                   n(e.host_baud), n(e.baud)});
      break;
    case EventKind::kStep:
      // Names the unit rather than the address, since several controllers can share an address and
      // each plays its own run.
      text = Fill(En("unit {0} {1} step ch{2} {3} s{4}"),
                  {n(e.unit), m, n(e.channel), n(e.position), n(e.speed)});
      break;
    case EventKind::kFinished:
      text = Fill(En("unit {0} {1} program finished"), {n(e.unit), m});
      break;
    case EventKind::kButton:
      text = Fill(e.started ? En("unit {0} push-button: {1} x{2}")
                            : En("unit {0} push-button: {1} x{2} (nothing to run)"),
                  {n(e.unit), m, n(e.count)});
      break;
  }
  return time + text;
}

}  // namespace pelkor::sim
