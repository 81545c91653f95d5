// pelkorctl and pelkor-sim speak the window's language to people: Polish under a Polish, C or
// POSIX desktop (or none set), English where English is asked for and where the desktop's
// language has no catalogue (German, French). What they write for programs (JSON, hex, the bytes)
// is the same in every language.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "program_examples.h"
#include "run_process.h"
#include "scene_builder.h"
#include "scenes/project_file.h"
#include "sim_process.h"
#include "temp_dir.h"

namespace pelkor {
namespace {

// The desktops: every language variable removed, then the named ones set.
const std::vector<std::string> kUnset = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

// Puts the bare variable names ahead of the NAME=value entries, so a removal can't undo a setting.
// Desktop({"LANG=C"}) has five entries and ends in "LANG=C"; Desktop({}) has just the four names
// and ends in "LANG". The tests print that last entry to tell which desktop failed.
std::vector<std::string> Desktop(const std::vector<std::string>& set) {
  std::vector<std::string> environment = kUnset;
  environment.insert(environment.end(), set.begin(), set.end());
  return environment;
}

// Built at start-up by calling Desktop(), which reads kUnset, so these lists must stay below
// kUnset in the file: globals are initialized in the order they are defined.
const std::vector<std::vector<std::string>> kPolishDesktops = {
    Desktop({"LANG=C"}), Desktop({"LANGUAGE=pl"}), Desktop({"LC_ALL=POSIX"}), Desktop({})};
const std::vector<std::string> kEnglishDesktop = Desktop({"LANGUAGE=en"});
// The last entry pairs a LANGUAGE that names German with LANG=C. LANG=C by itself gives Polish,
// but here a language was asked for, so English is expected.
const std::vector<std::vector<std::string>> kEnglishDesktops = {
    kEnglishDesktop, Desktop({"LANGUAGE=de", "LANG=de_DE.UTF-8"}), Desktop({"LANG=fr_FR.UTF-8"}),
    Desktop({"LANGUAGE=de", "LANG=C"})};

class ToolsLanguage : public ::testing::Test {
 protected:
  // A failed ASSERT here skips the test body, so no tool is run on a project that was never
  // written.
  void SetUp() override {
    ASSERT_TRUE(scenes::WriteProjectFile(project_, test::MakeTable(test::kRamExample), {}));
  }
  // Declared before project_, whose initializer calls dir_.File(): members are initialized in
  // declaration order.
  test::TempDir dir_;
  const std::string project_ = dir_.File("show.srv");
};

// Runs each of the 12 cases under four Polish and four English desktops, 96 processes in all, and
// looks for a fragment of the output. Exit codes are not compared here.
TEST_F(ToolsLanguage, MessagesToPeopleArePolishOrEnglishAsTheDesktopAsks) {
  const std::string pipe = dir_.File("pipe.srv");
  // Opening a pipe that has no writer normally blocks the reader, so the check case below also
  // needs the tool to answer without waiting for data.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const struct {
    std::string program;
    std::vector<std::string> args;
    // Selects the one stream that is searched: stderr for the refusals, stdout for help and
    // results. A message sent to the other stream fails the case.
    bool on_stderr;
    // Both texts are std::string because some are joined with the pipe's path at run time.
    std::string polish;
    std::string english;
  } cases[] = {
      {PELKORCTL_PATH,
       {"--help"},
       false,
       "Użycie: pelkorctl [OPCJE] POLECENIE",
       "Usage: pelkorctl [OPTIONS] SUBCOMMAND"},
      {PELKORCTL_PATH,
       {"upload", "--help"},
       false,
       "pamięć EEPROM sterownika",
       "the controller's EEPROM"},
      {PELKORCTL_PATH,
       {"frame"},
       true,
       "pelkorctl: frame: brak polecenia; polecenia to: move",
       "pelkorctl: frame: a command is required; the commands are: move"},
      {PELKORCTL_PATH,
       {"frame", "move", "1", "2", "3"},
       true,
       "pelkorctl: SPEED jest wymagane",
       "pelkorctl: SPEED is required"},
      {PELKORCTL_PATH,
       {"compile", project_},
       true,
       "compile: wymagane jest --ram albo --rom",
       "compile: --ram or --rom is required"},
      {PELKORCTL_PATH,
       {"compile", project_, "--ram"},
       false,
       "kanał 1: pozycja 500, prędkość 20",
       "channel 1: position 500, speed 20"},
      {PELKORCTL_PATH, {"compile", project_, "--ram"}, false, "7 rekordów", "7 records"},
      {PELKORCTL_PATH, {"check", project_}, false, ": 2 sceny, 1,000 s", ": 2 scenes, 1.000 s"},
      {PELKORCTL_PATH,
       {"check", pipe},
       true,
       "„" + pipe + "” nie jest plikiem projektu: to potok nazwany, a nie zwykły plik",
       "'" + pipe + "' is not a project file: it is a named pipe, not a regular file"},
      {PELKORCTL_PATH,
       {"check", dir_.File("none.srv")},
       true,
       "pelkorctl: check: nie można otworzyć pliku projektu",
       "pelkorctl: check: cannot open the project file"},
      {PELKOR_SIM_PATH,
       {"--help"},
       false,
       "Użycie: pelkor-sim [OPCJE]",
       "Usage: pelkor-sim [OPTIONS]"},
      {PELKOR_SIM_PATH,
       {"--address", "300"},
       true,
       "pelkor-sim: --address: „300” nie jest adresem 0-254",
       "pelkor-sim: --address: \"300\" is not an address 0-254"},
  };
  for (const auto& c : cases) {
    // Reads args.front() unconditionally, so every case needs at least one argument. The label
    // becomes "upload --help" or, with a single argument, "frame".
    SCOPED_TRACE(c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : ""));
    for (const auto& desktop : kPolishDesktops) {
      const test::ProcessResult r = test::RunProcess(c.program, c.args, "", desktop);
      const std::string& said = c.on_stderr ? r.err : r.out;
      EXPECT_NE(said.find(c.polish), std::string::npos) << desktop.back() << "\n" << said;
    }
    for (const auto& desktop : kEnglishDesktops) {
      const test::ProcessResult r = test::RunProcess(c.program, c.args, "", desktop);
      const std::string& said = c.on_stderr ? r.err : r.out;
      EXPECT_NE(said.find(c.english), std::string::npos) << desktop.back() << "\n" << said;
    }
  }
}

// Takes the English run as the reference and requires identical stdout and exit code from each
// Polish desktop. Stderr may differ, as it is meant for people.
TEST_F(ToolsLanguage, WhatProgramsReadIsTheSameInEveryLanguage) {
  const std::vector<std::string> machine[] = {
      {"dump", project_},
      {"compile", project_, "--ram", "--raw"},
      {"check", project_, "--json"},
      {"frame", "move", "1", "2", "500", "20"},
  };
  for (const auto& args : machine) {
    SCOPED_TRACE(args.front());
    const test::ProcessResult english = test::RunProcess(PELKORCTL_PATH, args, "", kEnglishDesktop);
    // Without this, a command that wrote nothing under either language would pass as equal.
    EXPECT_FALSE(english.out.empty()) << english.err;
    for (const auto& desktop : kPolishDesktops) {
      const test::ProcessResult polish = test::RunProcess(PELKORCTL_PATH, args, "", desktop);
      EXPECT_EQ(polish.out, english.out);
      EXPECT_EQ(polish.exit_code, english.exit_code);
    }
  }
}

TEST_F(ToolsLanguage, TheSimsJsonEventsAreTheSameInEveryLanguage) {
  // One frame through a Polish sim and an English one: the same events, their times aside.
  const auto events = [](const std::vector<std::string>& desktop) {
    // Each call starts a sim of its own, so the second run begins with no events left from the
    // first.
    test::SimProcess sim({}, "", desktop);
    // EXPECT rather than ASSERT: a failing ASSERT returns without a value, which does not compile
    // in a lambda that returns the events.
    EXPECT_FALSE(sim.Port().empty());
    // The sender stays English in both runs, leaving the sim's language as the only difference.
    const test::ProcessResult sent = test::RunProcess(
        PELKORCTL_PATH, {"frame", "--port", sim.Port(), "move", "0", "2", "500", "20"}, "",
        kEnglishDesktop);
    EXPECT_EQ(sent.exit_code, 0) << sent.err;
    auto got = sim.WaitFor([](const test::SimProcess::Events& e) { return !e.empty(); });
    // The time differs from run to run and would make equal events compare unequal.
    for (auto& e : got) e.erase("t");
    return got;
  };
  const test::SimProcess::Events english = events(kEnglishDesktop);
  // Two empty lists would compare equal below, so the reference must hold an event first.
  ASSERT_FALSE(english.empty());
  EXPECT_EQ(events(Desktop({"LANG=C"})), english);
}

}  // namespace
}  // namespace pelkor
