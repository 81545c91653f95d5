#include "presenter/first_states.h"

#include <algorithm>
#include <initializer_list>

#include "presenter/ids.h"

namespace pelkor::presenter {
namespace {

bool In(std::initializer_list<int> ids, int id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

bool FirstEnabled(int id) {
  // The key labels only show which keys move a channel: they stay grey and disabled for good.
  const bool key_label = (id > ids::UpperKeyLabelId(0) && id <= ids::UpperKeyLabelId(18)) ||
                         (id > ids::LowerKeyLabelId(0) && id <= ids::LowerKeyLabelId(18));
  return !key_label && !In({ids::kDeleteScene, ids::kSceneOrderControl, ids::kExecAddress,
                            ids::kWxStaticText58},
                           id);
}

bool FirstChecked(int id) {
  return id == ids::kSignalEnable;
}

bool FirstMarked(int id) {
  return In({ids::PortMenuId(0), ids::kMenuBaud9600, ids::kMenuUserButtonRAM}, id);
}

}  // namespace pelkor::presenter
