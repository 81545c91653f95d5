/*
 * Labels a channel with its stored name, or with a translated, numbered one when that is empty or
 * the number is outside 1..18.
 */
#include "project_settings.h"

#include "text/translate.h"

namespace pelkor::scenes {

std::string ProjectSettings::ChannelLabel(int channel) const {
  if (channel >= 1 && channel <= kChannelCount) {
    const std::string& name = channel_names[static_cast<std::size_t>(channel - 1)];
    if (!name.empty()) return name;
  }
  return text::Fill(text::Tr("Kanał {0}"), {std::to_string(channel)});
}

}  // namespace pelkor::scenes
