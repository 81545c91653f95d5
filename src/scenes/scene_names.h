#pragma once
// The names the program gives the scenes it makes itself (a fresh list's one scene, a take's
// scenes). A scene's name is data of the project file, not a text of the program: a new scene
// takes its name in the language in force when it is made, and keeps it from then on, whatever
// language later reads the file.

#include <string>
#include <string_view>

namespace pelkor::scenes {

// A name for a new scene from `shown`, the program's text in the chosen language (UTF-8), and
// `source`, the same text in Polish: `shown` as scene-name bytes (Windows-1250) when it can be one
// (NameFromUtf8: every character in the code page, 1 to kMaxNameBytes bytes, no control
// character), `source`'s otherwise.
std::string GivenSceneName(std::string_view shown, std::string_view source);

// kEmptySceneName in the chosen language: "Pusta scena", "Empty scene", as scene-name bytes.
std::string EmptySceneName();

}  // namespace pelkor::scenes
