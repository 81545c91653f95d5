#include "presenter/list_editing.h"

namespace pelkor::presenter {

// Not built yet: each does nothing, so none seems to work before it does.
void ListEditing::AddSceneClick() {}
void ListEditing::DeleteSceneClick() {}
void ListEditing::SceneOrderControlUp() {}
void ListEditing::SceneOrderControlDown() {}
void ListEditing::SceneListSelected() {}
void ListEditing::SceneListDoubleClicked() {}
void ListEditing::ForAllScenesSelected() {}

}  // namespace pelkor::presenter
