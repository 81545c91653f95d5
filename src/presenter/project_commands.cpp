#include "presenter/project_commands.h"

namespace pelkor::presenter {

// Not built yet: each does nothing, so none seems to work before it does.
void ProjectCommands::MenuNewFile() {}
void ProjectCommands::MenuOpenFile() {}
void ProjectCommands::MenuSaveFileAs() {}
void ProjectCommands::MenuSaveFile() {}

bool ProjectCommands::OnClose() {
  // No handler sets Modified until the project commands exist, so closing loses nothing yet.
  port_.CloseCOM();
  return true;
}

}  // namespace pelkor::presenter
