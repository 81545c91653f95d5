/*
 * Turns a live move into an ordinary frame written straight to this port.
 */
#include "port.h"

#include "protocol.h"

namespace pelkor::link {

void Port::SendLiveMove(int address, int channel, int position, int speed, bool inverted) {
  MoveAddressCommend(*this, address, channel, position, speed, inverted);
}

}  // namespace pelkor::link
