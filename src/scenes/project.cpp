#include "scenes/project.h"

namespace pelkor::scenes {

namespace {

bool Holds(const Scene& scene, const SceneFields& fields) {
  return scene.Address == fields.Address && scene.Delay == fields.Delay &&
         scene.Position == fields.Position && scene.Speed == fields.Speed;
}

// True when some scene in use of `list` differs from what `set` would make it.
template <typename Differs>
bool AnyInUse(const SceneList& list, Differs differs) {
  for (int i = 0; i <= list.LastScene(); ++i) {
    if (differs(list[i])) return true;
  }
  return false;
}

}  // namespace

void Project::Commit(bool changed) {
  if (changed) revision_ = ++last_issued_;
}

void Project::Load(const SceneTable& table) {
  scenes_.Load(table);
  Commit(true);
}

void Project::Reset(const std::string& name, std::int32_t delay) {
  scenes_.Reset(name, delay);
  Commit(true);
}

bool Project::Store(int index, const SceneFields& fields) {
  if (!scenes_.InUse(index)) return false;
  const bool changed = !Holds(scenes_[index], fields);
  scenes_.Store(index, fields);
  Commit(changed);
  return true;
}

bool Project::Rename(int index, const std::string& name) {
  const bool changed = scenes_.InUse(index) && scenes_[index].Name != name;
  const bool done = scenes_.Rename(index, name);
  Commit(done && changed);
  return done;
}

int Project::InsertAfter(int after, const std::string& name) {
  const int slot = scenes_.InsertAfter(after, name);
  Commit(slot >= 0);
  return slot;
}

bool Project::Delete(int index) {
  const bool done = scenes_.Delete(index);
  Commit(done);
  return done;
}

bool Project::Swap(int a, int b) {
  const bool changed = scenes_.InUse(a) && scenes_.InUse(b) && scenes_[a] != scenes_[b];
  const bool done = scenes_.Swap(a, b);
  Commit(done && changed);
  return done;
}

void Project::SetAllAddresses(std::uint8_t address) {
  const bool changed = AnyInUse(scenes_, [&](const Scene& s) { return s.Address != address; });
  scenes_.SetAllAddresses(address);
  Commit(changed);
}

void Project::SetAllDelays(std::int32_t delay) {
  const bool changed = AnyInUse(scenes_, [&](const Scene& s) { return s.Delay != delay; });
  scenes_.SetAllDelays(delay);
  Commit(changed);
}

void Project::SetAllSpeeds(std::int32_t speed) {
  const bool changed = AnyInUse(scenes_, [&](const Scene& s) {
    for (std::int32_t v : s.Speed) {
      if (v != speed) return true;
    }
    return false;
  });
  scenes_.SetAllSpeeds(speed);
  Commit(changed);
}

void Project::ClearChannel(int channel_index) {
  const auto i = static_cast<std::size_t>(channel_index);
  bool changed = false;
  for (int k = 0; k <= scenes_.LastScene(); ++k) {
    const Scene& scene = scenes_[k];
    if (scene.Position[i] == 0 && scene.Speed[i] == 0) continue;
    SceneFields fields{scene.Address, scene.Delay, scene.Position, scene.Speed};
    fields.Position[i] = 0;
    fields.Speed[i] = 0;
    scenes_.Store(k, fields);
    changed = true;
  }
  Commit(changed);
}

void Project::SetOptions(const channels::ChannelOptions& options) {
  const bool changed = options_.ChannelInverted != options.ChannelInverted ||
                       options_.ChannelBinary != options.ChannelBinary;
  options_ = options;
  Commit(changed);
}

void Project::SetInvertedSelections(const std::vector<int>& selections) {
  SetSelections(&channels::ChannelOptions::InvertedSelections, selections);
}

void Project::SetBinarySelections(const std::vector<int>& selections) {
  SetSelections(&channels::ChannelOptions::BinarySelections, selections);
}

void Project::SetSelections(std::vector<int> channels::ChannelOptions::*which,
                            const std::vector<int>& selections) {
  channels::ChannelOptions next = options_;
  next.*which = selections;
  next.RebuildFlags();
  SetOptions(next);
}

}  // namespace pelkor::scenes
