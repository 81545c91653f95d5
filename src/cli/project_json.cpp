/*
 * Converts a project between its in-memory form (scene table, channel options, settings) and JSON.
 * Writing builds an ordered tree in ProjectToJson, which FormatProjectJson then lays out as text.
 * Reading goes from ProjectFromJsonText, which parses, to ProjectFromJson, which walks the tree
 * through small checking helpers. A helper that refuses a value throws Invalid with the field's
 * path, and ProjectFromJson turns that into its returned message. Settings pass through the
 * settings file's own encoder and decoder in both directions.
 */
#include "project_json.h"

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <sstream>

#include "link/commands.h"
#include "scenes/cp1250.h"
#include "scenes/project_settings_file.h"
#include "text/tool_text.h"
#include "text/translate.h"

namespace pelkor::cli {

using text::En;
using text::Fill;

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

std::string ToHex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (char c : bytes) {
    // Plain char may be signed, and a byte such as 0x9c would then give a negative index into the
    // digits.
    const auto b = static_cast<unsigned char>(c);
    s += digits[b >> 4];
    s += digits[b & 15];
  }
  return s;
}

// Returns -1 for anything that is not a hex digit. Upper case is accepted on input, although ToHex
// writes lower case only.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Text taken from the input, made fit for one line of a terminal: well-formed characters are kept
// except control characters (line breaks, escape sequences, C1), which show as <U+000A> as the
// JSON parser shows them, and bytes that are not UTF-8 show as <0xFF>.
std::string Printable(std::string_view text) {
  std::string out;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    const std::optional<char32_t> c = scenes::NextUtf8(text, pos);
    // Enough for the longest form written here, <U+009F>, which is eight characters and the
    // terminator.
    char shown[16];
    if (!c) {
      // Only this one byte is stepped over, so decoding is tried again from the very next byte.
      std::snprintf(shown, sizeof shown, "<0x%02X>", static_cast<unsigned char>(text[pos++]));
      out += shown;
    } else if (*c < 0x20 || (*c >= 0x7F && *c <= 0x9F)) {
      std::snprintf(shown, sizeof shown, "<U+%04X>", static_cast<unsigned>(*c));
      out += shown;
    } else {
      // Copies the character's original bytes, from where it began to where NextUtf8 left pos.
      out.append(text.substr(start, pos - start));
    }
  }
  return out;
}

// Tells Format which objects and arrays to keep on one line: those with no object or array inside.
bool IsContainerOfScalars(const ordered_json& j) {
  if (!j.is_structured()) return false;
  for (const auto& item : j) {
    if (item.is_structured()) return false;
  }
  return true;
}

// Recursive layout. The caller has already written the padding before the value, so `indent`
// matters only for the lines that follow. A channel entry such as {"position": 500, "speed": 20}
// holds scalars only and stays on one line, while the array around it puts each entry on its own
// line, two spaces deeper.
void Format(const ordered_json& j, int indent, std::ostringstream& out) {
  const std::string pad(static_cast<std::size_t>(indent), ' ');
  const std::string inner(static_cast<std::size_t>(indent + 2), ' ');
  if (!j.is_structured()) {
    // dump() quotes and escapes strings, and throws on one that is not UTF-8, so raw name bytes
    // must be converted before they enter the tree.
    out << j.dump();
  } else if (j.empty()) {
    out << (j.is_object() ? "{}" : "[]");
  } else if (IsContainerOfScalars(j)) {
    out << (j.is_object() ? "{" : "[");
    bool first = true;
    for (auto it = j.begin(); it != j.end(); ++it, first = false) {
      if (!first) out << ", ";
      // Building a JSON string from the key gets it quoted and escaped as values are. key() may be
      // called only while iterating an object, hence the test.
      if (j.is_object()) out << json(it.key()).dump() << ": ";
      out << it->dump();
    }
    out << (j.is_object() ? "}" : "]");
  } else {
    out << (j.is_object() ? "{\n" : "[\n");
    bool first = true;
    for (auto it = j.begin(); it != j.end(); ++it, first = false) {
      if (!first) out << ",\n";
      out << inner;
      if (j.is_object()) out << json(it.key()).dump() << ": ";
      Format(*it, indent + 2, out);
    }
    out << "\n" << pad << (j.is_object() ? "}" : "]");
  }
}

// Validation stops at the first problem; each check throws this with the field's path.
struct Invalid {
  std::string message;
};

// Refuses unknown fields, so a misspelled optional one such as "setings" is reported instead of
// silently ignored. Missing fields are not noticed here; Field reports them.
void CheckFields(const json& j, const std::string& where,
                 std::initializer_list<const char*> known) {
  if (!j.is_object()) throw Invalid{Fill(En("{0} must be an object"), {where})};
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool found = false;
    for (const char* k : known) found = found || it.key() == k;
    if (!found) {
      throw Invalid{Fill(En("{0}: unknown field \"{1}\""), {where, Printable(it.key())})};
    }
  }
}

// The returned reference points into `j`, which must outlive its use.
const json& Field(const json& j, const std::string& where, const char* name) {
  const auto it = j.find(name);
  if (it == j.end()) throw Invalid{Fill(En("{0} is missing"), {where + "." + name})};
  return *it;
}

// `where` is the full path shown in the message. A number written as 1.0 is a float to the parser
// and is refused, even though its value is whole.
std::int64_t Integer(const json& j, const std::string& where, std::int64_t min, std::int64_t max) {
  const std::string range = std::to_string(min) + ".." + std::to_string(max);
  if (!j.is_number_integer()) {
    throw Invalid{Fill(En("{0} must be an integer {1}"), {where, range})};
  }
  // A value stored as unsigned is compared as unsigned, since one above the int64 range would turn
  // negative if read as signed. That branch does not test `min`, which is enough while the callers
  // pass 0.
  const bool fits = j.is_number_unsigned()
                        ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(max)
                        : j.get<std::int64_t>() >= min && j.get<std::int64_t>() <= max;
  if (!fits) throw Invalid{Fill(En("{0} is {1}, outside {2}"), {where, j.dump(), range})};
  return j.get<std::int64_t>();
}

bool Boolean(const json& j, const std::string& where) {
  if (!j.is_boolean()) throw Invalid{Fill(En("{0} must be true or false"), {where})};
  return j.get<bool>();
}

// Hands back the same reference, so the check can wrap a Field call.
const json& Array(const json& j, const std::string& where) {
  if (!j.is_array()) throw Invalid{Fill(En("{0} must be an array"), {where})};
  return j;
}

// Returns the scene's name as raw bytes, from "name_bytes" if present and otherwise from "name".
// Either field alone is enough, but a "name" that is not a string is refused even when
// "name_bytes" decides.
std::string NameBytes(const json& scene, const std::string& where) {
  const std::size_t max = scenes::kMaxNameBytes;
  const std::string bytes_where = where + ".name_bytes";
  if (const auto it = scene.find("name"); it != scene.end() && !it->is_string()) {
    throw Invalid{Fill(En("{0} must be a string"), {where + ".name"})};
  }
  if (const auto it = scene.find("name_bytes"); it != scene.end()) {
    if (!it->is_string()) {
      throw Invalid{Fill(En("{0} must be a string of hex digits"), {bytes_where})};
    }
    const std::string& hex = it->get_ref<const std::string&>();
    // Checked before the loop, which reads the digits in pairs and would otherwise run past the
    // last one.
    if (hex.size() % 2 != 0) {
      throw Invalid{Fill(En("{0} has an odd number of hex digits"), {bytes_where})};
    }
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
      const int hi = HexDigit(hex[i]);
      const int lo = HexDigit(hex[i + 1]);
      if (hi < 0 || lo < 0) {
        throw Invalid{Fill(En("{0} holds a character that is not hex"), {bytes_where})};
      }
      // "9c" gives 9 * 16 + 12 = 156, the byte 0x9c.
      bytes += static_cast<char>(hi * 16 + lo);
    }
    // An empty name must not get through: the scenes in use end at the first empty name, so it
    // would hide every scene after it.
    if (bytes.empty() || bytes.size() > max) {
      throw Invalid{Fill(En("{0} is {1} bytes, not 1..{2} bytes"),
                         {bytes_where, std::to_string(bytes.size()), std::to_string(max)})};
    }
    return bytes;
  }
  const json& name = Field(scene, where, "name");
  // The type was checked at the top, so get_ref cannot throw here.
  const scenes::TextConversion r = scenes::NameFromUtf8(name.get_ref<const std::string&>());
  if (!r.ok()) throw Invalid{where + ".name: " + r.message};
  return r.bytes;
}

// Writes into `scene` field by field, so a refusal partway leaves it half filled.
void ReadScene(const json& j, const std::string& where, scenes::Scene& scene) {
  CheckFields(j, where, {"name", "name_bytes", "address", "delay", "channels"});
  scene.Name = NameBytes(j, where);
  // Integer checks the range before the cast narrows the value, so an oversized number is refused
  // instead of wrapping.
  scene.Address = static_cast<std::uint8_t>(
      Integer(Field(j, where, "address"), where + ".address", 0, link::kMaxAddress));
  scene.Delay = static_cast<std::int32_t>(
      Integer(Field(j, where, "delay"), where + ".delay", 0, link::kMaxDelay));
  const std::string channels_where = where + ".channels";
  const json& channels = Array(Field(j, where, "channels"), channels_where);
  // The exact count is settled first because the loop uses k as an index into Position and Speed.
  if (channels.size() != static_cast<std::size_t>(channels::kChannelCount)) {
    throw Invalid{Fill(En("{0} must hold {1} entries, not {2}"),
                       {channels_where, std::to_string(channels::kChannelCount),
                        std::to_string(channels.size())})};
  }
  for (std::size_t k = 0; k < channels.size(); ++k) {
    // Builds paths such as "scenes[2].channels[5]", to which the field name is added.
    const std::string at = channels_where + "[" + std::to_string(k) + "]";
    CheckFields(channels[k], at, {"position", "speed"});
    scene.Position[k] = static_cast<std::int32_t>(
        Integer(Field(channels[k], at, "position"), at + ".position", 0, channels::kMaxPosition));
    scene.Speed[k] = static_cast<std::int32_t>(
        Integer(Field(channels[k], at, "speed"), at + ".speed", 0, channels::kMaxSpeed));
  }
}

}  // namespace

namespace {

// The settings as the project's "settings" object: the settings file's members without its
// format and version, so the file's writer and reader stay the only owners of those members.
ordered_json SettingsToJson(const scenes::ProjectSettings& settings) {
  ordered_json members = ordered_json::parse(scenes::EncodeSettings(settings));
  members.erase("format");
  members.erase("version");
  return members;
}

scenes::ProjectSettings SettingsFromJson(const json& members) {
  if (!members.is_object()) throw Invalid{Fill(En("{0} must be an object"), {"settings"})};
  // Works on a copy, because the decoder expects a whole settings file: the format and version
  // that SettingsToJson removed are put back, replacing any members the input has under those
  // names.
  json file = members;
  file["format"] = scenes::kSettingsFormat;
  file["version"] = scenes::kSettingsVersion;
  scenes::ProjectSettings settings;
  const scenes::SettingsRead read = scenes::DecodeSettings(file.dump(), settings);
  // Any status but kRead counts as a refusal and carries the decoder's own explanation.
  if (read.status != scenes::SettingsStatus::kRead) throw Invalid{"settings: " + read.problem};
  return settings;
}

}  // namespace

ordered_json ProjectToJson(const scenes::SceneTable& table, const channels::ChannelOptions& options,
                           const scenes::ProjectSettings* settings) {
  ordered_json project;
  // ordered_json keeps its members in a vector, so adding another member to `project` can move
  // this one. `flags` must not be used once "scenes" is added, nor `list` once "settings" is.
  ordered_json& flags = project["channels"] = ordered_json::array();
  for (std::size_t k = 0; k < static_cast<std::size_t>(channels::kChannelCount); ++k) {
    // A braced list of pairs that each start with a string becomes a JSON object, not an array of
    // arrays.
    flags.push_back(
        {{"inverted", options.ChannelInverted[k]}, {"two_state", options.ChannelBinary[k]}});
  }
  ordered_json& list = project["scenes"] = ordered_json::array();
  const int count = table.CountInUse();
  for (int s = 0; s < count; ++s) {
    const scenes::Scene& scene = table[s];
    ordered_json item;
    item["name"] = scenes::Cp1250ToUtf8(scene.Name);
    // Written only when the text form could not be turned back into the same bytes or would be
    // refused on reading.
    if (scenes::HasUndefinedCp1250(scene.Name) || scenes::HasControlBytes(scene.Name)) {
      item["name_bytes"] = ToHex(scene.Name);
    }
    item["address"] = scene.Address;
    item["delay"] = scene.Delay;
    ordered_json& channels = item["channels"] = ordered_json::array();
    for (std::size_t k = 0; k < scene.Position.size(); ++k) {
      channels.push_back({{"position", scene.Position[k]}, {"speed", scene.Speed[k]}});
    }
    list.push_back(std::move(item));
  }
  if (settings != nullptr && !scenes::IsDefault(*settings)) {
    project["settings"] = SettingsToJson(*settings);
  }
  return project;
}

std::string FormatProjectJson(const ordered_json& project) {
  std::ostringstream out;
  Format(project, 0, out);
  out << "\n";
  return out.str();
}

// Checks settings first, then channel flags, then scenes. Results for `options` and `settings` are
// held in locals and stored only after the last scene has passed, whereas scenes go straight into
// `table`.
std::string ProjectFromJson(const json& project, scenes::SceneTable& table,
                            channels::ChannelOptions& options, scenes::ProjectSettings* settings) {
  try {
    const std::string whole = En("the project");
    CheckFields(project, whole, {"channels", "scenes", "settings"});
    scenes::ProjectSettings read_settings;
    // Without a "settings" member, read_settings keeps its defaults, and those are what the caller
    // receives.
    if (const auto it = project.find("settings"); it != project.end()) {
      read_settings = SettingsFromJson(*it);
    }
    const json& flags = Array(Field(project, whole, "channels"), "channels");
    if (flags.size() != static_cast<std::size_t>(channels::kChannelCount)) {
      throw Invalid{Fill(
          En("{0} must hold {1} entries, not {2}"),
          {"channels", std::to_string(channels::kChannelCount), std::to_string(flags.size())})};
    }
    std::array<bool, channels::kChannelCount> inverted{};
    std::array<bool, channels::kChannelCount> binary{};
    for (std::size_t k = 0; k < flags.size(); ++k) {
      const std::string at = "channels[" + std::to_string(k) + "]";
      CheckFields(flags[k], at, {"inverted", "two_state"});
      inverted[k] = Boolean(Field(flags[k], at, "inverted"), at + ".inverted");
      binary[k] = Boolean(Field(flags[k], at, "two_state"), at + ".two_state");
    }
    const json& list = Array(Field(project, whole, "scenes"), "scenes");
    // Must come before the loop, which uses each list position as an index into the table.
    if (list.size() > static_cast<std::size_t>(scenes::kSceneCapacity)) {
      throw Invalid{Fill(En("scenes holds {0} scenes, at most {1}"),
                         {std::to_string(list.size()), std::to_string(scenes::kSceneCapacity)})};
    }
    // Up to here a refusal leaves `table` as it was; from here on it may be partly filled.
    table.ClearAllScenes();
    for (std::size_t s = 0; s < list.size(); ++s) {
      ReadScene(list[s], "scenes[" + std::to_string(s) + "]", table[static_cast<int>(s)]);
    }
    options.SetFlags(inverted, binary);
    if (settings != nullptr) *settings = read_settings;
  } catch (const Invalid& e) {
    return e.message;
  }
  return {};
}

std::string ProjectFromJsonText(std::string_view text, const std::string& source,
                                scenes::SceneTable& table, channels::ChannelOptions& options,
                                scenes::ProjectSettings* settings) {
  json project;
  try {
    project = json::parse(text);
  } catch (const json::exception& e) {
    // A syntax error, or a number too large for a double (out_of_range, not parse_error).
    // nlohmann prefixes its messages with an internal tag such as
    // "[json.exception.parse_error.101]".
    std::string what = e.what();
    // rfind with position 0 can match only at the very start, so a message without the tag is kept
    // whole.
    if (const auto end = what.find("] ");
        what.rfind("[json.", 0) == 0 && end != std::string::npos) {
      // Drops the tag with its "] ": for the 32-character tag above, the bracket is at index 31
      // and 33 characters go.
      what.erase(0, end + 2);
    }
    // The message quotes what was read last, which may hold any byte of the input.
    return Fill(En("{0} is not valid JSON: {1}"), {source, Printable(what)});
  }
  return ProjectFromJson(project, table, options, settings);
}

}  // namespace pelkor::cli
