/*
 * Renders a compiled program as text without sending anything: one line for each frame, hex first
 * and a description beside it, then a line of totals. ProgramListing writes the erase frame, then
 * passes the records in stored order through Describe for the wording and AddLine for the layout.
 * Time estimates come from the exec functions, and ApproximateDuration rounds them to a readable
 * unit.
 */
#include "program_listing.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "cli_common.h"
#include "exec/uploader.h"
#include "text/numbers.h"
#include "text/tool_text.h"
#include "text/translate.h"

namespace pelkor::cli {

using text::En;
using text::EnCount;
using text::Fill;

namespace {

const char* MemoryName(exec::ProgramMemory memory) {
  return memory == exec::ProgramMemory::kRom ? "ROM" : "RAM";
}

std::string Describe(const exec::ProgramRecord& r, exec::ProgramMemory memory) {
  const int address = r.address;
  switch (r.kind) {
    case exec::RecordKind::kBegin:
      return Fill(En("begin {0} program for address {1}"),
                  {MemoryName(memory), std::to_string(address)});
    case exec::RecordKind::kStep: {
      // The pair as the controller decodes it: ten bits of position, six of speed.
      const int position = r.bytes[1] << 2 | r.bytes[2] >> 6;
      // Bytes 7d 54 give position 125 << 2 | 84 >> 6 = 501 and speed 84 & 63 = 20.
      const int speed = r.bytes[2] & 63;
      return Fill(En("channel {0}: position {1}, speed {2}"),
                  {std::to_string(r.bytes[0]), std::to_string(position), std::to_string(speed)});
    }
    case exec::RecordKind::kDelay:
      // High byte first: 01 2c is 1 << 8 | 44 = 300, which is 30 s.
      return Fill(En("delay {0} x 0.1 s"), {std::to_string(r.bytes[1] << 8 | r.bytes[2])});
    case exec::RecordKind::kEnd:
      return Fill(En("end of program for address {0}"), {std::to_string(address)});
  }
  // Reached only when the kind matches none of the cases above.
  return {};
}

void AddLine(std::string& out, const std::string& hex, const std::string& text) {
  char padded[16];
  // Eight columns fit a four-byte frame, so a three-byte record gets two more spaces and the
  // descriptions line up. The buffer would cut hex longer than 15 characters.
  std::snprintf(padded, sizeof padded, "%-8s", hex.c_str());
  out += padded;
  out += "  ";
  out += text;
  out += '\n';
}

}  // namespace

std::string ApproximateDuration(exec::Clock::Duration d) {
  const double seconds = std::chrono::duration<double>(d).count();
  char text[48];
  if (seconds < 1) {
    std::snprintf(text, sizeof text, "%.0f ms", seconds * 1000);
  } else if (seconds < 60) {
    return text::Decimal(seconds, 1) + " s";
  } else if (seconds < 3600) {
    // Rounding to whole seconds before the split keeps the seconds below 60: 119.7 s becomes 120
    // and prints as "2 min 00 s", not "1 min 60 s".
    const long s = static_cast<long>(seconds + 0.5);
    std::snprintf(text, sizeof text, "%ld min %02ld s", s / 60, s % 60);
  } else {
    // The same rounding in minutes: 3720 s is 62 minutes, "1 h 02 min".
    const long m = static_cast<long>(seconds / 60 + 0.5);
    std::snprintf(text, sizeof text, "%ld h %02ld min", m / 60, m % 60);
  }
  return text;
}

std::string ProgramListing(const exec::CompiledProgram& program, int baud) {
  std::string out;
  const auto erase = exec::EraseFrame(program.memory);
  std::string erase_text = Fill(En("erase {0}"), {MemoryName(program.memory)});
  if (program.memory == exec::ProgramMemory::kRom) {
    erase_text += Fill(En("; wait {0} x {1} ms"), {std::to_string(exec::kEraseWaitSteps),
                                                   std::to_string(exec::kEraseWaitStep.count())});
  }
  AddLine(out, Hex(erase), erase_text);

  const std::string pause =
      Fill(En("; pause {0} ms"), {std::to_string(exec::kRomRecordPause.count())});
  for (const exec::ProgramRecord& r : program.records) {
    AddLine(out, Hex({r.bytes.begin(), r.bytes.end()}),
            Describe(r, program.memory) + (r.pause_after ? pause : std::string()));
  }

  const exec::Clock::Duration estimate =
      exec::EstimateEraseTime(program.memory, baud) + exec::EstimateProgramTime(program, baud);
  // The byte total includes the erase frame, but the record count does not: a 4-byte erase frame
  // and four 3-byte records give 16 bytes, 4 records.
  out += Fill(En("total: {0}, {1} ({2} paused), about {3} at {4} bit/s"),
              {EnCount(static_cast<long long>(erase.size() + program.ByteCount()), "{0} byte",
                       "{0} bytes"),
               EnCount(static_cast<long long>(program.records.size()), "{0} record", "{0} records"),
               std::to_string(program.PauseCount()), ApproximateDuration(estimate),
               std::to_string(baud)}) +
         "\n";
  return out;
}

}  // namespace pelkor::cli
