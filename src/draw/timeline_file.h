#pragma once
// The timeline written to a file without a display, as a page (timeline_page.h: a title, the
// drawing, a legend): PNG (pixels) or SVG (vectors, with one titled, invisible box per scene
// block, per lane and for the sound over the picture, so a viewer shows the names on hover and a
// program finds them, and the title and legend again as invisible text: cairo writes text as
// glyph outlines).

#include <optional>
#include <string>

#include "draw/timeline_page.h"

namespace pelkor::draw {

enum class ImageFormat { kPng, kSvg };

// The format the file name's extension asks for (".png", ".svg", any case); none otherwise.
std::optional<ImageFormat> FormatForPath(const std::string& path);

// Draws the page (the view's width, PageHeight high) into `path`. Returns an empty string on
// success, else a one-line reason (the file could not be written). A failed write leaves no
// picture behind.
std::string WriteTimelineFile(const std::string& path, ImageFormat format,
                              const exec::ShowTime& show, const TimelineTexts& texts,
                              const TimelineView& view, const PageTexts& page);

}  // namespace pelkor::draw
