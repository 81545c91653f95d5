#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include "pelkor/version.h"
#include "text/translate.h"

namespace pelkor::app {

CommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                             std::ostream& err) {
  using text::Tr;
  CLI::App cli{Tr("pelkor: porusza na żywo serwami sterowników 18-kanałowych, układa sekwencje "
                  "scen, odtwarza je albo wysyła do sterownika")};
  cli.name("pelkor");
  // The help speaks the language the window would; its layout words are CLI11's, named here.
  auto formatter = cli.get_formatter();
  formatter->label("Usage", Tr("Użycie"));
  formatter->label("Positionals", Tr("Argumenty"));
  formatter->label("OPTIONS", Tr("OPCJE"));
  formatter->label("TEXT", Tr("TEKST"));
  cli.option_defaults()->group(Tr("Opcje"));
  cli.set_help_flag("-h,--help", Tr("Wypisuje tę pomoc i kończy działanie"));
  cli.set_version_flag("--version", std::string("pelkor ") + kVersion,
                       Tr("Wypisuje wersję programu i kończy działanie"));
  CommandLine line;
  cli.add_option("FILE", line.project_file, Tr("Projekt (.srv) do otwarcia przy starcie"));

  try {
    cli.parse(argc, argv);
  } catch (const CLI::Success& e) {
    line.exit_code = cli.exit(e, out, err);
    return line;
  } catch (const CLI::ParseError& e) {
    // One line naming the problem, as pelkorctl does; no usage text after it. An argument too
    // many is said in the program's words; CLI11's rarer sentences stay its own.
    std::string problem = e.what();
    if (dynamic_cast<const CLI::ExtrasError*>(&e) != nullptr && !cli.remaining().empty()) {
      std::string extras;
      for (const std::string& extra : cli.remaining()) extras += (extras.empty() ? "" : " ") + extra;
      problem = text::Fill(Tr("nieoczekiwany argument: {0}"), {extras});
    }
    err << "pelkor: " << problem << "\n";
    line.exit_code = e.get_exit_code() != 0 ? e.get_exit_code() : 1;
    return line;
  }
  line.start_window = true;
  return line;
}

}  // namespace pelkor::app
