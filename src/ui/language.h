#pragma once
// The window's language, chosen once (text/language.h): the program's own texts through its
// catalogue, and the toolkit's texts (wx's stock buttons such as the progress dialog's Cancel, GTK's
// file dialogs) through the toolkit's catalogues for the same language, so the whole window speaks
// one language.

#include <string>

namespace pelkor::ui {

// Call after the toolkit has started and before the window is built. Returns the language.
std::string UseWindowLanguage();

}  // namespace pelkor::ui
