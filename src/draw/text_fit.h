#pragma once
// Texts fitted into a width on cairo: a long name gives way to an ellipsis, the part after it
// (an address, a length) stays whole, and nothing cairo cannot draw reaches it.

#include <cairo.h>

#include <string>
#include <string_view>

namespace pelkor::draw {

// `text` as cairo can draw it: well-formed UTF-8, with U+FFFD for each byte that is not (cairo
// refuses, and stops drawing at, a string that is not UTF-8; a file name need not be).
std::string DrawableText(std::string_view text);

// `name` then `suffix` in `cr`'s current font, at most `width` wide: the name whole when both fit,
// else the name's longest start of whole characters (spaces at its end dropped) with "…" after it,
// and the suffix always whole (wider than `width` only when the suffix alone is). Both drawable
// (DrawableText).
std::string FitText(cairo_t* cr, std::string_view name, std::string_view suffix, double width);

}  // namespace pelkor::draw
