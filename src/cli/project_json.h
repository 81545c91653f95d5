#pragma once
// A project as JSON: the readable, diffable form of a project file for version control and
// scripts. Names are UTF-8; a name holding bytes Windows-1250 leaves undefined, or control
// characters (which "name" does not accept), also carries its raw bytes as lowercase hex in
// "name_bytes", so converting back reproduces the file exactly.
//
//   {"channels": [{"inverted": false, "two_state": false}, ... 18 entries],
//    "scenes": [{"name": "Start", "address": 1, "delay": 10,
//                "channels": [{"position": 500, "speed": 20}, ... 18 entries]}, ...],
//    "settings": {"channel_names": ["szczęka", ...], "motion": {"units_per_second_per_speed":
//    100}, "soundtrack": {"path": "song.ogg", "offset_s": 0}}}
//
// "settings" holds what is kept beside the project file, with the members of that file
// (project_settings_file.h) and its rules; it is left out when every setting is the default.
// "soundtrack" is there only when the project has one; its path is relative to the project's
// folder, so a script can attach a song by naming it beside the file it builds.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "channels/channel_options.h"
#include "scenes/project_settings.h"
#include "scenes/scene_table.h"

namespace pelkor::cli {

// The options and the scenes in use (up to the first empty name), in list order.
// With `settings`, "settings" too unless they are the defaults.
nlohmann::ordered_json ProjectToJson(const scenes::SceneTable& table,
                                     const channels::ChannelOptions& options,
                                     const scenes::ProjectSettings* settings = nullptr);

// Indented text with one line per channel entry, so a change to one channel is a one-line diff.
std::string FormatProjectJson(const nlohmann::ordered_json& project);

// Fills `table` (cleared first) and `options` from `project`. Returns an empty string, or one
// line naming the first field that is missing, unknown, of the wrong type or outside what a scene
// holds (address 0..link::kMaxAddress, delay 0..link::kMaxDelay, position
// 0..channels::kMaxPosition, speed 0..channels::kMaxSpeed, at most kSceneCapacity scenes, names
// of 1..kMaxNameBytes Windows-1250 bytes, "name" without control characters): a value the
// controller would misread never gets into a project file. "name_bytes" wins over "name". After
// a failure `table` may be partly filled and must be discarded; `options` are then untouched.
// "settings" is checked whenever present and, with `settings`, read into it (the defaults when it
// is missing); `settings` is untouched after a failure.
std::string ProjectFromJson(const nlohmann::json& project, scenes::SceneTable& table,
                            channels::ChannelOptions& options,
                            scenes::ProjectSettings* settings = nullptr);

// Parses `text` and fills `table` and `options` as ProjectFromJson does. Returns an empty string,
// or the one line ProjectFromJson gives, or "<source> is not valid JSON: <why>" when the text
// does not parse (`source` names the input, e.g. its path). Whatever the input, a refusal is one
// line of printable UTF-8: input quoted in it shows control characters as <U+000A> and bytes that
// are not UTF-8 as <0xFF>, so no input can break the line or act on a terminal.
std::string ProjectFromJsonText(std::string_view text, const std::string& source,
                                scenes::SceneTable& table, channels::ChannelOptions& options,
                                scenes::ProjectSettings* settings = nullptr);

}  // namespace pelkor::cli
