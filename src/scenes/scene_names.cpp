#include "scenes/scene_names.h"

#include "scenes/cp1250.h"
#include "scenes/scene_table.h"
#include "text/translate.h"

namespace pelkor::scenes {

std::string GivenSceneName(std::string_view shown, std::string_view source) {
  TextConversion name = NameFromUtf8(shown);
  // The Polish sources are all Windows-1250; a catalogue's text may not be.
  if (!name.ok()) name = NameFromUtf8(source);
  return name.bytes;
}

std::string EmptySceneName() {
  return GivenSceneName(text::Tr(kEmptySceneName), kEmptySceneName);
}

}  // namespace pelkor::scenes
