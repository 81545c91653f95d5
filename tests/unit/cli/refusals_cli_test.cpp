// Every refusal of pelkorctl, run as a process: one line on stderr that names the problem, nothing
// on stdout, a non-zero exit.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "run_process.h"
#include "scene_builder.h"
#include "scenes/project_file.h"
#include "temp_dir.h"

namespace pelkor {
namespace {

using test::RunPelkorctl;

// Compared as part of a whole line, so the order and the separators matter too: a command added to
// pelkorctl must be added here at the same place.
const char* const kCommands = "ports, frame, dump, build, compile, upload, erase, play, check, plot, rest";
const char* const kFrameCommands =
    "move, stop-all, init-ram, init-rom, time, close, start-ram, start-rom, remove-ram, "
    "remove-rom, pause, stop, set-baud, set-address, set-button";
// A path with no device behind it. A case that passes it but expects another message shows that
// the other check comes before the port is opened.
const char* const kNoPort = "/dev/pelkor-no-such-port";

// Each case is compared with the complete stderr text, not a part of it, so any change of wording
// in a refusal has to be made here as well.
TEST(PelkorctlRefusals, OneLineOnStderrAndNothingOnStdout) {
  test::TempDir dir("pelkorctl-refusals");
  const std::string good = dir.File("good.srv");
  ASSERT_TRUE(scenes::WriteProjectFile(good, test::MakeTable({{1, 3, {}}, {2, 0, {}}}), {}));
  const std::string damaged = dir.File("damaged.srv");
  // After 36 zero bytes the length byte promises a name of 5 characters, but only 3 follow. The
  // scene is cut inside its name, and the 4 bytes reported as dropped are the length byte and
  // those 3 characters.
  std::ofstream(damaged, std::ios::binary) << std::string(36, '\0') << "\x05Sce";
  const std::string cut = "'" + damaged + "' is damaged: the data ends inside scene 1: its 4 " +
                          "bytes were dropped (--lenient reads it anyway)";
  // The end of this line is the system's own text for the error, as are the endings of the
  // missing, folder and locked cases below.
  const std::string no_port = std::string(kNoPort) + ": cannot open: No such file or directory";

  // A project that cannot be opened: the line says why.
  const std::string missing = dir.File("missing.srv");
  // The folder can be opened but not read, which is why its message says "cannot read" where the
  // missing file's says "cannot open".
  const std::string folder = dir.File("folder.srv");
  const std::string pipe = dir.File("pipe.srv");
  const std::string locked = dir.File("locked.srv");
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  // Nobody ever writes to this pipe, so a plain blocking open for reading would wait forever; the
  // command has to see what kind of file it is first.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // Written while it is still accessible; mode 0 afterwards denies reading even to its owner.
  ASSERT_TRUE(scenes::WriteProjectFile(locked, test::MakeTable({{1, 3, {}}}), {}));
  ASSERT_EQ(chmod(locked.c_str(), 0), 0);

  // The expected line leaves out the program's prefix and the final newline, which the loop adds.
  struct Case {
    std::vector<std::string> args;
    std::string line;  // after "pelkorctl: "
  };
  // A vector rather than an array, because one case is added below only for some users. The frame
  // cases often sit one step past a limit: channel 19 of 18, position 1002 of 1001, or 1001 with
  // --inverted, which allows one less. The value 99999999999 does not fit in 32 bits and must be
  // quoted as typed, not wrapped. The damaged project is given to upload and play together with a
  // missing port, and the message must be about the project.
  std::vector<Case> cases = {
      {{"dump", missing},
       "dump: cannot open the project file '" + missing + "': No such file or directory"},
      {{"check", folder}, "check: cannot read the project file '" + folder + "': Is a directory"},
      {{"compile", pipe, "--ram"},
       "compile: '" + pipe + "' is not a project file: it is a named pipe, not a regular file"},
      {{"check", good + "/p.srv"},
       "check: cannot open the project file '" + good + "/p.srv': Not a directory"},
      {{}, std::string("a command is required; the commands are: ") + kCommands},
      {{"bogus"}, std::string("unknown command 'bogus'; the commands are: ") + kCommands},
      {{"--bogus"}, std::string("unknown option '--bogus'; the commands are: ") + kCommands},
      {{"frame"}, std::string("frame: a command is required; the commands are: ") + kFrameCommands},
      {{"frame", "bogus", "1"},
       std::string("frame: unknown command 'bogus'; the commands are: ") + kFrameCommands},
      {{"frame", "move", "3", "5", "abc", "20"}, "POS: abc is not a number"},
      {{"frame", "move", "3", "5", "0x10", "20"}, "POS: 0x10 is not a number"},
      {{"frame", "move", "3", "5", "1002", "20"}, "POS: 1002 is outside 0..1001"},
      // Every value a frame would carry other than as given (truncated, or a sync byte inside
      // the frame, or a frame cut short) is refused by the field it is given for.
      {{"frame", "move", "255", "4", "600", "10"}, "ADDR: 255 is outside 0..254"},
      {{"frame", "move", "3", "19", "500", "20"}, "CH: 19 is outside 1..18"},
      {{"frame", "move", "3", "5", "999", "63"}, "SPEED: 63 is outside 0..20"},
      {{"frame", "move", "3", "5", "1001", "20", "--inverted"},
       "POS: 1001 cannot be sent --inverted (0..1000)"},
      {{"frame", "start-ram", "255", "1", "3"}, "K: 255 is outside 0..254"},
      {{"frame", "start-rom", "1", "0", "3"}, "COUNT: 0 is outside 1..65535"},
      {{"frame", "set-button", "1", "2"}, "SOURCE: 2 is outside 0..1"},
      {{"frame", "set-baud", "7"}, "CODE: 7 is outside 0..6"},
      {{"frame", "time", "0"}, "T: 0 is outside 1..65535"},
      {{"frame", "move", "3", "5", "500", "20", "7"}, "move: unexpected argument '7'"},
      {{"frame", "time", "99999999999"}, "T: 99999999999 is outside 1..65535"},
      {{"frame", "stop", "1", "--baud", "1234"},
       "--baud: 1234 is not one of 2400 4800 9600 19200 38400 57600 115200"},
      {{"frame", "stop", "1", "--baud", "fast"}, "--baud: fast is not a number"},
      {{"frame", "close", "--port", kNoPort}, no_port},
      {{"ports", "extra"}, "ports: unexpected argument 'extra'"},
      {{"dump", good, "extra"}, "dump: unexpected argument 'extra'"},
      {{"dump", damaged}, "dump: " + cut},
      {{"compile", damaged, "--rom"}, "compile: " + cut},
      {{"upload", damaged, "--rom", "--port", kNoPort}, "upload: " + cut},
      {{"play", damaged, "--port", kNoPort}, "play: " + cut},
      {{"play", good, "--port", kNoPort, "--from", "abc"}, "--from: abc is not a number"},
      {{"play", good, "--port", kNoPort, "--repeat", "10000000"},
       "--repeat: 10000000 is outside 1..9999999"},
      {{"play", good, "--port", kNoPort}, no_port},
      {{"erase", "--ram", "--port", kNoPort, "--baud", "300"},
       "--baud: 300 is not one of 2400 4800 9600 19200 38400 57600 115200"},
  };
  // Root reads any file, whatever its permissions say.
  if (geteuid() != 0) {
    cases.push_back({{"check", locked},
                     "check: cannot open the project file '" + locked + "': Permission denied"});
  }
  // The arguments are joined into a trace, so a failure shows which command line it came from; the
  // first line of each message alone would not tell.
  for (const auto& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += a + " ";
    SCOPED_TRACE(shown);
    const auto r = RunPelkorctl(c.args);
    EXPECT_NE(r.exit_code, 0);
    // A crash is a non-zero exit too and would pass the check above, so codes from 128 up, which
    // stand for death by a signal, are ruled out separately.
    EXPECT_LT(r.exit_code, 128) << "killed by a signal";
    // Exact equality also proves that there is one line only, with the prefix at its start and a
    // newline at its end.
    EXPECT_EQ(r.err, "pelkorctl: " + c.line + "\n");
    EXPECT_EQ(r.out, "");
  }
}

}  // namespace
}  // namespace pelkor
