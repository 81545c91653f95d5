#include "presenter/global_controls.h"

namespace pelkor::presenter {

// Not built yet: each does nothing, so none seems to work before it does.
void GlobalControls::GlobalSpeedScroll() {}
void GlobalControls::SignalEnableClick() {}
void GlobalControls::OnOffAllClick() {}

}  // namespace pelkor::presenter
