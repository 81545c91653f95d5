/*
 * Looks the command-line tools' English texts up with gettext in their own domain, which
 * UseToolLanguage must bind to the catalogue folder before the first lookup.
 */
#include "text/tool_text.h"

#include <libintl.h>

#include "text/language.h"
#include "text/translate.h"

namespace pelkor::text {

const char* En(const char* source) {
  if (source == nullptr || *source == '\0') return "";
  return dgettext(kToolDomain, source);
}

std::string En(const std::string& source) {
  return En(source.c_str());
}

std::string EnCount(long long n, const char* one, const char* other) {
  // A negative n takes the plural form for 0 but is still printed as it is: -3 with "{0} records"
  // gives "-3 records".
  const unsigned long count = n < 0 ? 0UL : static_cast<unsigned long>(n);
  return Fill(dngettext(kToolDomain, one, other, count), {std::to_string(n)});
}

std::string UseToolLanguage() {
  const std::string catalogues = CatalogueFolder();
  // The tools speak English, their sources' language, and every language of their catalogue.
  const std::string chosen = UseDesktopLanguage(catalogues, [&catalogues](const std::string& l) {
    return l == kFallbackLanguage || HasCatalogue(catalogues, l, kToolDomain);
  });
  bindtextdomain(kToolDomain, catalogues.c_str());
  // gettext would otherwise convert translations to the locale's own character set.
  bind_textdomain_codeset(kToolDomain, "UTF-8");
  return chosen;
}

}  // namespace pelkor::text
