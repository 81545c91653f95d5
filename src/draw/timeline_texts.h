#pragma once
// The timeline's texts from a project: scene names in UTF-8 and the channels' labels.

#include "draw/timeline_renderer.h"
#include "scenes/project_settings.h"
#include "scenes/scene_table.h"

namespace pelkor::draw {

TimelineTexts TextsFor(const scenes::SceneTable& table, const scenes::ProjectSettings& settings);

// What the pointer is over, in one line: "Czas 12.5 s · Scena 3 „Otwarcie” · Kanał 1: cel 500,
// model 480". Empty outside the time area.
std::string HoverText(const exec::ShowTime& show, const TimelineTexts& texts,
                      const TimelineHit& hit);

}  // namespace pelkor::draw
