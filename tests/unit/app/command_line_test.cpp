// The programs' command lines, run as processes with no display: help, version, and the one-line
// refusal of anything else. The window itself is not started by any of these.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pelkor/version.h"
#include "run_process.h"

namespace pelkor {
namespace {

// Runs `program` with DISPLAY and WAYLAND_DISPLAY removed, so any attempt to reach a display
// would fail the run.
test::ProcessResult RunWithoutDisplay(const std::string& program,
                                      const std::vector<std::string>& args) {
  std::vector<std::string> env_args = {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", program};
  env_args.insert(env_args.end(), args.begin(), args.end());
  return test::RunProcess("/usr/bin/env", env_args);
}

TEST(CommandLine, VersionIsTheProjects) {
  for (const std::string program : {PELKOR_PATH, PELKORCTL_PATH}) {
    const auto run = RunWithoutDisplay(program, {"--version"});
    const std::string name = program.substr(program.rfind('/') + 1);
    EXPECT_EQ(run.exit_code, 0) << name;
    EXPECT_EQ(run.out, name + " " + kVersion + "\n");
    EXPECT_EQ(run.err, "") << name;
  }
}

TEST(CommandLine, HelpNamesTheFileArgumentInTheDesktopsLanguage) {
  const struct {
    std::vector<std::string> desktop;  // the variables set; the others are removed
    const char* usage;
    const char* refusal;
  } cases[] = {
      {{"LANG=C"}, "Użycie: pelkor [OPCJE] [FILE]\n", "pelkor: nieoczekiwany argument: --bogus\n"},
      {{"LANGUAGE=pl"}, "Użycie: pelkor [OPCJE] [FILE]\n",
       "pelkor: nieoczekiwany argument: --bogus\n"},
      {{"LANGUAGE=en"}, "Usage: pelkor [OPTIONS] [FILE]\n", "pelkor: unexpected argument: --bogus\n"},
      {{"LANG=en_US.UTF-8"}, "Usage: pelkor [OPTIONS] [FILE]\n",
       "pelkor: unexpected argument: --bogus\n"},
  };
  for (const auto& c : cases) {
    const auto run_with = [&c](const std::string& argument) {
      std::vector<std::string> args = {"-u", "LANGUAGE", "-u", "LC_ALL", "-u", "LC_MESSAGES",
                                       "-u", "LANG"};
      args.insert(args.end(), c.desktop.begin(), c.desktop.end());
      args.push_back(PELKOR_PATH);
      args.push_back(argument);
      return RunWithoutDisplay("/usr/bin/env", args);
    };
    const auto help = run_with("--help");
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_NE(help.out.find(c.usage), std::string::npos) << c.desktop.front() << "\n" << help.out;
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(run_with("--bogus").err, c.refusal) << c.desktop.front();
  }
}

TEST(CommandLine, AnythingElseIsRefusedInOneLine) {
  const std::vector<std::string> refused[] = {
      {"--bogus"}, {"-x"}, {"--display=:0"}, {"one.srv", "two.srv"}, {"one.srv", "--sync"}};
  for (const auto& args : refused) {
    const auto run = RunWithoutDisplay(PELKOR_PATH, args);
    EXPECT_NE(run.exit_code, 0) << args.front();
    EXPECT_EQ(run.out, "") << args.front();
    EXPECT_EQ(run.err.rfind("pelkor: ", 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
}

}  // namespace
}  // namespace pelkor
