// Feeds arbitrary bytes to the virtual controller's decoder, the first byte setting how far apart
// the others arrive (0 to 51 ms, in 0.2 ms steps). Beyond the sanitizers' checks it stops on
// any broken promise of the decoder: the bytes of everything it reports, in order, followed by
// what it still holds, are exactly the bytes fed (nothing lost, invented or reordered); every
// frame and program record it decodes, built again by the protocol's own functions from the
// decoded arguments, gives back its bytes, unless it carries a value outside the protocol's
// ranges (which those functions refuse to build: a speed above 20, a rate code of 9); and no two
// EEPROM records it keeps arrived less than the EEPROM's write time apart.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "link/protocol.h"
#include "sim/decoder.h"

namespace {

using pelkor::sim::Item;
using pelkor::sim::ItemKind;
using pelkor::sim::ProgramMemory;
namespace link = pelkor::link;

void Require(bool condition) {
  if (!condition) std::abort();
}

// True when the item carries a value outside the range the protocol gives it.
bool OutsideRanges(const Item& i) {
  using link::Field;
  const auto outside = [](Field field, int value) { return !link::RangeOf(field).Holds(value); };
  if (i.command != nullptr) {
    link::CommandArgs args;
    args.address = i.address;
    args.channel = i.channel;
    args.position = i.position;
    args.speed = i.speed;
    args.k = i.k;
    args.source = i.source;
    args.rate_code = i.code;
    args.count = i.count;
    return link::FieldOutOfRange(*i.command, args).has_value();
  }
  if (i.kind == ItemKind::kStep) {
    return outside(Field::kChannel, i.channel) || outside(Field::kPosition, i.position) ||
           outside(Field::kSpeed, i.speed);
  }
  return i.kind == ItemKind::kDelay && outside(Field::kTime, i.time);
}

// The bytes the protocol builds for a decoded item; empty for problems and for values it refuses.
std::vector<std::uint8_t> Rebuild(const Item& i) {
  link::ByteRecorder o;
  const bool ram = i.memory == ProgramMemory::kRam;
  switch (i.kind) {
    case ItemKind::kMove:
      link::MoveAddressCommend(o, i.address, i.channel, i.position, i.speed, false);
      break;
    case ItemKind::kSetAddress:
      link::SetAddres(o, i.address);
      break;
    case ItemKind::kSetButton:
      link::SetButtonConfig(o, i.count, i.source);
      break;
    case ItemKind::kSetBaud:
      link::SetBaudRate(o, i.code);
      break;
    case ItemKind::kBegin:
      ram ? link::InitRAMProgram(o, i.address) : link::InitROMProgram(o, i.address);
      break;
    case ItemKind::kPause:
      link::PauseProgram(o, i.address);
      break;
    case ItemKind::kStop:
      link::StopProgram(o, i.address);
      break;
    case ItemKind::kStart:
      ram ? link::StartRAMProgram(o, i.k, i.count, i.address)
          : link::StartROMProgram(o, i.k, i.count, i.address);
      break;
    case ItemKind::kErase:
      ram ? link::RemoveRAMProgram(o, i.k, i.address) : link::RemoveROMProgram(o, i.k, i.address);
      break;
    case ItemKind::kStep:
      link::ProgramCommend(o, i.channel, i.position, i.speed, false);
      break;
    case ItemKind::kDelay:
      link::TimeCommend(o, i.time);
      break;
    case ItemKind::kEnd:
      link::CloseProgram(o);
      break;
    case ItemKind::kBadFrame:
    case ItemKind::kOverrun:
      break;
  }
  return o.bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto step = std::chrono::microseconds(200) * data[0];
  pelkor::sim::Decoder decoder;
  std::vector<Item> items;
  pelkor::sim::TimePoint t{};
  for (std::size_t i = 1; i < size; ++i, t += step) decoder.Feed(data[i], t, items);
  decoder.FlushIdle(items);

  std::vector<std::uint8_t> seen;
  const Item* last_kept = nullptr;
  for (const Item& item : items) {
    Require(!item.bytes.empty());
    seen.insert(seen.end(), item.bytes.begin(), item.bytes.end());
    if (item.kind == ItemKind::kBadFrame) continue;
    if (item.kind == ItemKind::kOverrun) {
      Require(item.bytes.size() == 3 && item.gap < pelkor::sim::kEepromWriteTime);
      continue;
    }
    const std::vector<std::uint8_t> rebuilt = Rebuild(item);
    Require(rebuilt.empty() ? OutsideRanges(item) : rebuilt == item.bytes);
    if (item.kind == ItemKind::kBegin || item.kind == ItemKind::kEnd) last_kept = nullptr;
    if ((item.kind == ItemKind::kStep || item.kind == ItemKind::kDelay) &&
        item.memory == ProgramMemory::kRom) {
      Require(!last_kept || item.first - last_kept->last >= pelkor::sim::kEepromWriteTime);
      last_kept = &item;
    }
  }
  seen.insert(seen.end(), decoder.Pending().begin(), decoder.Pending().end());
  Require(seen == std::vector<std::uint8_t>(data + 1, data + size));
  return 0;
}
