#pragma once
// Shared pieces of pelkorctl's subcommands.

#include <CLI/CLI.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "exec/show_time.h"
#include "link/hex.h"
#include "scenes/project_file.h"
#include "scenes/project_settings_file.h"

namespace pelkor::audio {
struct Sound;
}

namespace pelkor::cli {

// Ends the command with one line on stderr ("pelkorctl: <message>") and a non-zero exit.
[[noreturn]] void Fail(const std::string& message, int exit_code = 1);

using link::Hex;

// Opens `port` at `baud`, sends `bytes`, and waits until they have left the line; Fail()s with
// the port's own error text when any step fails.
void SendToPort(const std::string& port, int baud, const std::vector<std::uint8_t>& bytes);

// --baud B on a subcommand: one of the rates the port accepts (default: what `baud` holds).
void AddBaudOption(CLI::App* sub, int& baud);

// A whole decimal number from `min` to `max`. A refusal reads "abc is not a number" or "1002 is
// outside 0..1001"; CLI11 puts the argument's name before it.
CLI::Validator IntegerIn(int min, int max);

// The names of `app`'s subcommands, in the order they were added, separated by ", ".
std::string CommandNames(const CLI::App& app);

// --lenient on a subcommand that reads a project file.
void AddLenientFlag(CLI::App* sub, bool& lenient);

// Reads the project file at `path` for `command`. A file that cannot be read fails; one read with
// losses or doubts fails too, naming each in one line, unless `lenient`, which prints each on a
// line of its own on stderr and goes on with what could be read. The table's LastScene is then
// the last scene in use (-1 for none).
void ReadProject(const std::string& command, const std::string& path, bool lenient,
                 scenes::SceneTable& table, channels::ChannelOptions& options);

// The settings kept beside the project at `path`. A damaged or newer settings file is not fatal:
// a warning line on stderr says so, and the defaults are used.
scenes::ProjectSettings ReadSettingsBeside(const std::string& command, const std::string& path);

// A project read for the show in time (check, plot): its scenes and options as ReadProject reads
// them, the settings beside it as ReadSettingsBeside reads them, and the show they make with the
// settings' motion rate at line speed `baud`.
struct ShowFile {
  std::unique_ptr<scenes::SceneTable> table = std::make_unique<scenes::SceneTable>();
  channels::ChannelOptions options;
  scenes::ProjectSettings settings;
  exec::ShowTime show;
};
ShowFile ReadShow(const std::string& command, const std::string& path, bool lenient, int baud);

// The soundtrack `settings` name for the project at `path`, found as the window finds it
// (scenes::SoundtrackFileFor) and decoded whole (audio::DecodeFile). Null when they name none;
// null too, after a warning line on stderr naming the file and why, when it is missing or cannot
// be decoded: the command goes on without the music.
std::shared_ptr<const audio::Sound> ReadSoundtrack(const std::string& command,
                                                   const std::string& path,
                                                   const scenes::ProjectSettings& settings);

// Each subcommand family adds itself to the application.
void AddPortsCommand(CLI::App& app);
void AddFrameCommand(CLI::App& app);
void AddProjectCommands(CLI::App& app);  // dump, build
void AddProgramCommands(CLI::App& app);  // compile, upload, erase
void AddPlayCommand(CLI::App& app);
void AddCheckCommand(CLI::App& app);
void AddPlotCommand(CLI::App& app);  // the timeline as a picture
void AddRestCommand(CLI::App& app);  // the rest pose sent

}  // namespace pelkor::cli
