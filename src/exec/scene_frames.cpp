/*
 * Writes the frames that show a scene, or that switch the channels off, to the sink it is given.
 * The shorter SendScene and SceneFrameBytes both go through the longer SendScene, so a change to
 * its loop also changes the size that is reported.
 */
#include "scene_frames.h"

#include <algorithm>

#include "link/protocol.h"

namespace pelkor::exec {
namespace {

constexpr int kStopAddress = 0;

}  // namespace

int SceneFieldAddress(std::uint8_t stored) {
  return std::min<int>(stored, link::kMaxAddress);
}

void SendScene(link::ByteSink& out, const scenes::Scene& scene,
               const channels::ChannelOptions& options, int address) {
  for (int index = 0; index < channels::kChannelCount; ++index) {
    const auto i = static_cast<std::size_t>(index);
    // A stored position of 0 means off. Such channels get a frame too; otherwise whatever an
    // earlier scene switched on would stay on.
    const channels::ChannelCommand command =
        channels::CommandFor(options, index, channels::SendContext::kSceneDisplay,
                             scene.Position[i] != 0, scene.Position[i], scene.Speed[i]);
    link::MoveAddressCommend(out, address, index + 1, command.position, command.speed,
                             command.inverted);
  }
}

void SendScene(link::ByteSink& out, const scenes::Scene& scene,
               const channels::ChannelOptions& options) {
  SendScene(out, scene, options, SceneFieldAddress(scene.Address));
}

std::size_t SceneFrameBytes() {
  // Counted from the frames themselves: their size is the protocol's to say.
  link::ByteRecorder out;
  SendScene(out, scenes::Scene{}, channels::ChannelOptions{}, 0);
  return out.bytes.size();
}

void SendPlaybackStop(link::ByteSink& out) {
  link::StopAll(out, kStopAddress);
}

}  // namespace pelkor::exec
