/*
 * Runs pelkorctl's dump and build as separate processes and checks that each undoes the other: a
 * binary project becomes JSON, and that JSON becomes the same bytes again. The worked example
 * fixture is the common starting point. Several tests edit its JSON by plain text replacement, so
 * they depend on its exact spelling, spacing and field order. Every test works in a temporary
 * directory of its own, and what a command did is judged by its exit code, its two output streams
 * and the files it leaves. Refused input must also leave an existing output file as it was.
 */
#include <dirent.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "run_process.h"
#include "scenes/project_file.h"
#include "temp_dir.h"

namespace pelkor {
namespace {

using namespace std::string_literals;
using Bytes = std::vector<std::uint8_t>;
using test::RunPelkorctl;

// A file that cannot be opened reads as an empty string, with no error, so a comparison of two
// results proves something only if one of them is known to hold data.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The stream is a temporary that closes at the end of the statement, so the text is written out
// before the next process is started on the file.
void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string Fixture(const std::string& name) {
  return std::string(PELKOR_FIXTURES) + "/" + name;
}

// Counts newline characters, so text after the last newline is not counted: "a\nb" gives 1 and "a"
// gives 0.
std::size_t CountLines(const std::string& text) {
  std::size_t n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

// No control byte but the line's end: a message quoting the input cannot move a terminal's cursor.
bool HasNoControlBytes(const std::string& line) {
  // The last byte is left out because it should be the newline. Writing i + 1 < size() rather than
  // i < size() - 1 keeps an empty string from wrapping around to a huge bound.
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    // Where char is signed, a UTF-8 byte such as 0xC5 would be negative and pass for a control
    // byte; the cast prevents that.
    const auto c = static_cast<unsigned char>(line[i]);
    if (c < 0x20 || c == 0x7F) return false;
  }
  return true;
}

class ProjectCliTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running without a directory.
  void SetUp() override { ASSERT_FALSE(dir_.Path().empty()); }
  std::string Path(const std::string& name) const { return dir_.File(name); }

  // dump SRV, build the JSON back, and answer the rebuilt file's bytes. Values the window never
  // stores make the reader doubt a file, so the dump is lenient.
  std::string RoundTrip(const std::string& srv) {
    // The checks here are EXPECT, because gtest's ASSERT macros cannot be used in a function that
    // returns a value. A failed step is recorded and the caller's comparison still runs.
    const test::ProcessResult dumped = RunPelkorctl({"dump", "--lenient", srv});
    EXPECT_EQ(dumped.exit_code, 0) << dumped.err;
    WriteText(Path("round.json"), dumped.out);
    const test::ProcessResult built =
        RunPelkorctl({"build", Path("round.json"), "-o", Path("round.srv")});
    EXPECT_EQ(built.exit_code, 0) << built.err;
    EXPECT_EQ(built.out, "");
    return ReadText(Path("round.srv"));
  }

  test::TempDir dir_{"pelkorctl-project"};
};

TEST_F(ProjectCliTest, WorkedExampleDumpsToItsJsonAndBuildsBackByteForByte) {
  const test::ProcessResult dumped = RunPelkorctl({"dump", Fixture("worked_example.srv")});
  ASSERT_EQ(dumped.exit_code, 0) << dumped.err;
  EXPECT_EQ(dumped.out, ReadText(Fixture("worked_example.json")));
  // Shows that the dump is not empty, since a fixture that failed to open would equal an empty
  // output. It also pins the text that the tests below search for and replace.
  EXPECT_NE(dumped.out.find("\"name\": \"Start\""), std::string::npos);

  // The "-" makes build take the JSON from standard input, where RoundTrip gives it a file.
  const test::ProcessResult built =
      RunPelkorctl({"build", "-", "-o", Path("we.srv")}, ReadText(Fixture("worked_example.json")));
  ASSERT_EQ(built.exit_code, 0) << built.err;
  EXPECT_EQ(ReadText(Path("we.srv")), ReadText(Fixture("worked_example.srv")));
}

TEST_F(ProjectCliTest, RandomProjectsRoundTripByteForByte) {
  // A fixed seed gives the same projects on each run with the same standard library, so a failing
  // round can be repeated.
  std::mt19937 rng(7311);
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int round = 0; round < 4; ++round) {
    // A new table already has room for kSceneCapacity scenes: the loop below assigns by index and
    // never grows it.
    auto table = std::make_unique<scenes::SceneTable>();
    // The first round fills the table to its capacity; the later ones take short lists of random
    // length.
    const int count = round == 0 ? scenes::kSceneCapacity : pick(1, 150);
    for (int s = 0; s < count; ++s) {
      scenes::Scene& scene = (*table)[s];
      // Every byte value appears, the five undefined ones included.
      const int length = pick(1, 255);
      // The result runs from 1 to 255 and is never zero. Scene 0 starts its name at byte 1, scene
      // 1 at 38, and scene 7 at 5, because 259 % 255 + 1 = 5.
      for (int i = 0; i < length; ++i) scene.Name += static_cast<char>((s * 37 + i) % 255 + 1);
      // Every value a scene may hold, in combinations the window never stores as well.
      scene.Address = static_cast<std::uint8_t>(pick(0, 254));
      // The ranges drawn here for delay, position and speed are the ones build accepts; a value
      // outside them would be refused on the way back.
      scene.Delay = pick(0, 65535);
      for (std::size_t j = 0; j < scene.Position.size(); ++j) {
        scene.Position[j] = pick(0, 999);
        scene.Speed[j] = pick(0, 20);
      }
    }
    channels::ChannelOptions options;
    std::array<bool, channels::kChannelCount> inverted{};
    std::array<bool, channels::kChannelCount> binary{};
    for (std::size_t j = 0; j < inverted.size(); ++j) inverted[j] = binary[j] = pick(0, 1) == 1;
    options.SetFlags(inverted, binary);
    ASSERT_TRUE(scenes::WriteProjectFile(Path("random.srv"), *table, options));
    EXPECT_EQ(RoundTrip(Path("random.srv")), ReadText(Path("random.srv"))) << "round " << round;
  }
}

TEST_F(ProjectCliTest, UndefinedNameBytesTravelAsHexAndWinOverTheName) {
  const std::string json = ReadText(Fixture("worked_example.json"));
  std::string edited = json;
  // The 15 characters replaced are the whole \"name\": \"Start\" pair without the comma after it,
  // which then follows the new field and keeps the JSON valid.
  edited.replace(edited.find("\"name\": \"Start\""), 15,
                 "\"name\": \"ignored\", \"name_bytes\": \"81c59098\"");
  WriteText(Path("edited.json"), edited);
  ASSERT_EQ(RunPelkorctl({"build", Path("edited.json"), "-o", Path("e.srv")}).exit_code, 0);
  // Without --lenient on purpose: undefined bytes in a name do not make a file count as damaged.
  const test::ProcessResult dumped = RunPelkorctl({"dump", Path("e.srv")});
  ASSERT_EQ(dumped.exit_code, 0) << dumped.err;
  // 0x81 and 0x90 0x98 show as U+FFFD; 0xC5 is Ĺ.
  EXPECT_NE(dumped.out.find("\"name\": \"\xEF\xBF\xBD\xC4\xB9\xEF\xBF\xBD\xEF\xBF\xBD\",\n"
                            "      \"name_bytes\": \"81c59098\""),
            std::string::npos)
      << dumped.out;
  // Three different bytes are shown as the same U+FFFD, so the name alone could not restore them;
  // this passes only if build takes name_bytes.
  EXPECT_EQ(RoundTrip(Path("e.srv")), ReadText(Path("e.srv")));
}

TEST_F(ProjectCliTest, PolishNamesAreUtf8InJsonAndWindows1250InTheFile) {
  std::string json = ReadText(Fixture("worked_example.json"));
  json.replace(json.find("\"Start\""), 7, "\"Żółw\"");
  WriteText(Path("p.json"), json);
  ASSERT_EQ(RunPelkorctl({"build", Path("p.json"), "-o", Path("p.srv")}).exit_code, 0);
  const std::string srv = ReadText(Path("p.srv"));
  // Offset 36 holds the length byte of the first name, 4, followed by one byte for each letter,
  // where UTF-8 needs seven bytes for the same word.
  EXPECT_EQ(srv.substr(36, 5), "\x04\xAF\xF3\xB3w");
  // Equality with the whole input also shows that a name with only defined characters gets no
  // name_bytes field.
  EXPECT_EQ(RunPelkorctl({"dump", Path("p.srv")}).out, json);
}

TEST_F(ProjectCliTest, BadInputNamesTheFieldAndTouchesNoFile) {
  const std::string good = ReadText(Fixture("worked_example.json"));
  // Changes only the first match, which decides the index a message must name: the first
  // \"inverted\": true in the fixture belongs to channels[2], the first \"two_state\": true to
  // channels[3].
  auto with = [&good](const std::string& from, const std::string& to) {
    std::string s = good;
    const std::size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return s.replace(at, from.size(), to);
  };
  // The worked example's one scene, repeated past the table's capacity.
  const std::size_t scene_at = good.find("    {\n      \"name\"");
  // The scenes are the last array in the JSON, so the last closing bracket at this indent ends
  // them, and the slice is one scene without a trailing newline.
  const std::string scene = good.substr(scene_at, good.rfind("\n  ]") - scene_at);
  std::string many = good.substr(0, scene_at);
  // The bound is inclusive, which gives 2001 scenes, one more than the table holds. The comma goes
  // before each scene but the first.
  for (int i = 0; i <= scenes::kSceneCapacity; ++i) many += (i ? ",\n" : "") + scene;
  many += "\n  ]\n}\n";

  struct Case {
    std::string json;
    std::string says;
  };
  // Most cases spoil one thing in the good JSON, so the message can only be about that. The
  // literal with the s suffix needs it: its \x00 bytes would otherwise end the string early. The
  // number overflow literal is split after \x91 because the digits that follow would be read as
  // part of the escape.
  const Case cases[] = {
      {"{\"channels\": [", "not valid JSON"},
      {"[]", "the project must be an object"},
      {with("\"address\": 1", "\"address\": 255"), "scenes[0].address is 255, outside 0..254"},
      {with("\"address\": 1,", ""), "scenes[0].address is missing"},
      {with("\"delay\": 10", "\"delay\": 65536"), "scenes[0].delay is 65536, outside 0..65535"},
      {with("\"delay\": 10", "\"delay\": -1"), "scenes[0].delay is -1"},
      {with("\"delay\": 10", "\"delay\": 1.5"), "scenes[0].delay must be an integer"},
      {with("{\"position\": 500", "{\"position\": 1000"),
       "scenes[0].channels[0].position is 1000, outside 0..999"},
      {with("\"speed\": 20}", "\"speed\": 21}"),
       "scenes[0].channels[0].speed is 21, outside 0..20"},
      {with("\"speed\": 20}", "\"speed\": \"20\"}"),
       "scenes[0].channels[0].speed must be an integer"},
      {with("{\"position\": 500, \"speed\": 20},", ""), "scenes[0].channels must hold 18 entries"},
      {with("\"Start\"", "\"\""), "scenes[0].name: a scene name cannot be empty"},
      {with("\"Start\"", "\"" + std::string(256, 'x') + "\""),
       "scenes[0].name: a scene name holds at most 255"},
      {with("\"Start\"", "\"Ruch 中\""),
       "scenes[0].name: Windows-1250 cannot hold the character U+4E2D"},
      {with("\"Start\"", "\"x\", \"name_bytes\": \"0g\""),
       "scenes[0].name_bytes holds a character"},
      {with("\"Start\"", "\"x\", \"name_bytes\": \"\""), "scenes[0].name_bytes is 0 bytes"},
      {with("\"Start\"", "\"x\", \"nmae\": 1"), "scenes[0]: unknown field \"nmae\""},
      {with("\"name\": \"Start\",", ""), "scenes[0].name is missing"},
      {with("\"inverted\": true", "\"inverted\": 1"), "channels[2].inverted must be true or false"},
      {with("\"two_state\": true", "\"two_stat\": true"),
       "channels[3]: unknown field \"two_stat\""},
      {many, "scenes holds 2001 scenes, at most 2000"},
      // Numbers past a double's range are refused, not a crash of the whole tool.
      {with("\"delay\": 10", "\"delay\": 1e999"),
       "not valid JSON: number overflow parsing '1e999'"},
      {"1e2467440{\"\xea\xb5\xff\xdd\x91"
       "7370955162\x9e\x92@55n",
       "stdin is not valid JSON: number overflow parsing '1e2467440'"},
      // Input quoted in a message shows bytes that are not UTF-8 and control characters escaped.
      {"{\"channels\": [{\"invert\xff\xff_\xd0\x00\x00\x05 ed\": false}]}"s,
       "ill-formed UTF-8 byte; last read: '\"invert<0xFF>'; expected string literal"},
      {with("\"name\": \"Start\",", "\"name\": \"Start\", \"a\\nb\\u001b[2J\\u0085\": 1,"),
       "scenes[0]: unknown field \"a<U+000A>b<U+001B>[2J<U+0085>\""},
  };
  // The output starts as a valid project, so a build that opened or truncated it before refusing
  // the input would be noticed.
  const std::string out = Path("out.srv");
  const std::string previous = ReadText(Fixture("worked_example.srv"));
  WriteText(out, previous);
  for (const Case& c : cases) {
    const test::ProcessResult r = RunPelkorctl({"build", "-", "-o", out}, c.json);
    EXPECT_NE(r.exit_code, 0) << c.says;
    EXPECT_EQ(CountLines(r.err), 1u) << r.err;
    EXPECT_TRUE(HasNoControlBytes(r.err)) << r.err;
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // line begins with this prefix.
    EXPECT_EQ(r.err.rfind("pelkorctl: build: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(ReadText(out), previous) << c.says;
  }
  // The input came through standard input, so any other entry would be a file build left behind,
  // such as a half-written one. If the directory cannot be opened the set stays empty and the
  // comparison fails.
  std::set<std::string> entries;
  if (DIR* d = opendir(dir_.Path().c_str())) {
    while (dirent* e = readdir(d)) entries.insert(e->d_name);
    closedir(d);
  }
  EXPECT_EQ(entries, (std::set<std::string>{".", "..", "out.srv"}));
}

TEST_F(ProjectCliTest, DumpOfAnUnreadableFileFailsWithItsPath) {
  const test::ProcessResult r = RunPelkorctl({"dump", Path("missing.srv")});
  EXPECT_NE(r.exit_code, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find(Path("missing.srv")), std::string::npos) << r.err;
}

TEST_F(ProjectCliTest, DumpOfADamagedFileNeedsLenientAndWarnsOnStderr) {
  const std::string worked = ReadText(Fixture("worked_example.srv"));
  const std::string damaged = Path("damaged.srv");
  // The first added zero stands where scene 2's name length belongs. It reads as an empty name,
  // which ends the list, so all 3 bytes are reported as unread.
  WriteText(damaged, worked + std::string(3, '\0'));
  const std::string warning =
      "scene 2 has an empty name, which ends the list: the 3 bytes from it on were not read";

  const test::ProcessResult refused = RunPelkorctl({"dump", damaged});
  EXPECT_NE(refused.exit_code, 0);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err, "pelkorctl: dump: '" + damaged + "' is damaged: " + warning +
                             " (--lenient reads it anyway)\n");

  // The scenes before the damage come out just as from the intact file. The warning goes to
  // stderr, so stdout remains valid JSON for a pipe.
  const test::ProcessResult lenient = RunPelkorctl({"dump", "--lenient", damaged});
  EXPECT_EQ(lenient.exit_code, 0);
  EXPECT_EQ(lenient.out, ReadText(Fixture("worked_example.json")));
  EXPECT_EQ(lenient.err, "pelkorctl: dump: warning: '" + damaged + "': " + warning + "\n");
}

}  // namespace
}  // namespace pelkor
