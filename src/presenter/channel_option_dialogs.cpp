#include "presenter/channel_option_dialogs.h"

namespace pelkor::presenter {

// Not built yet: each does nothing, so none seems to work before it does.
void ChannelOptionDialogs::MenuInvertChannel() {}
void ChannelOptionDialogs::MenuBinChannel() {}

}  // namespace pelkor::presenter
