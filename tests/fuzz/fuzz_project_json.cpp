// Feeds arbitrary bytes to what `pelkorctl build` reads: the JSON parse and every field check.
// Beyond the sanitizers' checks it stops on any broken promise of "refused with one line, or
// written exactly":
//  - a refusal is one line of printable UTF-8 text and leaves the channel options untouched;
//  - an accepted project is written as a file that reads back as the same table and options, and
//    dumping that file as JSON and building it again gives the same file byte for byte and the
//    same JSON text (the dump/build round trip is exact).

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/project_json.h"
#include "fuzz_text.h"
#include "scenes/project_file.h"

namespace {

using pelkor::channels::ChannelOptions;
using pelkor::scenes::Scene;
using pelkor::scenes::SceneTable;

// Options no accepted project and no cleared value looks like, to see a refusal leave them as
// they were.
ChannelOptions Marked() {
  std::array<bool, pelkor::channels::kChannelCount> inverted{};
  std::array<bool, pelkor::channels::kChannelCount> binary{};
  for (std::size_t k = 0; k < inverted.size(); ++k) {
    inverted[k] = k % 3 == 0;
    binary[k] = k % 5 == 1;
  }
  ChannelOptions options;
  options.SetFlags(inverted, binary);
  return options;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Tables reused across runs: three fresh tables of 2000 records per input would cost the fuzzer
  // most of its speed. Every accepted input clears the first table whole, and the other two are
  // overwritten whole by the reads that fill them, so no run sees the previous one.
  static const auto table = std::make_unique<SceneTable>();
  static const auto read_back = std::make_unique<SceneTable>();
  static const auto rebuilt = std::make_unique<SceneTable>();
  static const ChannelOptions marked = Marked();

  ChannelOptions options = marked;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string error = pelkor::cli::ProjectFromJsonText(text, "stdin", *table, options);
  if (!error.empty()) {
    FUZZ_REQUIRE(pelkor::fuzz::IsOneLineOfText(error));
    FUZZ_REQUIRE(options == marked);
    return 0;
  }

  const int count = table->CountInUse();
  const Scene cleared{};
  for (int i = count; i < pelkor::scenes::kSceneCapacity; ++i) FUZZ_REQUIRE((*table)[i] == cleared);

  const std::vector<std::uint8_t> disk = pelkor::scenes::EncodeProject(*table, options);
  ChannelOptions read_options;
  FUZZ_REQUIRE(static_cast<bool>(
      pelkor::scenes::DecodeProject(disk.data(), disk.size(), *read_back, read_options)));
  FUZZ_REQUIRE(read_options == options);
  for (int i = 0; i < pelkor::scenes::kSceneCapacity; ++i)
    FUZZ_REQUIRE((*read_back)[i] == (*table)[i]);

  const std::string dumped =
      pelkor::cli::FormatProjectJson(pelkor::cli::ProjectToJson(*read_back, read_options));
  ChannelOptions rebuilt_options;
  FUZZ_REQUIRE(pelkor::cli::ProjectFromJsonText(dumped, "dump", *rebuilt, rebuilt_options).empty());
  FUZZ_REQUIRE(pelkor::scenes::EncodeProject(*rebuilt, rebuilt_options) == disk);
  FUZZ_REQUIRE(pelkor::cli::FormatProjectJson(
                   pelkor::cli::ProjectToJson(*rebuilt, rebuilt_options)) == dumped);
  return 0;
}
