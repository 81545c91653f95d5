#pragma once
// The two worked programs the compiler, the uploader, the window and pelkorctl are all checked
// against: the scenes, and the bytes they compile to.

#include <vector>

#include "scene_builder.h"

namespace pelkor::test {

// One controller in RAM with channel 2 two-state (kRamExampleTwoState).
inline const std::vector<SceneRow> kRamExample = {{0, 10, {{1, 500, 20}, {2, 1, 1}}},
                                                  {0, 0, {{1, 600, 20}}}};
inline const std::vector<int> kRamExampleTwoState = {2};
inline constexpr const char* kRamExampleBytes =
    "ff6400 017d14 02fa54 ff000a 019614 020014 ff0000";

// Two controllers: scene 0 at address 0, scene 1 at address 1. Ten records; in EEPROM six of them
// (each step and delay record) are followed by a pause.
inline const std::vector<SceneRow> kTwoControllers = {{0, 10, {{1, 500, 20}}},
                                                      {1, 20, {{1, 250, 10}}}};
inline constexpr const char* kTwoControllersRam =
    "ff6400 017d14 ff000a ff0014 ff0000 ff6401 ff000a 013e8a ff0014 ff0000";
inline constexpr const char* kTwoControllersRom =
    "ff6500 017d14 ff000a ff0014 ff0000 ff6501 ff000a 013e8a ff0014 ff0000";

}  // namespace pelkor::test
