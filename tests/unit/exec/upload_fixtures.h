#pragma once
// What the upload tests share: a program for two controllers and the fakes they run it on.

#include "exec/uploader.h"
#include "fake_line.h"
#include "scene_builder.h"

namespace pelkor::exec {

using namespace std::chrono_literals;
using test::FakeLine;
using test::FromHex;
using test::MakeOptions;
using test::MakeTable;
using test::ToHex;
using test::VirtualClock;

// Two controllers: 10 records, 6 of them followed by a pause in EEPROM mode.
inline CompiledProgram TwoControllers(ProgramMemory memory) {
  return CompileProgram(MakeTable({{0, 10, {{1, 500, 20}}}, {1, 20, {{1, 250, 10}}}}),
                        MakeOptions({}, {}), memory);
}

}  // namespace pelkor::exec
