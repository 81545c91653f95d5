#pragma once
// The help of the command-line tools (CLI11) in the chosen language: its headings and the help
// flag's line, which CLI11 writes in English of its own. Header-only, for the programs that
// link CLI11.

#include <CLI/CLI.hpp>

#include "text/tool_text.h"

namespace pelkor::text {

// Call before adding subcommands: they take the words over from `app`.
inline void SpeakInHelp(CLI::App& app) {
  auto formatter = app.get_formatter();
  formatter->label("Usage", En("Usage"));
  formatter->label("Positionals", En("Positionals"));
  formatter->label("OPTIONS", En("OPTIONS"));
  formatter->label("SUBCOMMAND", En("SUBCOMMAND"));
  formatter->label("SUBCOMMANDS", En("SUBCOMMANDS"));
  formatter->label("REQUIRED", En("REQUIRED"));
  formatter->label("TEXT", En("TEXT"));
  formatter->label("Excludes", En("Excludes"));
  formatter->label("Needs", En("Needs"));
  formatter->label("Subcommands", En("Subcommands"));
  app.option_defaults()->group(En("Options"));
  app.set_help_flag("-h,--help", En("Print this help message and exit"));
}

// The headings CLI11 gives each subcommand of its own ("Subcommands", the help flag's
// "Options"), through the whole tree: call once all are added.
inline void SpeakInSubcommandHelp(CLI::App& app) {
  for (CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; })) {
    sub->group(En("Subcommands"));
    if (CLI::Option* help = sub->get_help_ptr(); help != nullptr) help->group(En("Options"));
    SpeakInSubcommandHelp(*sub);
  }
}

}  // namespace pelkor::text
