#pragma once
// The families alone on fake services now stand up through rig.h; this name stays for tests
// written against it.

#include "rig.h"

namespace pelkor::presenter::test {

using FamilyStage = Families;

}  // namespace pelkor::presenter::test
