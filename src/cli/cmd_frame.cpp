// pelkorctl frame COMMAND ARGS... [--port P] [--baud B]: one controller frame, printed as hex and
// optionally sent. Every argument is range-checked before anything is built or sent, so a bad
// argument never puts a partial frame on the line.

#include <algorithm>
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

// An argument takes exactly the values its field carries in a frame (link::RangeOf), so that
// whatever is accepted here is built as given.
struct Arg {
  // Has no leading dashes, so CLI11 takes the argument by position.
  const char* name;
  // Sets both the range the parser accepts and the range most help texts quote, so the two agree.
  link::Field field;
  std::string help;
};

std::string Span(int min, int max) {
  return std::to_string(min) + ".." + std::to_string(max);
}

std::string Span(link::Field field) {
  const link::Range range = link::RangeOf(field);
  return Span(range.min, range.max);
}

// One instance is shared by all the frame commands, since the port and the rate belong to the
// parent command and not to a single frame.
struct FrameOptions {
  std::string port;
  int baud = 9600;
  bool inverted = false;
};

using Builder = std::function<bool(link::ByteSink&, const std::vector<int>&, const FrameOptions&)>;

// One row of the command table. The order of args is the order on the command line and also the
// order of the values build receives, so the two must be changed together.
struct FrameCommand {
  const char* name;
  std::string help;
  std::vector<Arg> args;
  // Writes the frame to the sink and returns false when it could not be built.
  Builder build;
};

// Made when the commands are added, once the language is chosen.
Arg Address() {
  return {"ADDR", link::Field::kAddress,
          Fill(En("device address {0}"), {Span(link::Field::kAddress)})};
}
// For the commands that start a program, where the help also names the count that loops.
// set-button takes the same field but writes its own help.
Arg StartCount() {
  return {"COUNT", link::Field::kCount,
          Fill(En("repetitions {0}; {1} loops"),
               {Span(link::Field::kCount), std::to_string(link::kEndlessCount)})};
}
Arg K() {
  return {"K", link::Field::kK,
          Fill(En("program slot byte {0} (the window always sends 1)"), {Span(link::Field::kK)})};
}

// The table from which AddFrameCommand makes its subcommands. The builders index the values
// without a bounds check, so an index must match a listed argument. The address is not always
// first: move has it at a[0], while start-ram takes K, COUNT, ADDR and reads it from a[2].
std::vector<FrameCommand> Commands() {
  using link::ByteSink;
  using link::Field;
  using V = const std::vector<int>&;
  using O = const FrameOptions&;
  return {
      {"move",
       En("move a channel: 255, CH, pair(POS, SPEED), ADDR"),
       {Address(),
        {"CH", Field::kChannel, Fill(En("channel {0}"), {Span(Field::kChannel)})},
        {"POS", Field::kPosition,
         Fill(En("position {0}, or the levels {1} and {2}"),
              {Span(channels::kMinPosition, channels::kMaxPosition),
               std::to_string(channels::kLevelLow), std::to_string(channels::kLevelHigh)})},
        {"SPEED", Field::kSpeed,
         Fill(En("speed {0} (0 only in programs)"), {Span(Field::kSpeed)})}},
       [](ByteSink& s, V a, O o) {
         // The position goes in as typed, together with the inversion flag. This is the one
         // builder that looks at the options; the others leave that parameter unnamed.
         return link::MoveAddressCommend(s, a[0], a[1], a[2], a[3], o.inverted);
       }},
      {"stop-all",
       En("switch channels 1..18 off"),
       {Address()},
       [](ByteSink& s, V a, O) { return link::StopAll(s, a[0]); }},
      {"init-ram",
       En("begin recording a RAM program"),
       {Address()},
       [](ByteSink& s, V a, O) { return link::InitRAMProgram(s, a[0]); }},
      {"init-rom",
       En("begin recording an EEPROM program"),
       {Address()},
       [](ByteSink& s, V a, O) { return link::InitROMProgram(s, a[0]); }},
      {"time",
       En("a delay record"),
       {{"T", Field::kTime, Fill(En("delay in 0.1 s units, {0}"), {Span(Field::kTime)})}},
       [](ByteSink& s, V a, O) { return link::TimeCommend(s, a[0]); }},
      {"close",
       En("the end-of-program marker"),
       {},
       [](ByteSink& s, V, O) { return link::CloseProgram(s); }},
      {"start-ram",
       En("start the RAM program"),
       {K(), StartCount(), Address()},
       [](ByteSink& s, V a, O) { return link::StartRAMProgram(s, a[0], a[1], a[2]); }},
      {"start-rom",
       En("start the EEPROM program"),
       {K(), StartCount(), Address()},
       [](ByteSink& s, V a, O) { return link::StartROMProgram(s, a[0], a[1], a[2]); }},
      {"remove-ram",
       En("erase the RAM program"),
       {K(), Address()},
       [](ByteSink& s, V a, O) { return link::RemoveRAMProgram(s, a[0], a[1]); }},
      {"remove-rom",
       En("erase the EEPROM program"),
       {K(), Address()},
       [](ByteSink& s, V a, O) { return link::RemoveROMProgram(s, a[0], a[1]); }},
      {"pause",
       En("pause the running program"),
       {Address()},
       [](ByteSink& s, V a, O) { return link::PauseProgram(s, a[0]); }},
      {"stop",
       En("stop the running program"),
       {Address()},
       [](ByteSink& s, V a, O) { return link::StopProgram(s, a[0]); }},
      {"set-baud",
       En("set the controller's rate (0..6: 2400..115200 bit/s)"),
       {{"CODE", Field::kRateCode, Fill(En("rate code {0}"), {Span(Field::kRateCode)})}},
       [](ByteSink& s, V a, O) { return link::SetBaudRate(s, a[0]); }},
      {"set-address",
       En("give the controller a new device address"),
       {Address()},
       [](ByteSink& s, V a, O) { return link::SetAddres(s, a[0]); }},
      {"set-button",
       En("configure the push-button"),
       {{"COUNT", Field::kCount, Fill(En("repetitions {0}"), {Span(Field::kCount)})},
        {"SOURCE", Field::kSource, En("0 RAM program, 1 ROM program")}},
       [](ByteSink& s, V a, O) { return link::SetButtonConfig(s, a[0], a[1]); }},
  };
}

// The positions an inverted move can carry: those whose mirror is a position a frame carries.
link::Range InvertedPositions() {
  // A position p is mirrored to kMirrorSum - p, and both must fit the field. That limits p to the
  // overlap of the field's range with its own mirror image. With a field of 0..1001 and a sum of
  // 1000 the mirror image is -1..1000, so the result is 0..1000: 1001 would become -1.
  const link::Range wire = link::RangeOf(link::Field::kPosition);
  return {std::max(wire.min, link::kMirrorSum - wire.max),
          std::min(wire.max, link::kMirrorSum - wire.min)};
}

}  // namespace

// Declares the parent command and then one subcommand for each row of the table. Parsing fills the
// shared options and the subcommand's values, and its callback then checks, builds, sends and
// prints.
void AddFrameCommand(CLI::App& app) {
  auto* frame = app.add_subcommand(
      "frame", En("Build one controller frame, print it as hex, optionally send it"));
  // Zero subcommands must be allowed, or CLI11 would refuse a bare "frame" with its own message
  // before the callback below could list the commands. The upper limit of one keeps it to a single
  // frame a run.
  frame->require_subcommand(0, 1);
  // Lets an unknown command name through the parser, so that the callback can find it in
  // remaining() and quote it.
  frame->allow_extras();
  auto options = std::make_shared<FrameOptions>();
  frame->add_option("--port", options->port, En("serial device to send the frame to"))
      ->type_name("P");
  AddBaudOption(frame, options->baud);
  frame->fallthrough();
  frame->callback([frame] {
    // The parent's callback runs even when a subcommand was given. That subcommand's own callback
    // does the work, so there is nothing to do here.
    if (!frame->get_subcommands().empty()) return;
    const auto rest = frame->remaining();
    const std::string names = CommandNames(*frame);
    Fail("frame: " +
         (rest.empty()
              ? Fill(En("a command is required; the commands are: {0}"), {names})
              : Fill(En("unknown command '{0}'; the commands are: {1}"), {rest.front(), names})));
  });

  for (const FrameCommand& command : Commands()) {
    auto* sub = frame->add_subcommand(command.name, command.help);
    // Sized in full before the options are added, because CLI11 holds a reference to each element
    // and a vector that grew would move them.
    auto values = std::make_shared<std::vector<int>>(command.args.size());
    for (std::size_t i = 0; i < command.args.size(); ++i) {
      const Arg& a = command.args[i];
      const link::Range range = link::RangeOf(a.field);
      sub->add_option(a.name, (*values)[i], a.help)
          ->required()
          ->check(IntegerIn(range.min, range.max));
    }
    // Compared as a std::string, since comparing two char pointers would compare addresses and not
    // text.
    const bool is_move = std::string(command.name) == "move";
    if (is_move) {
      sub->add_flag(
          "--inverted", options->inverted,
          Fill(En("mirror the position ({0} - POS)"), {std::to_string(link::kMirrorSum)}));
    }
    // Passes an option the subcommand does not know up to the parent, so --port and --baud may
    // also follow the frame's arguments.
    sub->fallthrough();
    // The builder is copied into the callback because the table is a temporary that is gone after
    // the loop, while the callback runs later, during parsing. The shared pointers keep the
    // options and values alive for the same reason.
    sub->callback([options, values, is_move, build = command.build] {
      // Mirrored, the high level would fall outside the positions a frame carries; the levels
      // are sent without inversion.
      const link::Range inverted = InvertedPositions();
      // is_move is tested first because index 2 is POS for move alone; other commands may have
      // fewer values, and close has none.
      if (is_move && options->inverted && !inverted.Holds((*values)[2])) {
        Fail("POS: " + Fill(En("{0} cannot be sent --inverted ({1})"),
                            {std::to_string((*values)[2]), Span(inverted.min, inverted.max)}));
      }
      // The frame is collected in memory first, so the bytes sent and the bytes printed are the
      // same, and the port is not opened until the frame is complete.
      link::ByteRecorder recorder;
      // Every argument was checked against its field's range, so the frame is always built.
      if (!build(recorder, *values, *options)) Fail(En("frame: a value is outside its range"));
      // Printed once sent, so that a failed send leaves nothing on stdout.
      if (!options->port.empty()) SendToPort(options->port, options->baud, recorder.bytes);
      std::cout << Hex(recorder.bytes) << std::endl;
    });
  }
}

}  // namespace pelkor::cli
