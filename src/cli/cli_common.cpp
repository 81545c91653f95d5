#include "cli_common.h"

#include <charconv>
#include <cstdio>
#include <iostream>

#include "link/serial_port.h"

namespace pelkor::cli {

void Fail(const std::string& message, int exit_code) {
  throw CLI::RuntimeError(message, exit_code);
}

void AddBaudOption(CLI::App* sub, int& baud) {
  sub->add_option("--baud", baud, "line rate in bit/s (default 9600)")
      ->type_name("B")
      ->check([](const std::string& v) {
        const std::string rates = "2400 4800 9600 19200 38400 57600 115200";
        int rate = 0;
        const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), rate);
        if (error == std::errc::invalid_argument || end != v.data() + v.size()) {
          return v + " is not a number";
        }
        return error == std::errc() && link::IsSupportedBaudRate(rate)
                   ? std::string()
                   : v + " is not one of " + rates;
      });
}

std::string Counted(long long n, const std::string& singular, const std::string& plural) {
  return std::to_string(n) + " " + (n == 1 ? singular : plural.empty() ? singular + "s" : plural);
}

CLI::Validator IntegerIn(int min, int max) {
  const std::string range = std::to_string(min) + ".." + std::to_string(max);
  return CLI::Validator(
      [min, max, range](std::string& v) {
        long long n = 0;
        const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), n);
        if (v.empty() || error == std::errc::invalid_argument || end != v.data() + v.size()) {
          return v + " is not a number";
        }
        return error == std::errc() && n >= min && n <= max ? std::string()
                                                            : v + " is outside " + range;
      },
      "INT in " + range);
}

std::string CommandNames(const CLI::App& app) {
  std::string names;
  for (const CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; })) {
    names += (names.empty() ? "" : ", ") + sub->get_name();
  }
  return names;
}

void AddLenientFlag(CLI::App* sub, bool& lenient) {
  sub->add_flag("--lenient", lenient,
                "read a damaged project as far as it can be read (warnings on stderr)");
}

void ReadProject(const std::string& command, const std::string& path, bool lenient,
                 scenes::SceneTable& table, channels::ChannelOptions& options) {
  const scenes::FileResult read = scenes::ReadProjectFile(path, table, options);
  if (!read) Fail(command + ": " + read.error);
  table.LastScene = table.CountInUse() - 1;
  if (read.warnings.empty()) return;
  if (!lenient) {
    std::string all;
    for (const scenes::ReadWarning& w : read.warnings) {
      all += (all.empty() ? "" : "; ") + scenes::DescribeReadWarning(w);
    }
    Fail(command + ": '" + path + "' is damaged: " + all + " (--lenient reads it anyway)");
  }
  for (const scenes::ReadWarning& w : read.warnings) {
    std::cerr << "pelkorctl: " << command << ": warning: '" << path
              << "': " << scenes::DescribeReadWarning(w) << "\n";
  }
}

scenes::ProjectSettings ReadSettingsBeside(const std::string& command, const std::string& path) {
  scenes::ProjectSettings settings;
  const std::string settings_path = scenes::SettingsPathFor(path);
  const scenes::SettingsRead read = scenes::ReadSettingsFile(settings_path, settings);
  if (!read.Fine()) {
    std::cerr << "pelkorctl: " << command << ": warning: '" << settings_path
              << "' was not read: " << read.problem << "; the default settings are used\n";
  }
  return settings;
}

ShowFile ReadShow(const std::string& command, const std::string& path, bool lenient, int baud) {
  ShowFile file;
  ReadProject(command, path, lenient, *file.table, file.options);
  file.settings = ReadSettingsBeside(command, path);
  exec::MotionModel model;
  model.units_per_second_per_speed = file.settings.units_per_second_per_speed;
  file.show = exec::ComputeShow(*file.table, file.options, model, baud);
  return file;
}

void SendToPort(const std::string& port, int baud, const std::vector<std::uint8_t>& bytes) {
  link::SerialPort serial;
  if (!serial.OpenCOM(port, baud)) Fail(serial.LastError());
  if (!serial.SendBytes(bytes.data(), bytes.size()) || !serial.Drain()) Fail(serial.LastError());
  serial.CloseCOM();
  if (!serial.LastError().empty()) Fail(serial.LastError());
}

}  // namespace pelkor::cli
