// pelkorctl check FILE [--json] [--baud B]: the show in time, as the window's timeline warns about
// it: channels that cannot reach their targets within their scene, scenes that change nothing,
// and what each address's program costs. Exits 1 when it finds a late channel or an unchanged
// scene, so a script can check a show file.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "cli_common.h"
#include "exec/show_time.h"
#include "scenes/cp1250.h"

namespace pelkor::cli {
namespace {

struct CheckOptions {
  std::string path;
  bool json = false;
  int baud = 9600;
  bool lenient = false;
};

// Seconds to the millisecond, so the figures print as short as they are meant.
double Ms(double seconds) {
  return std::round(seconds * 1000) / 1000;
}

std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f s", seconds);
  return text;
}

void PrintJson(const exec::ShowTime& show, const scenes::SceneTable& table) {
  nlohmann::ordered_json out;
  out["duration_s"] = Ms(show.duration_s);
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
  std::cout << out.dump() << "\n";
}

void PrintText(const exec::ShowTime& show, const scenes::SceneTable& table,
               const scenes::ProjectSettings& settings, const std::string& path) {
  std::cout << path << ": " << Counted(static_cast<long long>(show.scenes.size()), "scene") << ", "
            << Seconds(show.duration_s) << "\n";
  const auto scene = [&table](int k) {
    return "scene " + std::to_string(k) + " \"" + scenes::Cp1250ToUtf8(table[k].Name) + "\"";
  };
  for (const exec::LateMove& m : show.late) {
    std::cout << "late: " << scene(m.scene) << ", address " << m.address << ", channel "
              << m.channel << " (" << settings.ChannelLabel(m.channel) << "): " << Seconds(m.late_s)
              << " late\n";
  }
  for (int k : show.unchanged) {
    std::cout << "unchanged: " << scene(k) << " changes nothing after the scene before it\n";
  }
  for (const exec::AddressFigures& f : show.addresses) {
    std::cout << "address " << f.address << ": " << Counted(static_cast<long long>(f.bytes), "byte")
              << ", " << Counted(static_cast<long long>(f.records), "record") << "; upload "
              << Seconds(f.ram_s) << " to RAM, " << Seconds(f.rom_s) << " to ROM\n";
  }
}

void RunCheck(const CheckOptions& o) {
  const ShowFile file = ReadShow("check", o.path, o.lenient, o.baud);
  const exec::ShowTime& show = file.show;
  if (o.json) {
    PrintJson(show, *file.table);
  } else {
    PrintText(show, *file.table, file.settings, o.path);
  }
  std::cout << std::flush;
  if (!show.late.empty() || !show.unchanged.empty()) std::exit(1);
}

}  // namespace

void AddCheckCommand(CLI::App& app) {
  auto o = std::make_shared<CheckOptions>();
  auto* sub = app.add_subcommand(
      "check",
      "Warn about channels too slow for their scene and scenes that change nothing, and give each "
      "address's program size and upload times; exit status 1 when there is a warning");
  sub->add_option("FILE", o->path, "project file (.srv)")->required();
  sub->add_flag("--json", o->json,
                "print one JSON object (scenes counted from 0, channels from 1)");
  AddBaudOption(sub, o->baud);
  AddLenientFlag(sub, o->lenient);
  sub->callback([o] { RunCheck(*o); });
}

}  // namespace pelkor::cli
