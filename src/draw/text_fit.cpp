/*
 * Turns arbitrary bytes into text cairo accepts, and shortens such text by measuring candidates in
 * the context's current font, so the caller must set the font and size before calling FitText.
 */
#include "draw/text_fit.h"

#include <vector>

#include "scenes/cp1250.h"

namespace pelkor::draw {
namespace {

constexpr std::string_view kEllipsis = "\u2026";
constexpr std::string_view kReplacement = "\uFFFD";

double Width(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  return extents.x_advance;
}

}  // namespace

std::string DrawableText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    if (scenes::NextUtf8(text, pos)) {
      out.append(text.substr(start, pos - start));
    } else {
      out.append(kReplacement);
      ++pos;
    }
  }
  return out;
}

std::string FitText(cairo_t* cr, std::string_view name, std::string_view suffix, double width) {
  const std::string whole_name = DrawableText(name);
  const std::string tail = DrawableText(suffix);
  if (Width(cr, whole_name + tail) <= width) return whole_name + tail;
  // Where each character of the name ends: a cut falls only there.
  std::vector<std::size_t> ends;
  // The result can be ignored here: DrawableText has already made every character well-formed.
  for (std::size_t pos = 0; pos < whole_name.size();) {
    scenes::NextUtf8(whole_name, pos);
    ends.push_back(pos);
  }
  // With 0 characters, or an empty name, what remains is the ellipsis and the tail.
  const auto shortened = [&](std::size_t chars) {
    std::string start = whole_name.substr(0, chars == 0 ? 0 : ends[chars - 1]);
    while (!start.empty() && start.back() == ' ') start.pop_back();
    return start + std::string(kEllipsis) + tail;
  };
  // The widest start that fits; a longer start is never narrower, so halving finds it.
  std::size_t fits = 0, too_long = ends.size();
  // The start of `fits` characters is the answer so far; `too_long` begins at the whole name,
  // already found too wide. With 5 characters of which 3 fit, mid runs 2, 3, 4 and the loop ends
  // at fits 3, too_long 4.
  while (too_long - fits > 1) {
    const std::size_t mid = (fits + too_long) / 2;
    if (Width(cr, shortened(mid)) <= width) {
      fits = mid;
    } else {
      too_long = mid;
    }
  }
  return shortened(fits);
}

}  // namespace pelkor::draw
