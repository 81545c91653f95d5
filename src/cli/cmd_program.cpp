// pelkorctl compile, upload and erase: the window's "Programowanie" menu from the command line.
//
//   compile FILE --ram|--rom [--baud B] [--raw]   what "Wyczyść i zaprogramuj" would send
//   upload FILE --ram|--rom --port P [--baud B]   erase, then send the programs, paced
//   erase --ram|--rom --port P [--baud B]         erase the memory (with the EEPROM erase wait)
//
// Standard output holds the outcome line of a command that succeeds, and nothing else; the
// progress bar is drawn on standard error when that is a terminal. A failure is one line on
// standard error.
//
// Ctrl-C during an upload ends it cleanly: the program being recorded is closed, the memory is
// erased so that no half program is left to run, the line names the memory and the addresses now
// empty, and the exit status is 130.

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cli_common.h"
#include "exec/program_compiler.h"
#include "exec/uploader.h"
#include "link/serial_port.h"
#include "platform/interrupt.h"
#include "program_listing.h"
#include "program_progress.h"
#include "scenes/project_file.h"
#include "text/tool_text.h"
#include "text/translate.h"

namespace pelkor::cli {

using text::En;
using text::EnCount;
using text::Fill;

namespace {

constexpr int kCancelledExitCode = 130;  // as a shell reports a command ended by Ctrl-C

struct ProgramOptions {
  std::string file;
  bool ram = false;
  bool rom = false;
  std::string port;
  int baud = 9600;
  bool raw = false;
  bool lenient = false;
};

void AddMemoryFlags(CLI::App* sub, ProgramOptions& o) {
  auto* ram = sub->add_flag("--ram", o.ram, En("the controller's RAM"));
  auto* rom = sub->add_flag("--rom", o.rom, En("the controller's EEPROM"));
  ram->excludes(rom);
  rom->excludes(ram);
}

exec::ProgramMemory Memory(const std::string& command, const ProgramOptions& o) {
  if (!o.ram && !o.rom) Fail(command + ": " + En("--ram or --rom is required"));
  return o.rom ? exec::ProgramMemory::kRom : exec::ProgramMemory::kRam;
}

const char* MemoryName(exec::ProgramMemory memory) {
  return memory == exec::ProgramMemory::kRom ? "ROM" : "RAM";
}

// "the controller at address 0", "the controllers at addresses 0, 3 and 5".
std::string Controllers(const std::vector<int>& addresses) {
  std::string list;
  for (std::size_t i = 0; i < addresses.size(); ++i) {
    if (i > 0) list += i + 1 == addresses.size() ? En(" and ") : ", ";
    list += std::to_string(addresses[i]);
  }
  return Fill(addresses.size() == 1 ? En("the controller at address {0}")
                                    : En("the controllers at addresses {0}"),
              {list});
}

// What a cancel left behind: the memory it emptied and where, or that nothing was touched.
std::string CancelledLine(const std::string& command, exec::ProgramMemory memory,
                          const exec::UploadResult& result) {
  const std::string name = memory == exec::ProgramMemory::kRom ? "EEPROM" : "RAM";
  if (result.erased.empty()) {
    return Fill(En("{0} cancelled before anything was sent: the {1} is unchanged"),
                {command, name});
  }
  if (result.records_sent) {
    return Fill(En("{0} cancelled {1}: the program was ended and the {2} of {3} is now empty, "
                   "no partial program is left"),
                {command, EnCount(result.records_sent, "after {0} record", "after {0} records"),
                 name, Controllers(result.erased)});
  }
  return Fill(En("{0} cancelled: the {1} of {2} is now empty, no partial program is left"),
              {command, name, Controllers(result.erased)});
}

exec::CompiledProgram CompileFile(const std::string& command, const ProgramOptions& o,
                                  exec::ProgramMemory memory) {
  scenes::SceneTable table;
  channels::ChannelOptions options;
  ReadProject(command, o.file, o.lenient, table, options);
  return exec::CompileProgram(table, options, memory);
}

void RunCompile(const ProgramOptions& o) {
  const exec::ProgramMemory memory = Memory("compile", o);
  const exec::CompiledProgram program = CompileFile("compile", o, memory);
  if (o.raw) {
    std::vector<std::uint8_t> bytes = exec::EraseFrame(memory);
    const std::vector<std::uint8_t> records = program.Bytes();
    bytes.insert(bytes.end(), records.begin(), records.end());
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
        std::fflush(stdout) != 0) {
      Fail(std::string("compile: ") + En("cannot write to standard output"));
    }
    return;
  }
  std::cout << ProgramListing(program, o.baud) << std::flush;
}

// Opens the port, builds the operation's sequence with `make`, steps it to its end on the real
// clock with Ctrl-C as its cancel (the bar on a terminal's standard error), and turns a failure
// into its line and exit status.
template <typename Make>
void RunUpload(const std::string& command, const ProgramOptions& o, exec::ProgramMemory memory,
               Make make) {
  link::SerialPort port;
  if (!port.OpenCOM(o.port, o.baud)) Fail(port.LastError());

  ProgressPrinter printer(stderr, MemoryName(memory));
  platform::InterruptRequest interrupt;
  bool cancel_announced = false;
  exec::UploadOptions options;
  options.baud = o.baud;
  options.cancel_requested = [&] { return interrupt.Requested(); };
  if (isatty(STDERR_FILENO) == 1) {
    options.progress = [&](const exec::UploadProgress& p) {
      if (!cancel_announced && interrupt.Requested()) {
        cancel_announced = true;
        printer.Say(En("interrupted: ending cleanly, this takes a few seconds"));
      }
      printer.Show(p);
    };
  }
  exec::SteadyClock clock;
  exec::UploadSequence upload = make(port, clock, options);
  const exec::UploadResult result = upload.RunToEnd();
  printer.Finish();
  port.CloseCOM();

  switch (result.status) {
    case exec::UploadStatus::kDone:
      return;
    case exec::UploadStatus::kPortFailed:
      Fail(Fill(En("{0} failed {1}: {2}"),
                {command, EnCount(result.records_sent, "after {0} record", "after {0} records"),
                 result.error}));
    case exec::UploadStatus::kCancelled:
      Fail(CancelledLine(command, memory, result), kCancelledExitCode);
  }
}

void RunUploadCommand(const ProgramOptions& o) {
  const exec::ProgramMemory memory = Memory("upload", o);
  const exec::CompiledProgram program = CompileFile("upload", o, memory);
  const auto start = std::chrono::steady_clock::now();
  RunUpload("upload", o, memory, [&](link::Port& port, exec::Clock& clock, exec::UploadOptions u) {
    return exec::UploadSequence::EraseAndProgram(port, clock, program, std::move(u));
  });
  std::printf(
      "%s\n",
      Fill(En("uploaded {0} to {1} in {2}"),
           {EnCount(static_cast<long long>(program.records.size()), "{0} record", "{0} records"),
            MemoryName(memory), ClockTime(std::chrono::steady_clock::now() - start)})
          .c_str());
}

void RunEraseCommand(const ProgramOptions& o) {
  const exec::ProgramMemory memory = Memory("erase", o);
  RunUpload("erase", o, memory, [&](link::Port& port, exec::Clock& clock, exec::UploadOptions u) {
    return exec::UploadSequence::EraseMemory(port, clock, memory, std::move(u));
  });
  std::printf("%s\n", Fill(En("erased {0}"), {MemoryName(memory)}).c_str());
}

}  // namespace

void AddProgramCommands(CLI::App& app) {
  {
    auto o = std::make_shared<ProgramOptions>();
    auto* sub = app.add_subcommand(
        "compile",
        En("Print the bytes \"Wyczyść i zaprogramuj\" sends for a project, one record a line"));
    sub->add_option("FILE", o->file, En("project file (.srv)"))->required();
    AddMemoryFlags(sub, *o);
    AddBaudOption(sub, o->baud);
    sub->add_flag("--raw", o->raw, En("write the bytes alone to standard output"));
    AddLenientFlag(sub, o->lenient);
    sub->callback([o] { RunCompile(*o); });
  }
  {
    auto o = std::make_shared<ProgramOptions>();
    auto* sub = app.add_subcommand(
        "upload", En("Erase the controller's memory and upload a project's programs into it"));
    sub->add_option("FILE", o->file, En("project file (.srv)"))->required();
    AddMemoryFlags(sub, *o);
    sub->add_option("--port", o->port, En("serial device"))->type_name("P")->required();
    AddBaudOption(sub, o->baud);
    AddLenientFlag(sub, o->lenient);
    sub->callback([o] { RunUploadCommand(*o); });
  }
  {
    auto o = std::make_shared<ProgramOptions>();
    auto* sub =
        app.add_subcommand("erase", En("Erase the program in the controller's RAM or EEPROM"));
    AddMemoryFlags(sub, *o);
    sub->add_option("--port", o->port, En("serial device"))->type_name("P")->required();
    AddBaudOption(sub, o->baud);
    sub->callback([o] { RunEraseCommand(*o); });
  }
}

}  // namespace pelkor::cli
