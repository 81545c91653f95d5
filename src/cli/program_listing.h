#pragma once
// The readable form of an erase-and-program byte stream, for `pelkorctl compile`.

#include <string>

#include "exec/clock.h"
#include "exec/program_compiler.h"

namespace pelkor::cli {

// One line per frame or record, lowercase hex first, then what it is; records the controller
// needs a pause after carry "; pause 30 ms". The erase frame comes first, as the window sends it;
// a last line gives the totals: bytes, records and the estimated time at `baud`.
//
//   fffb0001  erase ROM; wait 101 x 50 ms
//   ff6500    begin ROM program for address 0
//   017d14    channel 1: position 500, speed 20; pause 30 ms
//   ff000a    delay 10 x 0.1 s; pause 30 ms
//   ff0000    end of program for address 0
//   total: 16 bytes, 4 records (2 paused), about 5.1 s at 9600 bit/s
std::string ProgramListing(const exec::CompiledProgram& program, int baud);

// "26 ms", "12.5 s", "3 min 07 s", "1 h 02 min".
std::string ApproximateDuration(exec::Clock::Duration d);

}  // namespace pelkor::cli
