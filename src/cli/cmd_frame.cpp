// pelkorctl frame COMMAND ARGS... [--port P] [--baud B]: one controller frame, printed as hex and
// optionally sent. Every argument is range-checked before anything is built or sent, so a bad
// argument never puts a partial frame on the line.

#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "channels/channel_options.h"
#include "cli_common.h"
#include "link/protocol.h"

namespace pelkor::cli {
namespace {

struct Arg {
  const char* name;
  int min;
  int max;
  std::string help;
};

std::string Span(int min, int max) {
  return std::to_string(min) + ".." + std::to_string(max);
}

struct FrameOptions {
  std::string port;
  int baud = 9600;
  bool inverted = false;
};

using Builder = std::function<void(link::ByteSink&, const std::vector<int>&, const FrameOptions&)>;

struct FrameCommand {
  const char* name;
  const char* help;
  std::vector<Arg> args;
  Builder build;
};

const Arg kAddress{"ADDR", 0, link::kMaxAddress, "device address " + Span(0, link::kMaxAddress)};
const Arg kStartCount{"COUNT", 1, link::kMaxCount,
                      "repetitions; " + std::to_string(link::kEndlessCount) + " loops"};
const Arg kK{"K", 0, 255, "program slot byte (the window always sends 1)"};

std::vector<FrameCommand> Commands() {
  using link::ByteSink;
  using V = const std::vector<int>&;
  using O = const FrameOptions&;
  return {
      {"move",
       "move a channel: 255, CH, pair(POS, SPEED), ADDR (ADDR 255: no address byte)",
       {{"ADDR", 0, link::kSync,
         "device address; " + std::to_string(link::kSync) + " sends the 4-byte frame"},
        {"CH", 1, link::kMoveChannels, "channel " + Span(1, link::kMoveChannels)},
        {"POS", channels::kLevelLow, channels::kLevelHigh,
         "position " + Span(channels::kMinPosition, channels::kMaxPosition) + ", or the levels " +
             std::to_string(channels::kLevelLow) + " and " + std::to_string(channels::kLevelHigh)},
        {"SPEED", 0, 63,
         "speed " + Span(channels::kMinSpeed, channels::kMaxSpeed) + " (the field holds 0..63)"}},
       [](ByteSink& s, V a, O o) {
         link::MoveAddressCommend(s, a[0], a[1], a[2], a[3], o.inverted);
       }},
      {"stop-all",
       "switch channels 1..18 off",
       {kAddress},
       [](ByteSink& s, V a, O) { link::StopAll(s, a[0]); }},
      {"init-ram",
       "begin recording a RAM program",
       {kAddress},
       [](ByteSink& s, V a, O) { link::InitRAMProgram(s, a[0]); }},
      {"init-rom",
       "begin recording an EEPROM program",
       {kAddress},
       [](ByteSink& s, V a, O) { link::InitROMProgram(s, a[0]); }},
      {"time",
       "a delay record",
       {{"T", 1, link::kMaxDelay, "delay in 0.1 s units, " + Span(1, link::kMaxDelay)}},
       [](ByteSink& s, V a, O) { link::TimeCommend(s, a[0]); }},
      {"close", "the end-of-program marker", {}, [](ByteSink& s, V, O) { link::CloseProgram(s); }},
      {"start-ram",
       "start the RAM program",
       {kK, kStartCount, kAddress},
       [](ByteSink& s, V a, O) { link::StartRAMProgram(s, a[0], a[1], a[2]); }},
      {"start-rom",
       "start the EEPROM program",
       {kK, kStartCount, kAddress},
       [](ByteSink& s, V a, O) { link::StartROMProgram(s, a[0], a[1], a[2]); }},
      {"remove-ram",
       "erase the RAM program",
       {kK, kAddress},
       [](ByteSink& s, V a, O) { link::RemoveRAMProgram(s, a[0], a[1]); }},
      {"remove-rom",
       "erase the EEPROM program",
       {kK, kAddress},
       [](ByteSink& s, V a, O) { link::RemoveROMProgram(s, a[0], a[1]); }},
      {"pause",
       "pause the running program",
       {kAddress},
       [](ByteSink& s, V a, O) { link::PauseProgram(s, a[0]); }},
      {"stop",
       "stop the running program",
       {kAddress},
       [](ByteSink& s, V a, O) { link::StopProgram(s, a[0]); }},
      {"set-baud",
       "set the controller's rate (0..6: 2400..115200 bit/s)",
       {{"CODE", 0, 6, "rate code 0..6"}},
       [](ByteSink& s, V a, O) { link::SetBaudRate(s, a[0]); }},
      {"set-address",
       "give the controller a new device address",
       {kAddress},
       [](ByteSink& s, V a, O) { link::SetAddres(s, a[0]); }},
      {"set-button",
       "configure the push-button",
       {{"COUNT", 1, link::kMaxCount, "repetitions " + Span(1, link::kMaxCount)},
        {"SOURCE", 0, 1, "0 RAM program, 1 ROM program"}},
       [](ByteSink& s, V a, O) { link::SetButtonConfig(s, a[0], a[1]); }},
  };
}

}  // namespace

void AddFrameCommand(CLI::App& app) {
  auto* frame = app.add_subcommand(
      "frame", "Build one controller frame, print it as hex, optionally send it");
  frame->require_subcommand(0, 1);
  frame->allow_extras();
  auto options = std::make_shared<FrameOptions>();
  frame->add_option("--port", options->port, "serial device to send the frame to")->type_name("P");
  AddBaudOption(frame, options->baud);
  frame->fallthrough();
  frame->callback([frame] {
    if (!frame->get_subcommands().empty()) return;
    const auto rest = frame->remaining();
    Fail((rest.empty() ? std::string("frame: a command is required")
                       : "frame: unknown command '" + rest.front() + "'") +
         "; the commands are: " + CommandNames(*frame));
  });

  for (const FrameCommand& command : Commands()) {
    auto* sub = frame->add_subcommand(command.name, command.help);
    auto values = std::make_shared<std::vector<int>>(command.args.size());
    for (std::size_t i = 0; i < command.args.size(); ++i) {
      const Arg& a = command.args[i];
      sub->add_option(a.name, (*values)[i], a.help)->required()->check(IntegerIn(a.min, a.max));
    }
    const bool is_move = std::string(command.name) == "move";
    if (is_move) {
      sub->add_flag("--inverted", options->inverted,
                    "mirror the position (" + std::to_string(link::kMirrorSum) + " - POS)");
    }
    sub->fallthrough();
    sub->callback([options, values, is_move, build = command.build] {
      // Mirrored, the high level would become negative and put a 255 (a sync byte) inside the
      // frame; the levels are sent without inversion.
      if (is_move && options->inverted && (*values)[2] > link::kMirrorSum) {
        Fail("POS: " + std::to_string((*values)[2]) + " cannot be sent --inverted (" +
             Span(0, link::kMirrorSum) + ")");
      }
      link::ByteRecorder recorder;
      build(recorder, *values, *options);
      // Printed once sent, so that a failed send leaves nothing on stdout.
      if (!options->port.empty()) SendToPort(options->port, options->baud, recorder.bytes);
      std::cout << Hex(recorder.bytes) << std::endl;
    });
  }
}

}  // namespace pelkor::cli
