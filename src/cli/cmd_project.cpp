// pelkorctl dump FILE and pelkorctl build JSON -o FILE: project files as JSON and back, through
// the same reader and writer as the window.

#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>

#include "cli_common.h"
#include "project_json.h"
#include "scenes/project_file.h"
#include "scenes/project_store.h"
#include "text/tool_text.h"
#include "text/translate.h"

namespace pelkor::cli {

using text::En;
using text::EnCount;
using text::Fill;

namespace {

struct BuildOptions {
  // A path, or "-" for standard input; ReadText and the source name in Build both test for it.
  std::string input;
  std::string output;
};

struct DumpOptions {
  std::string path;
  bool lenient = false;
};

void Dump(const DumpOptions& o) {
  auto table = std::make_unique<scenes::SceneTable>();
  channels::ChannelOptions options;
  ReadProject("dump", o.path, o.lenient, *table, options);
  // Both reads come before the first write to standard output, so a read that ends the command
  // leaves no partial JSON there.
  const scenes::ProjectSettings settings = ReadSettingsBeside("dump", o.path);
  std::cout << FormatProjectJson(ProjectToJson(*table, options, &settings)) << std::flush;
}

// Returns the whole input as one string, unparsed; an empty input comes back as an empty string
// and is left for the JSON parser to judge.
std::string ReadText(const std::string& path) {
  if (path == "-") {
    // Stream buffer iterators keep whitespace and newlines, which formatted reads with >> would
    // skip.
    return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  }
  // Binary mode hands the parser the file's bytes with no line-end translation.
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail("build: " + Fill(En("cannot read '{0}'"), {path}));
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) Fail("build: " + Fill(En("cannot read '{0}'"), {path}));
  return text.str();
}

void Build(const BuildOptions& o) {
  const std::string text = ReadText(o.input);
  auto table = std::make_unique<scenes::SceneTable>();
  channels::ChannelOptions options;
  scenes::ProjectSettings settings;
  const std::string source = o.input == "-" ? std::string("stdin") : o.input;
  // An empty string means success. The parse fills table, options and settings, and must come
  // before SaveProject so that bad JSON ends the command with the output file untouched.
  if (const std::string error = ProjectFromJsonText(text, source, *table, options, &settings);
      !error.empty()) {
    Fail("build: " + error);
  }
  const scenes::SaveResult saved = scenes::SaveProject(o.output, *table, options, settings);
  if (!saved) Fail("build: " + saved.error);
  // Only a warning: the save itself succeeded, so the command still ends normally.
  if (saved.settings_left_newer) {
    std::cerr << "pelkorctl: build: "
              << Fill(En("warning: '{0}' is of a newer version and was left as it is; the "
                         "settings were not written"),
                      {saved.settings_file})
              << "\n";
  }
}

}  // namespace

void AddProjectCommands(CLI::App& app) {
  // The parser writes into these fields and runs the callback after this function has returned;
  // the callback's copy of the shared pointer keeps them alive until then.
  auto dump_options = std::make_shared<DumpOptions>();
  auto* dump = app.add_subcommand("dump", En("Print a project file as JSON"));
  dump->add_option("FILE", dump_options->path, En("project file (.srv)"))->required();
  AddLenientFlag(dump, dump_options->lenient);
  dump->callback([dump_options] { Dump(*dump_options); });

  auto build_options = std::make_shared<BuildOptions>();
  auto* build = app.add_subcommand(
      "build",
      En("Write a project file, and its settings file when it has settings, from JSON (the form "
         "dump prints); nothing is written on error"));
  build->add_option("JSON", build_options->input, En("JSON file, or - for standard input"))
      ->required();
  build->add_option("-o,--output", build_options->output, En("project file to write"))->required();
  build->callback([build_options] { Build(*build_options); });
}

}  // namespace pelkor::cli
