// Feeds arbitrary bytes to the project reader. Beyond the sanitizers' checks it stops on any
// broken promise of the reader: the list must stay within the table, every record after it must
// be cleared, and what was read must survive being written and read again unchanged.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz_text.h"
#include "scenes/cp1250.h"
#include "scenes/project_file.h"

namespace {

using pelkor::channels::ChannelOptions;
using pelkor::scenes::Scene;
using pelkor::scenes::SceneTable;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Two tables reused across runs: allocating 2 x 2000 records per input would cost the fuzzer
  // most of its speed. Every run overwrites them whole, so no run sees the previous one.
  static const auto table = std::make_unique<SceneTable>();
  static const auto again = std::make_unique<SceneTable>();
  ChannelOptions options;
  if (!pelkor::scenes::DecodeProject(data, size, *table, options)) {
    FUZZ_REQUIRE(size > pelkor::scenes::kMaxProjectFileBytes);
    return 0;
  }
  const int count = table->CountInUse();
  FUZZ_REQUIRE(count <= pelkor::scenes::kSceneCapacity);
  const Scene cleared{};
  for (int i = count; i < pelkor::scenes::kSceneCapacity; ++i) FUZZ_REQUIRE((*table)[i] == cleared);
  for (int i = 0; i < count; ++i) {
    const std::string& name = (*table)[i].Name;
    FUZZ_REQUIRE(!name.empty() && name.size() <= pelkor::scenes::kMaxNameBytes);
    if (!pelkor::scenes::HasUndefinedCp1250(name)) {
      FUZZ_REQUIRE(pelkor::scenes::Utf8ToCp1250(pelkor::scenes::Cp1250ToUtf8(name)).bytes == name);
    }
  }

  const std::vector<std::uint8_t> disk = pelkor::scenes::EncodeProject(*table, options);
  ChannelOptions again_options;
  FUZZ_REQUIRE(static_cast<bool>(
      pelkor::scenes::DecodeProject(disk.data(), disk.size(), *again, again_options)));
  FUZZ_REQUIRE(again_options == options);
  for (int i = 0; i < pelkor::scenes::kSceneCapacity; ++i) FUZZ_REQUIRE((*again)[i] == (*table)[i]);
  return 0;
}
