// pelkorctl check FILE [--json] [--baud B]: the show in time, as the window's timeline warns about
// it: channels that cannot reach their targets within their scene, scenes that change nothing,
// and what each address's program costs. Exits 1 when it finds a late channel or an unchanged
// scene, so a script can check a show file.

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "cli_common.h"
#include "exec/show_time.h"
#include "scenes/cp1250.h"
#include "text/numbers.h"
#include "text/tool_text.h"
#include "text/translate.h"

namespace pelkor::cli {

using text::En;
using text::EnCount;
using text::Fill;

namespace {

// Filled in by CLI11 while it parses, then read by RunCheck. The values set here are what an
// omitted option leaves.
struct CheckOptions {
  std::string path;
  bool json = false;
  int baud = 9600;
  bool lenient = false;
};

// Seconds to the millisecond, so the figures print as short as they are meant.
double Ms(double seconds) {
  // For example 1.23456 becomes 1234.56, rounds to 1235 and comes back as 1.235.
  return std::round(seconds * 1000) / 1000;
}

// Seconds to the millisecond, with the language's decimal separator.
std::string Seconds(double seconds) {
  return text::Decimal(seconds, 3) + " s";
}

// Prints the findings for scripts. ordered_json keeps the keys in the order they are added, where
// the plain json type would sort them by name. Scene indices go out as they are stored, counted
// from 0, unlike the text output.
void PrintJson(const exec::ShowTime& show, const scenes::SceneTable& table) {
  nlohmann::ordered_json out;
  out["duration_s"] = Ms(show.duration_s);
  // Created before the loop so that a show with nothing late still prints an empty list under this
  // key instead of leaving the key out.
  out["late"] = nlohmann::ordered_json::array();
  for (const exec::LateMove& m : show.late) {
    out["late"].push_back({{"scene", m.scene},
                           {"name", scenes::Cp1250ToUtf8(table[m.scene].Name)},
                           {"address", m.address},
                           {"channel", m.channel},
                           {"late_s", Ms(m.late_s)}});
  }
  out["unchanged"] = show.unchanged;
  out["addresses"] = nlohmann::ordered_json::array();
  for (const exec::AddressFigures& f : show.addresses) {
    out["addresses"].push_back({{"address", f.address},
                                {"bytes", f.bytes},
                                {"records", f.records},
                                {"ram_s", Ms(f.ram_s)},
                                {"rom_s", Ms(f.rom_s)}});
  }
  // Without an indent argument dump gives the whole object on one line. It throws on text that is
  // not valid UTF-8, which is why the scene names are converted first.
  std::cout << out.dump() << "\n";
}

void PrintText(const exec::ShowTime& show, const scenes::SceneTable& table,
               const scenes::ProjectSettings& settings, const std::string& path) {
  std::cout << path << ": "
            << EnCount(static_cast<long long>(show.scenes.size()), "{0} scene", "{0} scenes")
            << ", " << Seconds(show.duration_s) << "\n";
  // Names a scene for a reader: the table index passes through SceneNumber and the stored name is
  // converted to UTF-8. Both kinds of finding below use it, so they name a scene alike.
  const auto scene = [&table](int k) {
    return Fill(En("scene {0} \"{1}\""),
                {scenes::SceneNumber(k), scenes::Cp1250ToUtf8(table[k].Name)});
  };
  for (const exec::LateMove& m : show.late) {
    std::cout << Fill(En("late: {0}, address {1}, channel {2} ({3}): {4} late"),
                      {scene(m.scene), std::to_string(m.address), std::to_string(m.channel),
                       settings.ChannelLabel(m.channel), Seconds(m.late_s)})
              << "\n";
  }
  for (int k : show.unchanged) {
    std::cout << Fill(En("unchanged: {0} changes nothing after the scene before it"), {scene(k)})
              << "\n";
  }
  // These figures are information and do not affect the exit status.
  for (const exec::AddressFigures& f : show.addresses) {
    std::cout << Fill(En("address {0}: {1}, {2}; upload {3} to RAM, {4} to ROM"),
                      {std::to_string(f.address),
                       EnCount(static_cast<long long>(f.bytes), "{0} byte", "{0} bytes"),
                       EnCount(static_cast<long long>(f.records), "{0} record", "{0} records"),
                       Seconds(f.ram_s), Seconds(f.rom_s)})
              << "\n";
  }
}

void RunCheck(const CheckOptions& o) {
  // Comes before any output, so a project that cannot be read leaves stdout empty. The baud rate
  // matters even though nothing is sent, since the show is computed for that line speed.
  const ShowFile file = ReadShow("check", o.path, o.lenient, o.baud);
  const exec::ShowTime& show = file.show;
  if (o.json) {
    PrintJson(show, *file.table);
  } else {
    PrintText(show, *file.table, file.settings, o.path);
  }
  std::cout << std::flush;
  // A finding is a result and not a failure, so the status is set without the error message Fail
  // would carry. This holds for JSON output too. std::exit does not unwind the stack, so locals
  // here and in the callers are not destroyed.
  if (!show.late.empty() || !show.unchanged.empty()) std::exit(1);
}

}  // namespace

void AddCheckCommand(CLI::App& app) {
  // CLI11 keeps references to these members and writes to them during parsing, after this function
  // has returned. The callback's copy of the pointer keeps them alive until then.
  auto o = std::make_shared<CheckOptions>();
  auto* sub = app.add_subcommand(
      "check",
      En("Warn about channels too slow for their scene and scenes that change nothing, and give "
         "each address's program size and upload times; exit status 1 when there is a warning"));
  sub->add_option("FILE", o->path, En("project file (.srv)"))->required();
  sub->add_flag("--json", o->json,
                En("print one JSON object (scenes counted from 0, channels from 1)"));
  AddBaudOption(sub, o->baud);
  AddLenientFlag(sub, o->lenient);
  sub->callback([o] { RunCheck(*o); });
}

}  // namespace pelkor::cli
