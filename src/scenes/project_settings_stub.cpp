// STAND-IN, dropped when the show core's real settings arrive: the channel's label only.

#include "scenes/project_settings.h"

namespace pelkor::scenes {

std::string ProjectSettings::ChannelLabel(int channel) const {
  const std::string& name = channel_names[static_cast<std::size_t>(channel - 1)];
  return name.empty() ? "Kanał " + std::to_string(channel) : name;
}

}  // namespace pelkor::scenes
