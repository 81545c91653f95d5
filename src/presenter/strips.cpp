#include "presenter/strips.h"

namespace pelkor::presenter {

// Not built yet: each does nothing, so none seems to work before it does.
void Strips::WxEditEnter(int) {}
void Strips::WxSliderScroll(int) {}
void Strips::WxCheckBoxClick(int) {}
void Strips::PelkorFrmKeyDown(int) {}

}  // namespace pelkor::presenter
