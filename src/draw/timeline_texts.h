#pragma once
// The timeline's texts from a project: scene names in UTF-8 and the channels' labels.

#include "draw/timeline_renderer.h"
#include "scenes/project_settings.h"
#include "scenes/scene_table.h"

namespace pelkor::draw {

TimelineTexts TextsFor(const scenes::SceneTable& table, const scenes::ProjectSettings& settings);

}  // namespace pelkor::draw
