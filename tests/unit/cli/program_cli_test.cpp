// pelkorctl compile, upload and erase, run as processes against project files on disk and a
// pseudo-terminal as the serial port.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "line_tail.h"
#include "pty_pair.h"
#include "program_examples.h"
#include "run_process.h"
#include "scene_builder.h"
#include "scenes/project_file.h"
#include "temp_dir.h"

namespace pelkor {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::FromHex;
using test::RunPelkorctl;
using test::SceneRow;

// A final line break adds no empty entry, so a message gives one line whether or not it ends with
// '\n'.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A file that cannot be opened reads as an empty string.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Gives each test its own temporary directory and builds the projects in it directly with
// WriteProjectFile, so that only the command under test runs as a process.
class ProgramCli : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running without a directory.
  void SetUp() override { ASSERT_FALSE(dir_.Path().empty()); }

  // Writes the rows to a file of that name and returns its path. Calls with different names can
  // live side by side in one test, as the RAM and ROM examples do.
  std::string Project(const std::string& name, const std::vector<SceneRow>& rows,
                      const std::vector<int>& two_state = {}) {
    const std::string path = dir_.File(name);
    EXPECT_TRUE(
        scenes::WriteProjectFile(path, test::MakeTable(rows), test::MakeOptions({}, two_state)));
    return path;
  }

  // The first example: one controller in RAM, channel 2 two-state.
  std::string RamExample() {
    return Project("ram.srv", test::kRamExample, test::kRamExampleTwoState);
  }
  // The second: two controllers in EEPROM.
  std::string RomExample() {
    return Project("rom.srv", test::kTwoControllers);
  }
  // Ten scenes at address 0 moving all 18 channels: some 6 s of paced EEPROM records, long enough
  // to be interrupted early.
  std::string LongProject() {
    std::vector<SceneRow> rows;
    for (int k = 0; k < 10; ++k) {
      SceneRow s{0, 1, {}};
      // Each position differs from the previous scene's by 50, so no channel stands still between
      // scenes: channel 1 goes 101, 151 and so on up to 551.
      for (int c = 1; c <= 18; ++c) s.channels.push_back({c, 100 + 50 * k + c, 10});
      rows.push_back(s);
    }
    return Project("long.srv", rows);
  }
  // The erase frame, the begin frame and three records: the controller is then recording.
  static constexpr std::size_t kRecordingBytes = 4 + 3 + 9;

  test::TempDir dir_{"pelkor-program"};
};

// What uploading them sends: the erase, then the program.
const std::string kRamBytes = std::string("fffa0001 ") + test::kRamExampleBytes;
const std::string kRomBytes = std::string("fffb0001 ") + test::kTwoControllersRom;

// With --raw, standard output carries the bytes themselves, erase frame included, so it is
// compared as bytes and not as text.
TEST_F(ProgramCli, CompileRawWritesTheBytesOfBothExamples) {
  const struct {
    std::string file;
    const char* memory;
    std::string bytes;
  } cases[] = {{RamExample(), "--ram", kRamBytes}, {RomExample(), "--rom", kRomBytes}};
  for (const auto& c : cases) {
    const auto r = RunPelkorctl({"compile", c.file, c.memory, "--raw"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(Bytes(r.out.begin(), r.out.end()), FromHex(c.bytes)) << c.memory;
  }
}

// The listing is reduced to the first word of each line, with " P" added where a 30 ms pause is
// noted, so the wording of the remaining columns is free to change.
TEST_F(ProgramCli, CompileListsOneRecordALineWithThePausePointsAndTheTotals) {
  const auto r = RunPelkorctl({"compile", RomExample(), "--rom", "--baud", "19200"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  std::vector<std::string> hex_and_pause;
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_FALSE(lines.empty());
  // The last line holds the totals and is checked separately; the bound is written as i + 1 so
  // that it stops one short.
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const bool paused = lines[i].find("; pause 30 ms") != std::string::npos;
    hex_and_pause.push_back(lines[i].substr(0, lines[i].find(' ')) + (paused ? " P" : ""));
  }
  EXPECT_EQ(hex_and_pause, (std::vector<std::string>{"fffb0001", "ff6500", "017d14 P", "ff000a P",
                                                     "ff0014 P", "ff0000", "ff6501", "ff000a P",
                                                     "013e8a P", "ff0014 P", "ff0000"}));
  // 34 bytes at 19200 bit/s, six 30 ms pauses and the 5.05 s erase wait.
  EXPECT_EQ(lines.back(), "total: 34 bytes, 10 records (6 paused), about 5.2 s at 19200 bit/s");
}

// Both commands run in turn on the same line. The expected bytes are the ones the raw compile test
// uses, so compile and upload are held to the same stream.
TEST_F(ProgramCli, UploadAndEraseSendWhatTheMenuSends) {
  test::PtyPair pty;
  const std::string ram = RamExample();
  const struct {
    std::vector<std::string> args;
    std::string bytes;
    const char* last_line;
  } cases[] = {
      {{"upload", ram, "--ram", "--port", pty.SlaveName()}, kRamBytes, "uploaded 7 records to RAM"},
      {{"erase", "--ram", "--port", pty.SlaveName()}, "fffa0001", "erased RAM"},
  };
  for (const auto& c : cases) {
    // Drops what the previous command sent; otherwise the erase case would be compared with the
    // upload's bytes.
    pty.Clear();
    const auto r = RunPelkorctl(c.args);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const Bytes expected = FromHex(c.bytes);
    EXPECT_EQ(pty.WaitForBytes(expected.size()), expected);
    // Standard error is no terminal: no progress, and the outcome alone on standard output.
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 1u) << r.out;
    // Only the start is compared, because more text, such as the time taken, may follow.
    EXPECT_EQ(lines[0].rfind(c.last_line, 0), 0u) << r.out;
    EXPECT_EQ(r.err, "");
  }
}

// The cases cover a file that is not there, a port that is not there, and a memory choice that is
// absent or given twice. Those that name the working pseudo-terminal must fail before they write
// to it, which the last check of the test confirms.
TEST_F(ProgramCli, FailuresAreOneLineAndANonZeroExit) {
  test::PtyPair pty;
  const std::string ram = RamExample();
  const std::string missing = dir_.File("missing.srv");
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"compile", missing, "--ram"}, "missing.srv"},
      {{"upload", missing, "--rom", "--port", pty.SlaveName()}, "missing.srv"},
      {{"upload", ram, "--rom", "--port", "/dev/pelkor-no-such-port"}, "pelkor-no-such-port"},
      {{"erase", "--rom", "--port", "/dev/pelkor-no-such-port"}, "pelkor-no-such-port"},
      {{"compile", ram}, "--ram or --rom"},
      {{"erase", "--ram", "--rom", "--port", pty.SlaveName()}, "--rom"},
  };
  for (const auto& c : cases) {
    const auto r = RunPelkorctl(c.args);
    EXPECT_NE(r.exit_code, 0) << c.args[0];
    // Fatal, because the checks after it take the message to be a single line.
    ASSERT_EQ(Lines(r.err).size(), 1u) << r.err;
    EXPECT_EQ(r.err.rfind("pelkorctl: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
  EXPECT_TRUE(pty.Bytes().empty());
}

// Breaks the line in the middle of the recording. The long project makes sure that records are
// still left to send at that moment.
TEST_F(ProgramCli, AnUploadThatFailsPartwayLeavesOneLineOnStderrAndNothingOnStdout) {
  const std::string project = LongProject();
  test::PtyPair pty;
  test::BackgroundPelkorctl upload({"upload", project, "--rom", "--port", pty.SlaveName()},
                                   dir_.File("out.txt"), dir_.File("err.txt"));
  ASSERT_TRUE(upload.Started());
  // The erase frame comes at once, but the begin frame waits for the erase of about 5 s, so 16
  // bytes need far more time than their length suggests.
  ASSERT_GE(pty.WaitForBytes(kRecordingBytes, std::chrono::seconds(15)).size(), kRecordingBytes);
  // With the master side closed, the upload's next write to its port fails.
  pty.CloseMaster();
  // A failure exits with 1, unlike an interrupt, which exits with 130.
  EXPECT_EQ(upload.Wait(std::chrono::seconds(20)), 1);

  EXPECT_EQ(ReadText(dir_.File("out.txt")), "");
  const std::vector<std::string> err = Lines(ReadText(dir_.File("err.txt")));
  ASSERT_EQ(err.size(), 1u);
  EXPECT_EQ(err[0].rfind("pelkorctl: upload failed after ", 0), 0u) << err[0];
}

// Here standard error is a second pseudo-terminal, which is what turns the progress bar on;
// standard output goes to a file and still holds the outcome alone.
TEST_F(ProgramCli, OnATerminalTheProgressBarIsDrawnOnStderr) {
  test::PtyPair pty;
  test::PtyPair terminal;
  test::BackgroundPelkorctl upload({"upload", RamExample(), "--ram", "--port", pty.SlaveName()},
                                   dir_.File("out.txt"), terminal.SlaveName());
  ASSERT_TRUE(upload.Started());
  EXPECT_EQ(upload.Wait(std::chrono::seconds(20)), 0);
  EXPECT_EQ(ReadText(dir_.File("out.txt")).rfind("uploaded 7 records to RAM in ", 0), 0u);
  // The carriage return draws the bar over the one before it. At 7 of 7 records all 30 cells are
  // filled.
  const std::string bar = "\rprogramming RAM [" + std::string(30, '#') + "] 7/7 records 100%";
  // The bar's line is ended once the upload is done.
  const std::string end = "left   \n";
  const Bytes screen =
      test::WaitForEnding(terminal, Bytes(end.begin(), end.end()), std::chrono::seconds(10));
  const std::string text(screen.begin(), screen.end());
  EXPECT_NE(text.find(bar), std::string::npos) << text;
}

// The interrupted upload is checked against a full compile of the same project: it must be a true
// beginning of that stream, cut at a record boundary, followed by the cleanup bytes.
TEST_F(ProgramCli, CtrlCEndsARomUploadWithTheEndMarkerThenAnErase) {
  const std::string project = LongProject();
  const auto compiled = RunPelkorctl({"compile", project, "--rom", "--raw"});
  ASSERT_EQ(compiled.exit_code, 0);
  // The whole stream of an undisturbed upload, erase frame first, as the reference for the part
  // that was sent.
  const Bytes full(compiled.out.begin(), compiled.out.end());

  test::PtyPair pty;
  test::BackgroundPelkorctl upload({"upload", project, "--rom", "--port", pty.SlaveName()},
                                   dir_.File("out.txt"), dir_.File("err.txt"));
  ASSERT_TRUE(upload.Started());
  // Waits until the controller is recording, because an interrupt before the begin frame would
  // find no program to end.
  ASSERT_GE(pty.WaitForBytes(kRecordingBytes, std::chrono::seconds(15)).size(), kRecordingBytes);
  upload.Signal(SIGINT);
  // 130 is the shell's convention for a process ended by SIGINT: 128 plus signal number 2.
  EXPECT_EQ(upload.Wait(std::chrono::seconds(20)), 130);

  // What was sent is the start of the program, then the end marker, then the EEPROM erase.
  const Bytes tail = FromHex("ff0000 fffb0001");
  const Bytes got = test::WaitForEnding(pty, tail, std::chrono::seconds(10));
  ASSERT_GE(got.size(), kRecordingBytes + tail.size());  // a cancel may come right after them
  // The size check above keeps this subtraction from wrapping below zero.
  const std::size_t prefix = got.size() - tail.size();
  // The erase frame has 4 bytes and a record has 3, so whole records give 4 + 3n, which leaves 1.
  // The 16 bytes waited for above fit: 16 = 3 * 5 + 1.
  EXPECT_EQ(prefix % 3, 1u);  // the erase frame and whole records
  EXPECT_TRUE(std::equal(got.begin(), got.begin() + static_cast<long>(prefix), full.begin()));
  // The full stream closes with its own 3-byte end marker. Staying below that point shows that the
  // marker in the tail came from the cancel and not from a finished upload.
  EXPECT_LT(prefix, full.size() - 3);  // stopped before the program's own end
  EXPECT_EQ(Bytes(got.begin() + static_cast<long>(prefix), got.end()), tail);

  EXPECT_EQ(ReadText(dir_.File("out.txt")), "");
  const std::vector<std::string> err = Lines(ReadText(dir_.File("err.txt")));
  ASSERT_EQ(err.size(), 1u);
  EXPECT_EQ(err[0].rfind("pelkorctl: upload cancelled after ", 0), 0u) << err[0];
  // The memory and the controllers the cancel emptied, as the window says them.
  EXPECT_NE(err[0].find(": the program was ended and the EEPROM of the controller at address 0 is "
                        "now empty, no partial program is left"),
            std::string::npos)
      << err[0];
}

}  // namespace
}  // namespace pelkor
