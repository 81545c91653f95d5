// Calls the protocol's frame and record builders with arbitrary arguments (any int, any
// inversion) and holds them to the one rule of the command table: a builder sends exactly when
// every value it carries is within its range, and then the controller reads back exactly the
// values it was given. What was sent is read by the virtual controller's decoder, the other side
// of the line: it must find one whole frame (eighteen for the all-off command) or record of the
// command built, no byte after a frame's sync byte may be 255 except inside a count, and nothing
// may be left over.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_text.h"
#include "link/protocol.h"
#include "sim/decoder.h"

namespace {

namespace link = pelkor::link;
namespace sim = pelkor::sim;
using link::Field;
using sim::ItemKind;

// What a builder was asked to carry, and what the controller must read back.
struct Expected {
  ItemKind kind{};
  bool record = false;  // a program record, read inside a recording
  int frames = 1;
  int address = 0, channel = 0, position = 0, speed = 0, k = 0, count = 0, source = 0, code = 0,
      time = 0;
  std::vector<std::pair<Field, int>> values;  // every value carried, with its field
};

bool Within(const Expected& e) {
  for (const auto& [field, value] : e.values) {
    if (!link::RangeOf(field).Holds(value)) return false;
  }
  return true;
}

// Mostly values near the ranges' ends, sometimes any int at all.
int Value(FuzzedDataProvider& in) {
  return in.ConsumeBool() ? in.ConsumeIntegralInRange<int>(-3, 66000) : in.ConsumeIntegral<int>();
}

std::vector<sim::Item> Read(const std::vector<std::uint8_t>& bytes,
                            std::vector<std::uint8_t>& rest) {
  sim::Decoder decoder;
  std::vector<sim::Item> items;
  sim::TimePoint t{};
  for (const std::uint8_t b : bytes) decoder.Feed(b, t, items);
  decoder.FlushIdle(items);
  rest = decoder.Pending();
  return items;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const int which = in.ConsumeIntegralInRange<int>(0, 15);
  const bool inverted = in.ConsumeBool();
  const int a = Value(in), b = Value(in), c = Value(in), d = Value(in);
  const bool ram = which % 2 == 0;
  link::ByteRecorder out;
  Expected e;
  bool sent = false;
  switch (which) {
    case 0:
    case 1:
      sent = link::MoveAddressCommend(out, a, b, c, d, inverted);
      e.kind = ItemKind::kMove;
      e.address = a, e.channel = b, e.position = link::WirePosition(c, inverted), e.speed = d;
      e.values = {{Field::kAddress, a},
                  {Field::kChannel, b},
                  {Field::kPosition, e.position},
                  {Field::kSpeed, d}};
      break;
    case 2:
    case 3:
      sent = link::StopAll(out, a);
      e.kind = ItemKind::kMove, e.frames = link::kMoveChannels;
      e.address = a, e.speed = 20;
      e.values = {{Field::kAddress, a}};
      break;
    case 4:
    case 5:
      sent = link::ProgramCommend(out, b, c, d, inverted);
      e.kind = ItemKind::kStep, e.record = true;
      e.channel = b, e.position = link::WirePosition(c, inverted), e.speed = d;
      e.values = {{Field::kChannel, b}, {Field::kPosition, e.position}, {Field::kSpeed, d}};
      break;
    case 6:
    case 7:
      sent = ram ? link::InitRAMProgram(out, a) : link::InitROMProgram(out, a);
      e.kind = ItemKind::kBegin, e.address = a;
      e.values = {{Field::kAddress, a}};
      break;
    case 8:
    case 9:
      sent = ram ? link::StartRAMProgram(out, b, c, a) : link::StartROMProgram(out, b, c, a);
      e.kind = ItemKind::kStart, e.address = a, e.k = b, e.count = c;
      e.values = {{Field::kAddress, a}, {Field::kK, b}, {Field::kCount, c}};
      break;
    case 10:
    case 11:
      sent = ram ? link::RemoveRAMProgram(out, b, a) : link::RemoveROMProgram(out, b, a);
      e.kind = ItemKind::kErase, e.address = a, e.k = b;
      e.values = {{Field::kAddress, a}, {Field::kK, b}};
      break;
    case 12:
      sent = inverted ? link::PauseProgram(out, a) : link::StopProgram(out, a);
      e.kind = inverted ? ItemKind::kPause : ItemKind::kStop, e.address = a;
      e.values = {{Field::kAddress, a}};
      break;
    case 13:
      sent = inverted ? link::SetBaudRate(out, b) : link::SetAddres(out, a);
      e.kind = inverted ? ItemKind::kSetBaud : ItemKind::kSetAddress, e.code = b, e.address = a;
      e.values = {inverted ? std::pair{Field::kRateCode, b} : std::pair{Field::kAddress, a}};
      break;
    case 14:
      sent = link::SetButtonConfig(out, c, b);
      e.kind = ItemKind::kSetButton, e.count = c, e.source = b;
      e.values = {{Field::kCount, c}, {Field::kSource, b}};
      break;
    default:
      sent = inverted ? link::TimeCommend(out, d) : link::CloseProgram(out);
      e.kind = inverted ? ItemKind::kDelay : ItemKind::kEnd, e.record = true, e.time = d;
      if (inverted) e.values = {{Field::kTime, d}};
      break;
  }

  FUZZ_REQUIRE(sent == Within(e));
  FUZZ_REQUIRE(sent != out.bytes.empty());
  if (!sent) return 0;

  // A record is read inside a recording: a begin frame, the record, then the end marker (unless
  // the record is the end marker).
  const bool ends = e.kind == ItemKind::kEnd;
  link::ByteRecorder line;
  if (e.record) FUZZ_REQUIRE(link::InitRAMProgram(line, 0));
  const std::size_t built_at = line.bytes.size();
  line.SendFrame(out.bytes.data(), out.bytes.size());
  if (e.record && !ends) FUZZ_REQUIRE(link::CloseProgram(line));

  if (!e.record) {
    // No 255 after a frame's sync byte but inside a count.
    const link::Command* command = nullptr;
    for (std::size_t i = built_at; i < line.bytes.size(); ++i) {
      const std::size_t at = i - built_at;
      const std::size_t length = command ? static_cast<std::size_t>(command->Length()) : 0;
      if (command == nullptr || at % length == 0) {
        FUZZ_REQUIRE(line.bytes[i] == link::kSync && i + 1 < line.bytes.size());
        command = link::FindCommand(line.bytes[i + 1]);
        FUZZ_REQUIRE(command != nullptr);
        continue;
      }
      if (line.bytes[i] == link::kSync) {
        FUZZ_REQUIRE(at % length >= 2 && command->ArgAt(at % length) == link::Arg::kCount);
      }
    }
  }

  std::vector<std::uint8_t> rest;
  const std::vector<sim::Item> items = Read(line.bytes, rest);
  FUZZ_REQUIRE(rest.empty());
  std::size_t first = 0;
  if (e.record) {
    FUZZ_REQUIRE(items.size() == (ends ? 2u : 3u) && items.front().kind == ItemKind::kBegin &&
                 items.back().kind == ItemKind::kEnd);
    first = 1;
  } else {
    FUZZ_REQUIRE(items.size() == static_cast<std::size_t>(e.frames));
  }
  for (std::size_t i = first; i < first + static_cast<std::size_t>(e.frames); ++i) {
    const sim::Item& item = items[i];
    FUZZ_REQUIRE(item.kind == e.kind);
    const bool ram_form = which % 2 == 0;
    switch (item.kind) {
      case ItemKind::kMove:
        FUZZ_REQUIRE(item.address == e.address && item.speed == e.speed);
        FUZZ_REQUIRE(e.frames == 1 ? item.channel == e.channel && item.position == e.position
                                   : item.channel == static_cast<int>(i) + 1 && item.position == 0);
        break;
      case ItemKind::kStep:
        FUZZ_REQUIRE(item.channel == e.channel && item.position == e.position &&
                     item.speed == e.speed);
        break;
      case ItemKind::kDelay:
        FUZZ_REQUIRE(item.time == e.time);
        break;
      case ItemKind::kBegin:
      case ItemKind::kErase:
        FUZZ_REQUIRE(item.address == e.address &&
                     item.k == (item.kind == ItemKind::kErase ? e.k : 0));
        FUZZ_REQUIRE((item.memory == sim::ProgramMemory::kRam) == ram_form);
        break;
      case ItemKind::kStart:
        FUZZ_REQUIRE(item.address == e.address && item.k == e.k && item.count == e.count);
        FUZZ_REQUIRE((item.memory == sim::ProgramMemory::kRam) == ram_form);
        break;
      case ItemKind::kPause:
      case ItemKind::kStop:
      case ItemKind::kSetAddress:
        FUZZ_REQUIRE(item.address == e.address);
        break;
      case ItemKind::kSetBaud:
        FUZZ_REQUIRE(item.code == e.code);
        break;
      case ItemKind::kSetButton:
        FUZZ_REQUIRE(item.count == e.count && item.source == e.source);
        break;
      case ItemKind::kEnd:
        break;
      case ItemKind::kBadFrame:
      case ItemKind::kOverrun:
        FUZZ_REQUIRE(false);
    }
  }
  return 0;
}
