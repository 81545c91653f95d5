#pragma once
// What goes on the line when a scene is shown, and when every channel is switched off: the window
// (showing a scene, stopping the list's playback, emptying the list) and pelkorctl play send these
// frames through the functions below and build them nowhere else.

#include <cstddef>
#include <cstdint>

#include "channels/channel_options.h"
#include "link/byte_sink.h"
#include "scenes/scene_table.h"

namespace pelkor::exec {

// The address the window's scene address field holds for a stored address: the field's range is
// 0..link::kMaxAddress, so the 255 a foreign project file may hold becomes the highest (255 is a
// sync byte, and a frame without its address would reach every controller).
int SceneFieldAddress(std::uint8_t stored);

// The 18 move frames that show `scene`: channel 1 to 18 in order, each what CommandFor gives in the
// scene-display context (a proportional channel that is off: position 0 at speed 20; a two-state
// channel: its on or off level), addressed to `address`.
void SendScene(link::ByteSink& out, const scenes::Scene& scene,
               const channels::ChannelOptions& options, int address);
// The same, addressed to SceneFieldAddress(scene.Address).
void SendScene(link::ByteSink& out, const scenes::Scene& scene,
               const channels::ChannelOptions& options);

// The bytes SendScene puts on the line for any scene: 18 frames, each with its address.
std::size_t SceneFrameBytes();

// Every channel off: channels 1..18 at position 0, speed 20, at address 0 (the channels of the
// usual single controller), whatever addresses the scenes have; 90 bytes. Stop during playback of
// the list sends it, and so does the list emptied by a delete.
void SendPlaybackStop(link::ByteSink& out);

}  // namespace pelkor::exec
