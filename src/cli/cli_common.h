#pragma once
// Shared pieces of pelkorctl's subcommands.

#include <CLI/CLI.hpp>
#include <cstdint>
#include <string>
#include <vector>
#include "link/hex.h"

namespace pelkor::cli {

// Ends the command with one line on stderr ("pelkorctl: <message>") and a non-zero exit.
[[noreturn]] void Fail(const std::string& message, int exit_code = 1);

using link::Hex;

// Opens `port` at `baud`, sends `bytes`, and waits until they have left the line; Fail()s with
// the port's own error text when any step fails.
void SendToPort(const std::string& port, int baud, const std::vector<std::uint8_t>& bytes);

// --baud B on a subcommand: one of the rates the port accepts (default: what `baud` holds).
void AddBaudOption(CLI::App* sub, int& baud);

// Each subcommand family adds itself to the application.
void AddPortsCommand(CLI::App& app);
void AddFrameCommand(CLI::App& app);
void AddProjectCommands(CLI::App& app);  // dump, build
void AddProgramCommands(CLI::App& app);  // compile, upload, erase
void AddPlayCommand(CLI::App& app);

}  // namespace pelkor::cli
