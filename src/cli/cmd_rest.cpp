// pelkorctl rest FILE --port P [--baud B] [--speed S]: the project's rest pose sent, as the
// window's "Przejdź do spoczynku" sends it: one move frame per rest position, each at the capped
// speed (the project's setting, 3 unless set, or S). Channels without a rest position get
// nothing. A project without a rest pose sends nothing and fails.

#include <iostream>
#include <memory>
#include <string>

#include "cli_common.h"
#include "exec/safe_start.h"
#include "link/byte_sink.h"
#include "text/tool_text.h"
#include "text/translate.h"

namespace pelkor::cli {

using text::En;
using text::EnCount;
using text::Fill;

namespace {

struct RestOptions {
  std::string file;
  std::string port;
  int baud = 9600;
  int speed = 0;  // 0: the project's setting
  bool lenient = false;
};

void RunRest(const RestOptions& o) {
  scenes::SceneTable table;
  channels::ChannelOptions options;
  ReadProject("rest", o.file, o.lenient, table, options);
  const scenes::ProjectSettings settings = ReadSettingsBeside("rest", o.file);
  if (settings.rest_pose.empty()) Fail("rest: " + Fill(En("{0} has no rest pose"), {o.file}));
  const int speed = o.speed > 0 ? o.speed : settings.safe_start.speed;
  link::ByteRecorder frames;
  exec::SendRestPose(frames, settings.rest_pose, options, speed);
  SendToPort(o.port, o.baud, frames.bytes);
  std::cout << Fill(En("sent the rest pose: {0} at speed {1}"),
                    {EnCount(static_cast<long long>(settings.rest_pose.size()), "{0} channel",
                             "{0} channels"),
                     std::to_string(speed)})
            << "\n";
}

}  // namespace

void AddRestCommand(CLI::App& app) {
  auto o = std::make_shared<RestOptions>();
  auto* sub = app.add_subcommand(
      "rest", En("Send a project's rest pose through a port, each move at the capped speed"));
  sub->add_option("FILE", o->file, En("project file (.srv)"))->required();
  sub->add_option("--port", o->port, En("serial device"))->type_name("P")->required();
  AddBaudOption(sub, o->baud);
  sub->add_option("--speed", o->speed,
                  En("the speed of every move (default: the project's setting, 3 unless set)"))
      ->type_name("S")
      ->check(IntegerIn(scenes::kMinSafeStartSpeed, scenes::kMaxSafeStartSpeed));
  AddLenientFlag(sub, o->lenient);
  sub->callback([o] { RunRest(*o); });
}

}  // namespace pelkor::cli
