// Feeds arbitrary bytes to the reader of the settings kept beside a project. Beyond the
// sanitizers' checks it stops on any broken promise of "read whole, or reported and defaults":
//  - a file not read leaves the defaults and says why in one line of text (a newer file too);
//  - a file read writes back as text that reads as the same settings, and writing those again
//    gives the same text byte for byte.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_text.h"
#include "scenes/project_settings_file.h"

namespace {

using pelkor::scenes::ProjectSettings;

bool Same(const ProjectSettings& a, const ProjectSettings& b) {
  return a.channel_names == b.channel_names &&
         a.units_per_second_per_speed == b.units_per_second_per_speed &&
         a.soundtrack == b.soundtrack;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pelkor::scenes;
  const std::string text(reinterpret_cast<const char*>(data), size);
  ProjectSettings settings;
  settings.channel_names[0] = "marked";
  const SettingsRead read = DecodeSettings(text, settings);
  if (read.status != SettingsStatus::kRead) {
    FUZZ_REQUIRE(read.status == SettingsStatus::kDamaged || read.status == SettingsStatus::kNewer);
    FUZZ_REQUIRE(pelkor::fuzz::IsOneLineOfText(read.problem));
    FUZZ_REQUIRE(Same(settings, ProjectSettings{}));
    return 0;
  }
  FUZZ_REQUIRE(read.problem.empty());
  const std::string written = EncodeSettings(settings);
  ProjectSettings again;
  FUZZ_REQUIRE(DecodeSettings(written, again).status == SettingsStatus::kRead);
  FUZZ_REQUIRE(Same(again, settings));
  FUZZ_REQUIRE(EncodeSettings(again) == written);
  return 0;
}
