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
#include "text/tool_text.h"
#include "text/translate.h"

namespace pelkor::cli {

using text::En;
using text::EnCount;
using text::Fill;

namespace {

// One positional argument. Both bounds are inclusive, as IntegerIn tests them, and they are
// checked while parsing, before a builder sees the value.
struct Arg {
  const char* name;
  int min;
  int max;
  std::string help;
};

std::string Span(int min, int max) {
  return std::to_string(min) + ".." + std::to_string(max);
}

// One object serves every frame command, as the options belong to the parent; just the move
// command registers a flag that sets `inverted`.
struct FrameOptions {
  std::string port;
  int baud = 9600;
  bool inverted = false;
};

using Builder = std::function<void(link::ByteSink&, const std::vector<int>&, const FrameOptions&)>;

// The order of `args` is a contract with `build`: the value of args[i] arrives as a[i]. Reordering
// the entries without changing the indices in the builder would put values in the wrong fields of
// the frame.
struct FrameCommand {
  const char* name;
  std::string help;
  std::vector<Arg> args;
  Builder build;
};

// Made when the commands are added, once the language is chosen.
Arg Address() {
  // The move command has an ADDR entry of its own instead, because its range runs up to
  // link::kSync, the value that leaves out the address byte.
  return {"ADDR", 0, link::kMaxAddress,
          Fill(En("device address {0}"), {Span(0, link::kMaxAddress)})};
}
Arg StartCount() {
  return {"COUNT", 1, link::kMaxCount,
          Fill(En("repetitions; {0} loops"), {std::to_string(link::kEndlessCount)})};
}
Arg K() {
  return {"K", 0, 255, En("program slot byte (the window always sends 1)")};
}

// A new command normally needs just an entry here: AddFrameCommand registers, checks, builds,
// sends and prints all of them the same way. Only "move" is recognised by its name, for the
// --inverted flag, so renaming it would lose that flag and its check.
std::vector<FrameCommand> Commands() {
  using link::ByteSink;
  using V = const std::vector<int>&;
  using O = const FrameOptions&;
  return {
      {"move",
       En("move a channel: 255, CH, pair(POS, SPEED), ADDR (ADDR 255: no address byte)"),
       {{"ADDR", 0, link::kSync,
         Fill(En("device address; {0} sends the 4-byte frame"), {std::to_string(link::kSync)})},
        {"CH", 1, link::kMoveChannels, Fill(En("channel {0}"), {Span(1, link::kMoveChannels)})},
        {"POS", channels::kLevelLow, channels::kLevelHigh,
         Fill(En("position {0}, or the levels {1} and {2}"),
              {Span(channels::kMinPosition, channels::kMaxPosition),
               std::to_string(channels::kLevelLow), std::to_string(channels::kLevelHigh)})},
        {"SPEED", 0, 63,
         Fill(En("speed {0} (the field holds 0..63)"),
              {Span(channels::kMinSpeed, channels::kMaxSpeed)})}},
       [](ByteSink& s, V a, O o) {
         // The values are ADDR, CH, POS and SPEED in that order. This is the one builder that
         // reads the options: with --inverted, POS 300 is sent as 700.
         link::MoveAddressCommend(s, a[0], a[1], a[2], a[3], o.inverted);
       }},
      {"stop-all",
       En("switch channels 1..18 off"),
       {Address()},
       [](ByteSink& s, V a, O) { link::StopAll(s, a[0]); }},
      {"init-ram",
       En("begin recording a RAM program"),
       {Address()},
       [](ByteSink& s, V a, O) { link::InitRAMProgram(s, a[0]); }},
      {"init-rom",
       En("begin recording an EEPROM program"),
       {Address()},
       [](ByteSink& s, V a, O) { link::InitROMProgram(s, a[0]); }},
      {"time",
       En("a delay record"),
       {{"T", 1, link::kMaxDelay,
         Fill(En("delay in 0.1 s units, {0}"), {Span(1, link::kMaxDelay)})}},
       [](ByteSink& s, V a, O) { link::TimeCommend(s, a[0]); }},
      {"close",
       En("the end-of-program marker"),
       {},
       [](ByteSink& s, V, O) { link::CloseProgram(s); }},
      {"start-ram",
       En("start the RAM program"),
       {K(), StartCount(), Address()},
       [](ByteSink& s, V a, O) { link::StartRAMProgram(s, a[0], a[1], a[2]); }},
      {"start-rom",
       En("start the EEPROM program"),
       {K(), StartCount(), Address()},
       [](ByteSink& s, V a, O) { link::StartROMProgram(s, a[0], a[1], a[2]); }},
      {"remove-ram",
       En("erase the RAM program"),
       {K(), Address()},
       [](ByteSink& s, V a, O) { link::RemoveRAMProgram(s, a[0], a[1]); }},
      {"remove-rom",
       En("erase the EEPROM program"),
       {K(), Address()},
       [](ByteSink& s, V a, O) { link::RemoveROMProgram(s, a[0], a[1]); }},
      {"pause",
       En("pause the running program"),
       {Address()},
       [](ByteSink& s, V a, O) { link::PauseProgram(s, a[0]); }},
      {"stop",
       En("stop the running program"),
       {Address()},
       [](ByteSink& s, V a, O) { link::StopProgram(s, a[0]); }},
      {"set-baud",
       En("set the controller's rate (0..6: 2400..115200 bit/s)"),
       {{"CODE", 0, 6, En("rate code 0..6")}},
       [](ByteSink& s, V a, O) { link::SetBaudRate(s, a[0]); }},
      {"set-address",
       En("give the controller a new device address"),
       {Address()},
       [](ByteSink& s, V a, O) { link::SetAddres(s, a[0]); }},
      {"set-button",
       En("configure the push-button"),
       {{"COUNT", 1, link::kMaxCount, Fill(En("repetitions {0}"), {Span(1, link::kMaxCount)})},
        {"SOURCE", 0, 1, En("0 RAM program, 1 ROM program")}},
       [](ByteSink& s, V a, O) { link::SetButtonConfig(s, a[0], a[1]); }},
  };
}

}  // namespace

void AddFrameCommand(CLI::App& app) {
  auto* frame = app.add_subcommand(
      "frame", En("Build one controller frame, print it as hex, optionally send it"));
  // Zero subcommands are allowed, so that a bare "frame" reaches the callback below and gets the
  // list of commands in its message.
  frame->require_subcommand(0, 1);
  // Unknown words are collected instead of being refused by CLI11, which lets the callback name
  // the first of them.
  frame->allow_extras();
  auto options = std::make_shared<FrameOptions>();
  frame->add_option("--port", options->port, En("serial device to send the frame to"))
      ->type_name("P");
  AddBaudOption(frame, options->baud);
  frame->fallthrough();
  frame->callback([frame] {
    // The parent's callback runs for a valid command too; the subcommand's own callback does the
    // work then.
    if (!frame->get_subcommands().empty()) return;
    const auto rest = frame->remaining();
    const std::string names = CommandNames(*frame);
    // "frame jump 3" leaves "jump" and "3" over, and the message names "jump".
    Fail("frame: " +
         (rest.empty()
              ? Fill(En("a command is required; the commands are: {0}"), {names})
              : Fill(En("unknown command '{0}'; the commands are: {1}"), {rest.front(), names})));
  });

  // The table is a temporary that lives until the loop ends, while the callbacks run later, so
  // whatever they need must be copied out of it.
  for (const FrameCommand& command : Commands()) {
    auto* sub = frame->add_subcommand(command.name, command.help);
    // Given its full size at once: add_option keeps a reference to each element, and growing the
    // vector later could move them.
    auto values = std::make_shared<std::vector<int>>(command.args.size());
    for (std::size_t i = 0; i < command.args.size(); ++i) {
      const Arg& a = command.args[i];
      // Required and checked in parsing, so the callback finds every value present and within its
      // own range.
      sub->add_option(a.name, (*values)[i], a.help)->required()->check(IntegerIn(a.min, a.max));
    }
    const bool is_move = std::string(command.name) == "move";
    if (is_move) {
      sub->add_flag(
          "--inverted", options->inverted,
          Fill(En("mirror the position ({0} - POS)"), {std::to_string(link::kMirrorSum)}));
    }
    // Lets --port and --baud, which are defined on the parent, also be written after the command,
    // as in "frame stop 1 --port P".
    sub->fallthrough();
    // The builder is copied in, as `command` is gone by then; the shared pointers keep the options
    // and values alive.
    sub->callback([options, values, is_move, build = command.build] {
      // Mirrored, the high level would become negative and put a 255 (a sync byte) inside the
      // frame; the levels are sent without inversion.
      if (is_move && options->inverted && (*values)[2] > link::kMirrorSum) {
        // This depends on two arguments together, which IntegerIn cannot see. Of the accepted
        // 0..1001 only 1001 is refused, since 1000 - 1001 is -1; 0 passes and is mirrored to 1000.
        Fail("POS: " + Fill(En("{0} cannot be sent --inverted ({1})"),
                            {std::to_string((*values)[2]), Span(0, link::kMirrorSum)}));
      }
      // The frame is built whole in memory first, so the bytes sent and the bytes printed are the
      // same.
      link::ByteRecorder recorder;
      build(recorder, *values, *options);
      // Printed once sent, so that a failed send leaves nothing on stdout.
      if (!options->port.empty()) SendToPort(options->port, options->baud, recorder.bytes);
      std::cout << Hex(recorder.bytes) << std::endl;
    });
  }
}

}  // namespace pelkor::cli
