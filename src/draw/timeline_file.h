#pragma once
// The timeline written to a file without a display: PNG (pixels) or SVG (vectors, with one
// titled, invisible box per scene block and per lane over the picture, so a viewer shows the
// names on hover and a program finds them: cairo writes text as glyph outlines).

#include <optional>
#include <string>

#include "draw/timeline_renderer.h"

namespace pelkor::draw {

enum class ImageFormat { kPng, kSvg };

// The format the file name's extension asks for (".png", ".svg", any case); none otherwise.
std::optional<ImageFormat> FormatForPath(const std::string& path);

// Draws the timeline at the view's size into `path`. Returns an empty string on success, else a
// one-line reason (the file could not be written). A failed write leaves no picture behind.
std::string WriteTimelineFile(const std::string& path, ImageFormat format,
                              const exec::ShowTime& show, const TimelineTexts& texts,
                              const TimelineView& view);

}  // namespace pelkor::draw
