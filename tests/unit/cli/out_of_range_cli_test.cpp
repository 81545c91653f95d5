// Values a controller would misread (an address of 255, a position above 999, a speed above 20)
// never reach the line from pelkorctl: build refuses them naming the field; in a damaged project
// file they are set within their range, said so, and then dumped, compiled and played as set.
// What play and compile put out is read back as a controller reads it.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "controller_reading.h"
#include "pty_pair.h"
#include "run_process.h"
#include "scene_builder.h"
#include "scenes/project_file.h"
#include "temp_dir.h"

namespace pelkor {
namespace {

using test::RunPelkorctl;
using Bytes = std::vector<std::uint8_t>;

// The stream is a temporary, closed at the end of the statement, so the text is on disk before a
// pelkorctl process opens the file. Truncating matters because the cases reuse the same file
// names.
void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

bool Exists(const std::string& path) {
  return std::ifstream(path).good();
}

// Changes the first occurrence only. When `from` is absent, the expectation records a failure and
// the text comes back unedited, which points at a change in dump's JSON layout and not at build.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The one scene of every case: address 1, delay 0.1 s, channel 1 at 500, speed 10.
scenes::SceneTable GoodTable() {
  return test::MakeTable({{1, 1, {{1, 500, 10}}}});
}

// One bad value and its expected fate on each route. It enters twice, as an edit of the JSON for
// build and as a change to a scene in memory for the project file; both must describe the same
// value, since the refusal and the warning quote it.
struct Case {
  const char* what;
  std::string json_from, json_to;              // the good project's JSON, edited
  std::function<void(scenes::Scene&)> damage;  // the same value, in a file made by hand
  std::string refusal;                         // build's line, after "pelkorctl: build: "
  std::string warning;                         // what reading the file says
  std::string kept;                            // in dump --lenient's JSON
  std::string listed;                          // a line of compile --lenient's listing
  int address, position, speed;                // what a controller receives for channel 1
};

// Takes each bad value along two routes. Build must refuse the edited JSON and leave no file; the
// damaged project must be refused by a strict dump, then read with --lenient by dump, compile and
// play. The last two are decoded again, so the test checks what a controller would receive and not
// just what the texts claim.
TEST(PelkorctlOutOfRange, RefusedByBuildSetWithinRangeWhenReadAndSentAsSet) {
  const Case cases[] = {
      {"address 255, the sync byte", "\"address\": 1", "\"address\": 255",
       [](scenes::Scene& s) { s.Address = 255; }, "scenes[0].address is 255, outside 0..254",
       "1 scene address above 254 was set to 254 (the first: scene 1, address 255)",
       "\"address\": 254", "ff64fe    begin RAM program for address 254", 254, 500, 10},
      {"position 5000, which the line carried as 904", "{\"position\": 500, \"speed\": 10}",
       "{\"position\": 5000, \"speed\": 10}", [](scenes::Scene& s) { s.Position[0] = 5000; },
       "scenes[0].channels[0].position is 5000, outside 0..999",
       "1 position above 999 was set to 999 (the first: scene 1, channel 1, position 5000)",
       "{\"position\": 999, \"speed\": 10}", "01f9ca    channel 1: position 999, speed 10", 1, 999,
       10},
      {"position 1001, the on level, which no scene holds", "{\"position\": 500, \"speed\": 10}",
       "{\"position\": 1001, \"speed\": 10}", [](scenes::Scene& s) { s.Position[0] = 1001; },
       "scenes[0].channels[0].position is 1001, outside 0..999",
       "1 position above 999 was set to 999 (the first: scene 1, channel 1, position 1001)",
       "{\"position\": 999, \"speed\": 10}", "01f9ca    channel 1: position 999, speed 10", 1, 999,
       10},
      {"speed 255, which spilled into the position", "{\"position\": 500, \"speed\": 10}",
       "{\"position\": 500, \"speed\": 255}", [](scenes::Scene& s) { s.Speed[0] = 255; },
       "scenes[0].channels[0].speed is 255, outside 0..20",
       "1 speed above 20 was set to 20 (the first: scene 1, channel 1, speed 255)",
       "{\"position\": 500, \"speed\": 20}", "017d14    channel 1: position 500, speed 20", 1, 500,
       20},
      {"speed 63 at position 999, a sync byte inside the frame",
       "{\"position\": 500, \"speed\": 10}", "{\"position\": 999, \"speed\": 63}",
       [](scenes::Scene& s) {
         // Position 999 is within range and must survive; only the speed is reported. Together
         // they would pack into one byte as (999 & 3) << 6 | 63 = 0xff, the sync byte. With the
         // speed set to 20 it becomes 0xc0 | 0x14 = 0xd4, as the listing shows.
         s.Position[0] = 999;
         s.Speed[0] = 63;
       },
       "scenes[0].channels[0].speed is 63, outside 0..20",
       "1 speed above 20 was set to 20 (the first: scene 1, channel 1, speed 63)",
       "{\"position\": 999, \"speed\": 20}", "01f9d4    channel 1: position 999, speed 20", 1, 999,
       20},
  };

  test::TempDir dir("pelkorctl-out-of-range");
  const std::string good = dir.File("good.srv");
  ASSERT_TRUE(scenes::WriteProjectFile(good, GoodTable(), {}));
  // The dump of the good project is the JSON that the cases edit, so each edited copy differs from
  // a valid input only in the value under test. Without it no case means anything, hence the
  // assertion.
  const test::ProcessResult dumped = RunPelkorctl({"dump", good});
  ASSERT_EQ(dumped.exit_code, 0) << dumped.err;

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string json = dir.File("bad.json");
    const std::string built = dir.File("built.srv");
    WriteText(json, Replaced(dumped.out, c.json_from, c.json_to));
    const auto build = RunPelkorctl({"build", json, "-o", built});
    EXPECT_EQ(build.exit_code, 1);
    EXPECT_EQ(build.err, "pelkorctl: build: " + c.refusal + "\n");
    // A refusal must come before the output is created. The path is shared by the cases, so a file
    // left by one would also fail those after it.
    EXPECT_FALSE(Exists(built));

    scenes::SceneTable table = GoodTable();
    c.damage(table[0]);
    const std::string damaged = dir.File("damaged.srv");
    // The project writer stores the value as it is, without setting it within range; the warnings
    // below, which quote the original number, depend on that.
    ASSERT_TRUE(scenes::WriteProjectFile(damaged, table, {}));
    // The part of the warning that dump, compile and play have in common; each puts its own name
    // in front.
    const std::string warned = "warning: '" + damaged + "': " + c.warning + "\n";

    const auto strict = RunPelkorctl({"dump", damaged});
    EXPECT_EQ(strict.exit_code, 1);
    EXPECT_EQ(strict.err, "pelkorctl: dump: '" + damaged + "' is damaged: " + c.warning +
                              " (--lenient reads it anyway)\n");
    // A strict dump prints nothing to stdout, so a redirected output cannot pass for a good
    // project.
    EXPECT_EQ(strict.out, "");

    const auto lenient = RunPelkorctl({"dump", damaged, "--lenient"});
    EXPECT_EQ(lenient.exit_code, 0);
    EXPECT_EQ(lenient.err, "pelkorctl: dump: " + warned);
    EXPECT_NE(lenient.out.find(c.kept), std::string::npos) << lenient.out;

    const auto listing = RunPelkorctl({"compile", damaged, "--ram", "--lenient"});
    EXPECT_EQ(listing.exit_code, 0);
    EXPECT_EQ(listing.err, "pelkorctl: compile: " + warned);
    // The newline ties the match to the end of the listing line, so a speed of 10 cannot match the
    // start of a longer number.
    EXPECT_NE(listing.out.find(c.listed + "\n"), std::string::npos) << listing.out;

    // The listing above covers the RAM program as text; this covers the ROM program as raw bytes
    // on stdout, decoded by the test's own reader.
    const auto raw = RunPelkorctl({"compile", damaged, "--rom", "--raw", "--lenient"});
    ASSERT_EQ(raw.exit_code, 0) << raw.err;
    const test::ControllerReading program =
        test::ReadAsController(Bytes(raw.out.begin(), raw.out.end()));
    EXPECT_EQ(program.misread, "");
    int steps = 0;
    for (const sim::Item& item : program.items) {
      if (item.kind == sim::ItemKind::kBegin) {
        EXPECT_EQ(item.address, c.address);
      }
      // The program has steps for other channels too; only channel 1 carries the value under test.
      if (item.kind != sim::ItemKind::kStep || item.channel != 1) continue;
      ++steps;
      EXPECT_EQ(item.position, c.position);
      EXPECT_EQ(item.speed, c.speed);
    }
    // Without this count the checks in the loop would pass on a program that has no step for
    // channel 1.
    EXPECT_EQ(steps, 1);

    // A new pty for each case keeps the bytes of one show out of the next one's reading.
    test::PtyPair pty;
    const auto play = RunPelkorctl({"play", damaged, "--lenient", "--port", pty.SlaveName()});
    ASSERT_EQ(play.exit_code, 0) << play.err;
    EXPECT_EQ(play.err, "pelkorctl: play: " + warned);
    // The scene goes out as 18 moves of 5 bytes, one for each channel: 90 bytes.
    const test::ControllerReading line = test::ReadAsController(pty.WaitForBytes(90));
    EXPECT_EQ(line.misread, "");
    // Has to stop the test on a mismatch, because items[0] is read next.
    ASSERT_EQ(line.items.size(), 18u);
    const sim::Item& moved = line.items[0];
    EXPECT_EQ(moved.kind, sim::ItemKind::kMove);
    EXPECT_EQ(moved.address, c.address);
    EXPECT_EQ(moved.channel, 1);
    EXPECT_EQ(moved.position, c.position);
    EXPECT_EQ(moved.speed, c.speed);
  }
}

// An empty file has not even the option block: it is a damaged project, not an empty one.
TEST(PelkorctlOutOfRange, AnEmptyFileIsDamaged) {
  test::TempDir dir("pelkorctl-empty");
  const std::string empty = dir.File("empty.srv");
  WriteText(empty, "");
  // The strict refusal and the lenient warning must give the same reason, so both are compared
  // with this one text.
  const std::string says =
      "the file is empty: it has no channel options and no scene (read as one empty scene)";
  const auto strict = RunPelkorctl({"dump", empty});
  EXPECT_EQ(strict.exit_code, 1);
  EXPECT_EQ(strict.err, "pelkorctl: dump: '" + empty + "' is damaged: " + says +
                            " (--lenient reads it anyway)\n");
  EXPECT_EQ(strict.out, "");
  const auto lenient = RunPelkorctl({"dump", empty, "--lenient"});
  EXPECT_EQ(lenient.exit_code, 0);
  EXPECT_EQ(lenient.err, "pelkorctl: dump: warning: '" + empty + "': " + says + "\n");
  // The lenient read yields a scene, not an empty list: its name, Polish for "empty scene", must
  // appear in the JSON.
  EXPECT_NE(lenient.out.find("\"name\": \"Pusta scena\""), std::string::npos) << lenient.out;
}

}  // namespace
}  // namespace pelkor
