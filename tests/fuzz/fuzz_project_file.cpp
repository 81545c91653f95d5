// Feeds arbitrary bytes to the project reader. Beyond the sanitizers' checks it stops on any
// broken promise of the reader: the list must stay within the table, every record after it must
// be cleared, every scene must hold only values within their ranges (what the controller reads as
// meant), what was read must survive being written and read again unchanged, and written again
// it may only be doubted for its names, never for damage to the file's structure or its values.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "fuzz_text.h"
#include "scenes/cp1250.h"
#include "scenes/project_file.h"

namespace {

using pelkor::channels::ChannelOptions;
using pelkor::scenes::ReadProblem;
using pelkor::scenes::ReadWarning;
using pelkor::scenes::Scene;
using pelkor::scenes::SceneTable;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Two tables reused across runs: allocating 2 x 2000 records per input would cost the fuzzer
  // most of its speed. Every run overwrites them whole, so no run sees the previous one.
  static const auto table = std::make_unique<SceneTable>();
  static const auto again = std::make_unique<SceneTable>();
  ChannelOptions options;
  const pelkor::scenes::FileResult read =
      pelkor::scenes::DecodeProject(data, size, *table, options);
  if (!read) {
    FUZZ_REQUIRE(size > pelkor::scenes::kMaxProjectFileBytes);
    return 0;
  }
  const int count = table->CountInUse();
  FUZZ_REQUIRE(count <= pelkor::scenes::kSceneCapacity);
  const Scene cleared{};
  for (int i = count; i < pelkor::scenes::kSceneCapacity; ++i) FUZZ_REQUIRE((*table)[i] == cleared);
  for (int i = 0; i < count; ++i) {
    const Scene& scene = (*table)[i];
    FUZZ_REQUIRE(scene.Address <= pelkor::link::kMaxAddress);
    for (std::size_t j = 0; j < scene.Position.size(); ++j) {
      FUZZ_REQUIRE(scene.Position[j] >= 0 && scene.Position[j] <= pelkor::channels::kMaxPosition);
      FUZZ_REQUIRE(scene.Speed[j] >= 0 && scene.Speed[j] <= pelkor::channels::kMaxSpeed);
    }
    const std::string& name = scene.Name;
    FUZZ_REQUIRE(!name.empty() && name.size() <= pelkor::scenes::kMaxNameBytes);
    if (!pelkor::scenes::HasUndefinedCp1250(name)) {
      FUZZ_REQUIRE(pelkor::scenes::Utf8ToCp1250(pelkor::scenes::Cp1250ToUtf8(name)).bytes == name);
    }
  }

  std::vector<ReadWarning> about_content;
  for (const ReadWarning& w : read.warnings) {
    FUZZ_REQUIRE((w.count > 0) == (w.problem != ReadProblem::kEmpty));
    FUZZ_REQUIRE(w.scene >= -1 && w.scene <= count);
    FUZZ_REQUIRE(!pelkor::scenes::DescribeReadWarning(w).empty());
    if (w.problem == ReadProblem::kControlBytes) about_content.push_back(w);
  }

  const std::vector<std::uint8_t> disk = pelkor::scenes::EncodeProject(*table, options);
  ChannelOptions again_options;
  const pelkor::scenes::FileResult read_again =
      pelkor::scenes::DecodeProject(disk.data(), disk.size(), *again, again_options);
  FUZZ_REQUIRE(static_cast<bool>(read_again));
  FUZZ_REQUIRE(again_options == options);
  for (int i = 0; i < pelkor::scenes::kSceneCapacity; ++i) FUZZ_REQUIRE((*again)[i] == (*table)[i]);
  // Written again, the damage to the file's structure is gone; what the scenes hold stays doubtful.
  FUZZ_REQUIRE(read_again.warnings == about_content);
  return 0;
}
