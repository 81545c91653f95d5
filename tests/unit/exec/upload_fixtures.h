#pragma once
// What the upload tests share: a program for two controllers and the fakes they run it on.

#include "exec/uploader.h"
#include "fake_line.h"
#include "program_examples.h"
#include "scene_builder.h"

namespace pelkor::exec {

using namespace std::chrono_literals;
using test::FakeLine;
using test::FromHex;
using test::MakeOptions;
using test::MakeTable;
using test::ToHex;
using test::VirtualClock;

// The two-controller example compiled for `memory`.
inline CompiledProgram TwoControllers(ProgramMemory memory) {
  return CompileProgram(MakeTable(test::kTwoControllers), MakeOptions({}, {}), memory);
}

// The reports of an EEPROM erase: one as the wait begins, one a step of it.
constexpr std::size_t kRomEraseReports = 1 + kEraseWaitSteps;

}  // namespace pelkor::exec
