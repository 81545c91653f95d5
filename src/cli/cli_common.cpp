/*
 * Gives the subcommands their common option checks and turns a project path into data they can
 * use: scenes, channel options, settings, the computed show and the soundtrack. A problem that
 * must stop the command goes through Fail, which throws. One the command can live without, such as
 * unread settings or music, becomes a warning on stderr, so stdout stays free for results.
 * ReadShow chains the project and settings readers before it computes the show.
 */
#include "cli_common.h"

#include <charconv>
#include <cstdio>
#include <iostream>

#include "audio/sound.h"
#include "link/serial_port.h"
#include "text/tool_text.h"
#include "text/translate.h"

namespace pelkor::cli {

using text::En;
using text::Fill;

// Throws, so the caller's locals are destroyed on the way out. CLI11's App::exit returns the code
// of a RuntimeError without printing its text, so whoever catches this has to print the message.
void Fail(const std::string& message, int exit_code) {
  throw CLI::RuntimeError(message, exit_code);
}

void AddBaudOption(CLI::App* sub, int& baud) {
  sub->add_option("--baud", baud, En("line rate in bit/s (default 9600)"))
      ->type_name("B")
      ->check([](const std::string& v) {
        // Wording for the refusal alone. IsSupportedBaudRate decides what is accepted, so a change
        // to the supported rates has to be made here too.
        const std::string rates = "2400 4800 9600 19200 38400 57600 115200";
        int rate = 0;
        const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), rate);
        // The whole text must be used up: "9600x" stops at the x and is refused. A number too big
        // for an int gets past this test and is refused below as an unsupported rate.
        if (error == std::errc::invalid_argument || end != v.data() + v.size()) {
          return Fill(En("{0} is not a number"), {v});
        }
        return error == std::errc() && link::IsSupportedBaudRate(rate)
                   ? std::string()
                   : Fill(En("{0} is not one of {1}"), {v, rates});
      });
}

// The limits and their text are captured by value, because the validator is used long after this
// call has returned.
CLI::Validator IntegerIn(int min, int max) {
  const std::string range = std::to_string(min) + ".." + std::to_string(max);
  return CLI::Validator(
      [min, max, range](std::string& v) {
        long long n = 0;
        const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), n);
        if (v.empty() || error == std::errc::invalid_argument || end != v.data() + v.size()) {
          return Fill(En("{0} is not a number"), {v});
        }
        // Digits that overflow even a long long are still a number, so they are reported as
        // outside the range and not as "not a number".
        return error == std::errc() && n >= min && n <= max
                   ? std::string()
                   : Fill(En("{0} is outside {1}"), {v, range});
      },
      Fill(En("INT in {0}"), {range}));
}

std::string CommandNames(const CLI::App& app) {
  std::string names;
  // The filter that accepts everything is needed: without a filter, get_subcommands returns the
  // subcommands parsed from the command line, not the ones declared.
  for (const CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; })) {
    names += (names.empty() ? "" : ", ") + sub->get_name();
  }
  return names;
}

void AddLenientFlag(CLI::App* sub, bool& lenient) {
  sub->add_flag("--lenient", lenient,
                En("read a damaged project as far as it can be read (warnings on stderr)"));
}

void ReadProject(const std::string& command, const std::string& path, bool lenient,
                 scenes::SceneTable& table, channels::ChannelOptions& options) {
  const scenes::FileResult read = scenes::ReadProjectFile(path, table, options);
  if (!read) Fail(command + ": " + read.error);
  // Turns a count into a 0-based index: 3 scenes in use give 2, and an empty table gives -1.
  table.LastScene = table.CountInUse() - 1;
  if (read.warnings.empty()) return;
  if (!lenient) {
    // The strict path gathers all the warnings into one message, because Fail does not return and
    // could report just the first.
    std::string all;
    for (const scenes::ReadWarning& w : read.warnings) {
      all += (all.empty() ? "" : "; ") + scenes::DescribeReadWarning(w);
    }
    Fail(command + ": " +
         Fill(En("'{0}' is damaged: {1} (--lenient reads it anyway)"), {path, all}));
  }
  for (const scenes::ReadWarning& w : read.warnings) {
    std::cerr << "pelkorctl: " << command << ": "
              << Fill(En("warning: '{0}': {1}"), {path, scenes::DescribeReadWarning(w)}) << "\n";
  }
}

scenes::ProjectSettings ReadSettingsBeside(const std::string& command, const std::string& path) {
  // Starts from the defaults and is returned whether or not the read went well, so callers need no
  // error path.
  scenes::ProjectSettings settings;
  const std::string settings_path = scenes::SettingsPathFor(path);
  const scenes::SettingsRead read = scenes::ReadSettingsFile(settings_path, settings);
  if (!read.Fine()) {
    std::cerr << "pelkorctl: " << command << ": "
              << Fill(En("warning: '{0}' was not read: {1}; the default settings are used"),
                      {settings_path, read.problem})
              << "\n";
  }
  return settings;
}

// The settings are read before the show is computed because the motion rate comes from them.
ShowFile ReadShow(const std::string& command, const std::string& path, bool lenient, int baud) {
  ShowFile file;
  ReadProject(command, path, lenient, *file.table, file.options);
  file.settings = ReadSettingsBeside(command, path);
  exec::MotionModel model;
  model.units_per_second_per_speed = file.settings.units_per_second_per_speed;
  file.show = exec::ComputeShow(*file.table, file.options, model, baud);
  return file;
}

std::shared_ptr<const audio::Sound> ReadSoundtrack(const std::string& command,
                                                   const std::string& path,
                                                   const scenes::ProjectSettings& settings) {
  if (!settings.soundtrack) return nullptr;
  const std::string file = scenes::SoundtrackFileFor(path, settings.soundtrack->path);
  audio::Decoded decoded = audio::DecodeFile(file);
  if (!decoded) {
    std::cerr << "pelkorctl: " << command << ": "
              << Fill(En("warning: the soundtrack '{0}' is left out: {1}"), {file, decoded.error})
              << "\n";
  }
  // After a failed decode the pointer is null, so one return serves both outcomes.
  return decoded.sound;
}

void SendToPort(const std::string& port, int baud, const std::vector<std::uint8_t>& bytes) {
  link::SerialPort serial;
  if (!serial.OpenCOM(port, baud)) Fail(serial.LastError());
  // The short circuit matters: Drain is called after a successful SendBytes, so LastError still
  // describes the step that failed.
  if (!serial.SendBytes(bytes.data(), bytes.size()) || !serial.Drain()) Fail(serial.LastError());
  serial.CloseCOM();
  // The result of closing is read from LastError, so a failure at this last step also ends the
  // command with an error.
  if (!serial.LastError().empty()) Fail(serial.LastError());
}

}  // namespace pelkor::cli
