#include "draw/timeline_texts.h"

#include "scenes/cp1250.h"

namespace pelkor::draw {

TimelineTexts TextsFor(const scenes::SceneTable& table, const scenes::ProjectSettings& settings) {
  TimelineTexts texts;
  const int count = table.CountInUse();
  texts.scene_names.reserve(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) texts.scene_names.push_back(scenes::Cp1250ToUtf8(table[k].Name));
  for (int c = 1; c <= channels::kChannelCount; ++c) {
    texts.channel_labels[static_cast<std::size_t>(c - 1)] = settings.ChannelLabel(c);
  }
  return texts;
}

}  // namespace pelkor::draw
