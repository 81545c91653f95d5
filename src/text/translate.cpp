#include "text/translate.h"

#include <libintl.h>

#include <cstring>

namespace pelkor::text {

const char* Tr(const char* source) {
  if (source == nullptr || *source == '\0') return "";
  return dgettext(kDomain, source);
}

std::string Tr(const std::string& source) {
  return Tr(source.c_str());
}

const char* TrContext(const char* context, const char* source) {
  // gettext's own convention for a context: "context\004source" is the key.
  std::string key = std::string(context) + '\004' + source;
  const char* found = dgettext(kDomain, key.c_str());
  // An untranslated key comes back as the very pointer passed in.
  return found == key.c_str() ? source : found;
}

std::string TrCount(long long n, const char* one, const char* few, const char* many) {
  const unsigned long count = n < 0 ? 0UL : static_cast<unsigned long>(n);
  const char* found = dngettext(kDomain, one, many, count);
  // gettext answers an untranslated text with one of the two pointers it was given, by the
  // English rule; the Polish source then picks its own form.
  if (found == one || found == many) {
    const long long units = n % 10;
    const long long tens = n % 100;
    found = n == 1                                                             ? one
            : units >= 2 && units <= 4 && !(tens >= 12 && tens <= 14) ? few
                                                                              : many;
  }
  return Fill(found, {std::to_string(n)});
}

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  for (std::size_t k = 0; k < pattern.size(); ++k) {
    if (pattern[k] == '{' && k + 2 < pattern.size() && pattern[k + 2] == '}' &&
        pattern[k + 1] >= '0' && pattern[k + 1] <= '9') {
      const auto index = static_cast<std::size_t>(pattern[k + 1] - '0');
      if (index < args.size()) {
        out += *(args.begin() + index);
        k += 2;
        continue;
      }
    }
    out += pattern[k];
  }
  return out;
}

}  // namespace pelkor::text
