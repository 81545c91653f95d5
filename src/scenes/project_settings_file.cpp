/*
 * Turns a project's settings into JSON text and back, and moves that text to and from the file
 * beside the project. Reading goes from ReadSettingsFile, which gathers the bytes, to
 * DecodeSettings, which checks format and version, and on to TakeMembers and its helpers; each
 * helper returns an empty text or a sentence saying what is wrong, and the first such sentence
 * ends the read as damaged. Saving goes from SaveSettingsBeside, which decides whether to write at
 * all, through EncodeSettings to an atomic write. The two soundtrack path functions work on the
 * text of paths alone and never look at the disk. Nothing is remembered between calls.
 */
#include "project_settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "scenes/cp1250.h"

namespace pelkor::scenes {
namespace {

using nlohmann::json;

SettingsRead Damaged(std::string problem) {
  return {SettingsStatus::kDamaged, std::move(problem)};
}

// The loop has no step of its own: it relies on NextUtf8 moving `pos` past each character it
// accepts. An empty text counts as UTF-8.
bool IsUtf8(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    if (!NextUtf8(text, pos)) return false;
  }
  return true;
}

// A path's bytes as "path_bytes" keeps them: printable ASCII but '%' as itself, any other byte
// as %XX.
std::string EscapeBytes(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : bytes) {
    // Where char is signed, a byte from 0x80 up would be negative, and the shift below would index
    // before the start of kHex.
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b < 0x7f && b != '%') {
      out += c;
    } else {
      // '%' comes here too and becomes %25, so a '%' in the result can only start an escape. The
      // byte 0xE9 gives kHex[14] and kHex[9], that is %E9.
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 0xf];
    }
  }
  return out;
}

// `bytes` as the file's text holds them: U+FFFD for each byte that is not UTF-8.
std::string AsText(const std::string& bytes) {
  // The result is a JSON string with its quotes and escapes, so it serves for comparing two texts,
  // not as a path.
  return json(bytes).dump(-1, ' ', false, json::error_handler_t::replace);
}

// The digit's value 0..15, in either case, since a file may be edited by hand; -1 for any other
// character.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// EscapeBytes undone; nothing for a '%' without two hex digits after it.
std::optional<std::string> UnescapeBytes(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Both digits must lie inside the text. In "a%E9" the '%' is at 1 and 3 < 4 passes; in "a%E" 3
    // >= 3 refuses the whole text.
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = HexDigit(text[i + 1]);
    const int low = HexDigit(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    // For "E9" this is 14 * 16 + 9 = 233, the byte 0xE9.
    out += static_cast<char>(high * 16 + low);
    // Skips the two digits; the loop's own step skips the '%'.
    i += 2;
  }
  return out;
}

// A number written with a fraction, even 3.0, is not whole here, and neither is null, which is how
// TakeGamepad has a missing member refused. The type is tested first because get throws on a value
// that is not a number. Once this holds for the ranges used here, get<int> loses nothing.
bool IsWholeIn(const json& value, long long min, long long max) {
  return value.is_number_integer() && value.get<long long>() >= min &&
         value.get<long long>() <= max;
}

std::string TakeRestPose(const json& doc, ProjectSettings& out) {
  const auto pose = doc.find("rest_pose");
  if (pose == doc.end()) return {};
  if (!pose->is_array()) return "\"rest_pose\" is not a list";
  // Gathered aside and moved into `out` only once every entry and the check for duplicates have
  // passed.
  std::vector<RestPosition> read;
  for (std::size_t i = 0; i < pose->size(); ++i) {
    const json& entry = (*pose)[i];
    // Counted from 1 in messages, so the first entry of the list is "rest position 1".
    const std::string which = "rest position " + std::to_string(i + 1);
    if (!entry.is_object()) return which + " is not an object";
    const auto address = entry.find("address");
    const auto channel = entry.find("channel");
    const auto position = entry.find("position");
    if (address == entry.end() || !IsWholeIn(*address, 0, kMaxRestAddress)) {
      return which + " has no address 0.." + std::to_string(kMaxRestAddress);
    }
    if (channel == entry.end() || !IsWholeIn(*channel, 1, kChannelCount)) {
      return which + " has no channel 1.." + std::to_string(kChannelCount);
    }
    if (position == entry.end() || !IsWholeIn(*position, 1, kMaxRestPosition)) {
      return which + " has no position 1.." + std::to_string(kMaxRestPosition);
    }
    read.push_back({address->get<int>(), channel->get<int>(), position->get<int>()});
  }
  // Gives the order ProjectSettings promises, whatever order the file has, and brings duplicates
  // side by side for the loop below. Channels 5, 3, 5 of address 0 become 3, 5, 5, and the
  // comparison at i = 2 reports channel 5.
  std::sort(read.begin(), read.end(), [](const RestPosition& a, const RestPosition& b) {
    return a.address != b.address ? a.address < b.address : a.channel < b.channel;
  });
  for (std::size_t i = 1; i < read.size(); ++i) {
    if (read[i].address == read[i - 1].address && read[i].channel == read[i - 1].channel) {
      return "the rest pose holds channel " + std::to_string(read[i].channel) + " of address " +
             std::to_string(read[i].address) + " twice";
    }
  }
  out.rest_pose = std::move(read);
  return {};
}

std::string TakeSafeStart(const json& doc, ProjectSettings& out) {
  const auto safe = doc.find("safe_start");
  if (safe == doc.end()) return {};
  if (!safe->is_object()) return "\"safe_start\" is not an object";
  SafeStart read;
  // Each pair joins a member's name to the field of `read` it fills, so both flags share one
  // check. A missing flag keeps its default.
  for (const auto& [name, flag] :
       {std::pair{"enabled", &read.enabled}, std::pair{"park_on_exit", &read.park_on_exit}}) {
    const auto it = safe->find(name);
    if (it == safe->end()) continue;
    if (!it->is_boolean())
      return std::string("\"safe_start\" member \"") + name + "\" is not true or false";
    *flag = it->get<bool>();
  }
  if (const auto speed = safe->find("speed"); speed != safe->end()) {
    if (!IsWholeIn(*speed, kMinSafeStartSpeed, kMaxSafeStartSpeed)) {
      return "the safe start speed is not a whole number " + std::to_string(kMinSafeStartSpeed) +
             ".." + std::to_string(kMaxSafeStartSpeed);
    }
    // Reached only for a speed within range; a missing one leaves kDefaultSafeStartSpeed in place.
    read.speed = speed->get<int>();
  }
  out.safe_start = read;
  return {};
}

// The "gamepad" member: {"axes": [{"axis", "channel", "min", "max", "reversed"}...],
// "buttons": [{"button", "channel", "mode": "toggle" | "hold"}...]}.
std::string TakeGamepad(const json& pad, GamepadMapping& out) {
  if (!pad.is_object()) return "\"gamepad\" is not an object";
  // A longer list is refused as a whole, not cut short: 256 mappings pass, 257 do not.
  constexpr std::size_t kMostMappings = 256;
  if (const auto axes = pad.find("axes"); axes != pad.end()) {
    if (!axes->is_array() || axes->size() > kMostMappings) return "\"gamepad.axes\" is not a list";
    for (const json& a : *axes) {
      AxisMapping m;
      // The object test must come first, as value() throws on anything else. A missing "axis" or
      // "channel" becomes null, which IsWholeIn refuses, so both are required; the other three
      // fall back to defaults that pass.
      if (!a.is_object() || !IsWholeIn(a.value("axis", json()), 0, kMaxControllerAxis) ||
          !IsWholeIn(a.value("channel", json()), 1, kChannelCount) ||
          !IsWholeIn(a.value("min", json(1)), 1, 999) ||
          !IsWholeIn(a.value("max", json(999)), 1, 999) ||
          !a.value("reversed", json(false)).is_boolean()) {
        return "an axis of \"gamepad\" is not an axis 0..31 on a channel 1..18 with positions "
               "1..999";
      }
      // Indexing a const object with a key it lacks is undefined, so these two lines depend on the
      // check above having found both members.
      m.axis = a["axis"].get<int>();
      m.channel = a["channel"].get<int>();
      m.min = a.value("min", 1);
      m.max = a.value("max", 999);
      m.reversed = a.value("reversed", false);
      out.axes.push_back(m);
    }
  }
  if (const auto buttons = pad.find("buttons"); buttons != pad.end()) {
    if (!buttons->is_array() || buttons->size() > kMostMappings) {
      return "\"gamepad.buttons\" is not a list";
    }
    for (const json& b : *buttons) {
      ButtonMapping m;
      // Read ahead of the object test below, hence the guard: an entry that is no object yields
      // null here instead of throwing. A mode that is not a text equals neither word and is
      // refused.
      const json mode = b.is_object() ? b.value("mode", json("toggle")) : json();
      if (!b.is_object() || !IsWholeIn(b.value("button", json()), 0, kMaxControllerButton) ||
          !IsWholeIn(b.value("channel", json()), 1, kChannelCount) ||
          !(mode == "toggle" || mode == "hold")) {
        return "a button of \"gamepad\" is not a button 0..63 on a channel 1..18 with mode "
               "\"toggle\" or \"hold\"";
      }
      m.button = b["button"].get<int>();
      m.channel = b["channel"].get<int>();
      m.mode = mode == "hold" ? ButtonMapping::Mode::kHold : ButtonMapping::Mode::kToggle;
      out.buttons.push_back(m);
    }
  }
  return {};
}

// Checks and takes the members this version knows; an empty text when all are sound.
std::string TakeMembers(const json& doc, ProjectSettings& out) {
  // The list may be shorter than the number of channels: three names fill indexes 0..2, channels
  // 1..3, and the remaining names stay empty.
  if (const auto names = doc.find("channel_names"); names != doc.end()) {
    if (!names->is_array() || names->size() > static_cast<std::size_t>(kChannelCount)) {
      return "\"channel_names\" is not a list of at most 18 names";
    }
    for (std::size_t i = 0; i < names->size(); ++i) {
      const json& name = (*names)[i];
      if (!name.is_string()) return "channel name " + std::to_string(i + 1) + " is not a text";
      const auto& text = name.get_ref<const std::string&>();
      // Counted in bytes, not letters: 128 letters of two bytes each make 256 and are refused.
      if (text.size() > kMaxChannelNameBytes) {
        return "channel name " + std::to_string(i + 1) + " is longer than " +
               std::to_string(kMaxChannelNameBytes) + " bytes";
      }
      out.channel_names[i] = text;
    }
  }
  if (const auto motion = doc.find("motion"); motion != doc.end()) {
    if (!motion->is_object()) return "\"motion\" is not an object";
    if (const auto rate = motion->find("units_per_second_per_speed"); rate != motion->end()) {
      // Whole numbers are accepted as well as fractions. Zero is refused, the upper limit itself
      // is allowed.
      if (!rate->is_number() || !(rate->get<double>() > 0) ||
          !(rate->get<double>() <= kMaxMotionRate)) {
        return "the motion rate is not a number above 0 and at most " +
               std::to_string(static_cast<int>(kMaxMotionRate));
      }
      out.units_per_second_per_speed = rate->get<double>();
    }
  }
  if (std::string problem = TakeRestPose(doc, out); !problem.empty()) return problem;
  if (std::string problem = TakeSafeStart(doc, out); !problem.empty()) return problem;
  if (const auto pad = doc.find("gamepad"); pad != doc.end()) {
    if (std::string problem = TakeGamepad(*pad, out.gamepad); !problem.empty()) return problem;
  }
  if (const auto sound = doc.find("soundtrack"); sound != doc.end()) {
    if (!sound->is_object()) return "\"soundtrack\" is not an object";
    Soundtrack soundtrack;
    const auto path = sound->find("path");
    if (path == sound->end() || !path->is_string()) return "the soundtrack's path is not a text";
    soundtrack.path = path->get<std::string>();
    if (const auto bytes = sound->find("path_bytes"); bytes != sound->end()) {
      std::optional<std::string> kept;
      // A "path_bytes" that is not a string leaves `kept` empty, so it is refused just like a
      // broken escape, even when "path" alone would do.
      if (bytes->is_string()) kept = UnescapeBytes(bytes->get_ref<const std::string&>());
      if (!kept) return "the soundtrack's path_bytes is not a text of bytes with %XX escapes";
      // A "path" edited by hand since then names another file, and wins.
      if (AsText(*kept) == AsText(soundtrack.path)) soundtrack.path = std::move(*kept);
    }
    if (const auto offset = sound->find("offset_s"); offset != sound->end()) {
      if (!offset->is_number()) return "the soundtrack's offset is not a number";
      soundtrack.offset_s = offset->get<double>();
    }
    // Must follow the choice between the two members, so that the rules apply to the bytes really
    // kept: a "%00" becomes a NUL only by unescaping and is caught here.
    if (std::string problem = SoundtrackProblem(soundtrack); !problem.empty()) return problem;
    out.soundtrack = soundtrack;
  }
  return {};
}

}  // namespace

std::string SoundtrackProblem(const Soundtrack& soundtrack) {
  if (soundtrack.path.empty()) return "the soundtrack's path is empty";
  if (soundtrack.path.size() > kMaxSoundtrackPathBytes) {
    return "the soundtrack's path is longer than " + std::to_string(kMaxSoundtrackPathBytes) +
           " bytes";
  }
  // A std::string can carry a NUL, but a system call taking a C string would stop at it and name
  // another file.
  if (soundtrack.path.find('\0') != std::string::npos) return "the soundtrack's path holds a NUL";
  // Written as a negated <= so that NaN, for which every such comparison is false, is refused too.
  // Exactly 86400 either way is allowed.
  if (!(std::fabs(soundtrack.offset_s) <= kMaxSoundtrackOffset)) {
    return "the soundtrack's offset is not a number of seconds within a day either way";
  }
  return {};
}

std::string SoundtrackFileFor(const std::string& project_path, const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path file = fs::u8path(path);
  if (file.is_absolute() || project_path.empty()) return path;
  // For the project "/shows/a/x.srv", "../m/s.ogg" gives "/shows/m/s.ogg". The ".." is resolved in
  // the text alone, without following symbolic links. The result is absolute only if
  // `project_path` is.
  return (fs::u8path(project_path).parent_path() / file).lexically_normal().u8string();
}

std::string SoundtrackPathFor(const std::string& project_path, const std::string& file) {
  namespace fs = std::filesystem;
  if (project_path.empty()) return file;
  const fs::path folder = fs::u8path(project_path).parent_path();
  // The reverse of SoundtrackFileFor: for the project "/shows/a/x.srv", "/shows/m/s.ogg" becomes
  // "../m/s.ogg".
  const fs::path relative = fs::u8path(file).lexically_normal().lexically_relative(folder);
  // Another root, or no way from the folder to the file: the absolute path.
  if (relative.empty()) return file;
  return relative.u8string();
}

std::string SettingsPathFor(const std::string& project_path) {
  // The suffix follows the whole name and replaces no extension: "x.srv" gives "x.srv.pelkor".
  return project_path + kSettingsSuffix;
}

std::string EncodeSettings(const ProjectSettings& settings) {
  // Ordered: the format and version lead, for a reader opening the file.
  nlohmann::ordered_json names = nlohmann::ordered_json::array();
  // All the names are written, empty ones too, because a name's place in the list is its channel.
  for (const std::string& name : settings.channel_names) names.push_back(name);
  nlohmann::ordered_json pose = nlohmann::ordered_json::array();
  for (const RestPosition& p : settings.rest_pose) {
    pose.push_back({{"address", p.address}, {"channel", p.channel}, {"position", p.position}});
  }
  nlohmann::ordered_json doc = {
      {"format", kSettingsFormat},
      {"version", kSettingsVersion},
      {"channel_names", names},
      {"motion", {{"units_per_second_per_speed", settings.units_per_second_per_speed}}},
      {"rest_pose", pose},
      {"safe_start",
       {{"enabled", settings.safe_start.enabled},
        {"speed", settings.safe_start.speed},
        {"park_on_exit", settings.safe_start.park_on_exit}}},
  };
  if (settings.gamepad != GamepadMapping{}) {
    nlohmann::ordered_json axes = nlohmann::ordered_json::array();
    for (const AxisMapping& a : settings.gamepad.axes) {
      axes.push_back({{"axis", a.axis},
                      {"channel", a.channel},
                      {"min", a.min},
                      {"max", a.max},
                      {"reversed", a.reversed}});
    }
    nlohmann::ordered_json buttons = nlohmann::ordered_json::array();
    for (const ButtonMapping& b : settings.gamepad.buttons) {
      buttons.push_back({{"button", b.button},
                         {"channel", b.channel},
                         {"mode", b.mode == ButtonMapping::Mode::kHold ? "hold" : "toggle"}});
    }
    doc["gamepad"] = {{"axes", axes}, {"buttons", buttons}};
  }
  if (settings.soundtrack) {
    const std::string& path = settings.soundtrack->path;
    // Creates the member as null, and the first assignment below makes it an object. Adding
    // another member to `doc` while this reference is in use could leave it dangling, since
    // ordered_json keeps its members in a vector.
    nlohmann::ordered_json& sound = doc["soundtrack"];
    sound["path"] = path;
    if (!IsUtf8(path)) sound["path_bytes"] = EscapeBytes(path);
    sound["offset_s"] = settings.soundtrack->offset_s;
  }
  // Invalid UTF-8 is replaced rather than refused: the file must always be written (a soundtrack's
  // path keeps its bytes in "path_bytes" too).
  return doc.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

SettingsRead DecodeSettings(const std::string& text, ProjectSettings& settings) {
  // Done before any check, so every early return leaves the defaults.
  settings = ProjectSettings{};
  // With exceptions turned off, bad JSON comes back as a discarded value instead of a throw.
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) return Damaged("it is not JSON text");
  if (!doc.is_object()) return Damaged("it is not a JSON object");
  const auto format = doc.find("format");
  if (format == doc.end() || !format->is_string() || *format != kSettingsFormat) {
    return Damaged("it is not a Pelkor settings file");
  }
  const auto version = doc.find("version");
  if (version == doc.end() || !version->is_number_integer() || *version < 1) {
    return Damaged("its version is missing or not a positive whole number");
  }
  // Decided before the members are looked at: a newer version may give them another shape, and
  // calling that damaged would let SaveSettingsBeside replace the file. Version 2 ends here,
  // version 0 was damaged above.
  if (*version > kSettingsVersion) {
    return {
        SettingsStatus::kNewer,
        "it was written by a newer version of Pelkor (settings version " + version->dump() + ")"};
  }
  // TakeMembers fills its target as it goes, so a problem in a late member leaves the earlier ones
  // set. This separate object keeps such a half-read state from the caller.
  ProjectSettings read;
  if (std::string problem = TakeMembers(doc, read); !problem.empty()) return Damaged(problem);
  settings = read;
  return {SettingsStatus::kRead, {}};
}

SettingsRead ReadSettingsFile(const std::string& path, ProjectSettings& settings) {
  settings = ProjectSettings{};
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    // The empty result has the status kAbsent. Only ENOENT means that; any other failure, such as
    // a folder that may not be searched, is reported as damaged.
    if (errno == ENOENT) return {};
    return Damaged(std::string("it cannot be examined: ") + std::strerror(errno));
  }
  if (!S_ISREG(st.st_mode)) return Damaged("it is not a regular file");
  // Non-blocking for the open: the path may have become a pipe since it was looked at.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return Damaged(std::string("it cannot be opened: ") + std::strerror(errno));
  std::string text;
  std::string problem;
  // Asks again about the file actually opened, as the path may have come to name something else
  // after the first look.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) problem = "it is not a regular file";
  char chunk[16384];
  while (problem.empty()) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    // A signal interrupted the read before any data came; it is simply tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) problem = std::string("it cannot be read: ") + std::strerror(errno);
    // Ends the loop at the end of the file (0) and after an error, whose message is already set.
    if (n <= 0) break;
    text.append(chunk, static_cast<std::size_t>(n));
    // Checked after each chunk, so a huge or still growing file costs at most one chunk beyond the
    // limit. A file of exactly the limit passes.
    if (text.size() > kMaxSettingsFileBytes) problem = "it is larger than any settings file";
  }
  ::close(fd);
  if (!problem.empty()) return Damaged(problem);
  return DecodeSettings(text, settings);
}

FileResult WriteSettingsFile(const std::string& path, const ProjectSettings& settings) {
  const std::string text = EncodeSettings(settings);
  return WriteFileAtomically(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

bool IsDefault(const ProjectSettings& settings) {
  const ProjectSettings defaults;
  // Compared member by member: a new member of ProjectSettings has to be added here too, or
  // SaveSettingsBeside would take settings that differ only in it for defaults and write no file.
  return settings.channel_names == defaults.channel_names &&
         settings.units_per_second_per_speed == defaults.units_per_second_per_speed &&
         settings.rest_pose.empty() && settings.safe_start == defaults.safe_start &&
         settings.gamepad == defaults.gamepad && !settings.soundtrack;
}

FileResult SaveSettingsBeside(const std::string& project_path, const ProjectSettings& settings,
                              bool* kept_newer) {
  // Cleared first, so the caller gets an answer about this call on every way out.
  if (kept_newer != nullptr) *kept_newer = false;
  const std::string path = SettingsPathFor(project_path);
  struct stat st {};
  // lstat does not follow links, so a symbolic link to a missing file still counts as something
  // there.
  if (::lstat(path.c_str(), &st) != 0) {
    // Defaults are skipped only when nothing is there. Over an existing file they are written, or
    // the old values would return at the next opening.
    if (IsDefault(settings)) return {};
  } else if (ProjectSettings there;
             ReadSettingsFile(path, there).status == SettingsStatus::kNewer) {
    // The result returned here is the same as when there was nothing to write, so this flag alone
    // tells the caller that the settings were not saved.
    if (kept_newer != nullptr) *kept_newer = true;
    return {};
  }
  return WriteSettingsFile(path, settings);
}

}  // namespace pelkor::scenes
