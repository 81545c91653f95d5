// pelkorctl: the controller link, projects and programs from the command line, on the same core
// as the window.

#include <iostream>
#include <string>
#include <vector>

#include "cli_common.h"
#include "pelkor/version.h"
#include "text/tool_text.h"
#include "text/tool_help.h"
#include "text/translate.h"

namespace {

using pelkor::text::En;
using pelkor::text::Fill;

// The deepest command the user named: pelkorctl itself, one of its commands, or a frame command.
const CLI::App& Chosen(const CLI::App& app) {
  const CLI::App* at = &app;
  while (!at->get_subcommands().empty()) at = at->get_subcommands().front();
  return *at;
}

// CLI11's own sentence, unless a clearer one names what was wrong: a command that does not exist
// (with the ones that do), or an argument a command does not take.
std::string Explain(const CLI::App& app, const CLI::ParseError& e) {
  const std::vector<std::string> extra = app.remaining(true);
  const CLI::App& chosen = Chosen(app);
  const bool needs_command = chosen.get_subcommands([](const CLI::App*) { return true; }).size() > 0;
  const std::string prefix = &chosen == &app ? "" : chosen.get_name() + ": ";
  if (needs_command && (extra.size() > 0 || dynamic_cast<const CLI::RequiredError*>(&e))) {
    const std::string names = pelkor::cli::CommandNames(chosen);
    if (extra.empty()) {
      return prefix + Fill(En("a command is required; the commands are: {0}"), {names});
    }
    return prefix + Fill(extra.front().rfind('-', 0) == 0
                             ? En("unknown option '{0}'; the commands are: {1}")
                             : En("unknown command '{0}'; the commands are: {1}"),
                         {extra.front(), names});
  }
  if (dynamic_cast<const CLI::ExtrasError*>(&e) && !extra.empty()) {
    return prefix + Fill(En("unexpected argument '{0}'"), {extra.front()});
  }
  // CLI11's commonest sentences in the chosen language; its rarer ones stay its own.
  const std::string what = e.what();
  const std::string required = " is required";
  if (dynamic_cast<const CLI::RequiredError*>(&e) && what.size() > required.size() &&
      what.compare(what.size() - required.size(), required.size(), required) == 0) {
    return Fill(En("{0} is required"), {what.substr(0, what.size() - required.size())});
  }
  if (const std::size_t at = what.find(" excludes ");
      dynamic_cast<const CLI::ExcludesError*>(&e) && at != std::string::npos) {
    return Fill(En("{0} excludes {1}"), {what.substr(0, at), what.substr(at + 10)});
  }
  return e.what();
}

}  // namespace

int main(int argc, char** argv) {
  // Texts for people follow the desktop's language as the window's do; JSON and hex never change.
  pelkor::text::UseToolLanguage();
  CLI::App app{En("pelkorctl: drive 18-channel servo controllers from scripts")};
  app.name("pelkorctl");  // the usage line names the program, not the path it was started by
  pelkor::text::SpeakInHelp(app);
  app.set_version_flag("--version", std::string("pelkorctl ") + pelkor::kVersion,
                       En("Display program version information and exit"));
  app.require_subcommand(1);
  pelkor::cli::AddPortsCommand(app);
  pelkor::cli::AddFrameCommand(app);
  pelkor::cli::AddProjectCommands(app);
  pelkor::cli::AddProgramCommands(app);
  pelkor::cli::AddPlayCommand(app);
  pelkor::cli::AddCheckCommand(app);
  pelkor::cli::AddPlotCommand(app);
  pelkor::cli::AddRestCommand(app);
  pelkor::text::SpeakInSubcommandHelp(app);

  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {
    // --help and --version: printed on stdout, exit code 0.
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    // Usage errors and failures alike: one line naming the problem.
    std::cerr << "pelkorctl: " << Explain(app, e) << "\n";
    return e.get_exit_code() != 0 ? e.get_exit_code() : 1;
  }
  return 0;
}
