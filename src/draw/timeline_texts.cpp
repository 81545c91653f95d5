#include "draw/timeline_texts.h"

#include <cmath>

#include "draw/time_axis.h"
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

std::string HoverText(const exec::ShowTime& show, const TimelineTexts& texts,
                      const TimelineHit& hit) {
  using A = TimelineHit::Area;
  if (hit.area != A::kBlock && hit.area != A::kAxis && hit.area != A::kLane) return {};
  std::string text = "Czas " + TickLabel(hit.t_s, 0.1);
  if (hit.scene >= 0) {
    const auto k = static_cast<std::size_t>(hit.scene);
    text += " · Scena " + std::to_string(hit.scene);
    if (k < texts.scene_names.size()) text += " „" + texts.scene_names[k] + "”";
  }
  if (hit.area == A::kLane && hit.has_value) {
    text += " · " + LaneLabel(show, texts, hit.lane) + ": cel " +
            std::to_string(std::lround(hit.target)) + ", model " +
            std::to_string(std::lround(hit.modelled));
  }
  return text;
}

}  // namespace pelkor::draw
