#include "ui/language.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/translation.h>

#include "text/language.h"

namespace pelkor::ui {

std::string UseWindowLanguage() {
  const std::string language = text::UseDesktopLanguage();
  // wx reads its own catalogue ("wxstd") with its own loader, told the language directly; a
  // missing catalogue (English, wx's own source language) is no error worth a word.
  wxLogNull quiet;
  auto* translations = new wxTranslations;
  translations->SetLanguage(wxString::FromUTF8(language));
  translations->AddStdCatalog();
  wxTranslations::Set(translations);
  return language;
}

}  // namespace pelkor::ui
