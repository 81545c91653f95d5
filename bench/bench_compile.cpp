// Compile time of the fullest list: 2000 scenes that change all 18 channels every time.

#include <chrono>
#include <cstdio>

#include "exec/program_compiler.h"
#include "fullest_list.h"

// Times twenty compiles of one table as a single span and prints the mean; the counts printed are
// those of the last round.
int main() {
  using namespace pelkor;
  scenes::SceneTable table;
  channels::ChannelOptions options;
  // The callback runs from 1 to 50 and repeats: k = 49 gives 50, k = 50 gives 1.
  bench::FillFullestList(table, options, [](int k) { return 1 + k % 50; });

  constexpr int kRounds = 20;
  std::size_t records = 0, bytes = 0, pauses = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRounds; ++i) {
    const exec::CompiledProgram p = exec::CompileProgram(table, options, exec::ProgramMemory::kRom);
    records = p.records.size();
    bytes = p.ByteCount();
    pauses = p.PauseCount();
  }
  // The span includes reading the counts and destroying each program, but not filling the table.
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
      kRounds;
  // Each pause counts as 0.03 s, so 2000 pauses would print as 1.0 min.
  std::printf(
      "2000 scenes x 18 channels, 4 addresses: %zu records, %zu bytes, %zu pauses "
      "(%.1f min of EEPROM pacing); compile %.2f ms\n",
      records, bytes, pauses, static_cast<double>(pauses) * 0.03 / 60, ms);
  return 0;
}
