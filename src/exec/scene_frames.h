#pragma once
// What goes on the line when a scene is shown, and when playback of the list is stopped: the
// frames the window sends and pelkorctl play sends, from one place.

#include <cstddef>
#include <cstdint>

#include "channels/channel_options.h"
#include "link/byte_sink.h"
#include "scenes/scene_table.h"

namespace pelkor::exec {

// The address the window's scene address field holds for a stored address: the field's range is
// 0..254, so the 255 a foreign project file may hold becomes 254 (255 would be read as a sync
// byte, and a frame without its address would reach every controller).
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

// Stop during playback of the list: channels 1..18 off (position 0, speed 20) at address 0,
// whatever addresses the scenes have; 90 bytes.
void SendPlaybackStop(link::ByteSink& out);

}  // namespace pelkor::exec
