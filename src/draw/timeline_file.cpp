/*
 * Renders the timeline page through cairo into a PNG or SVG file. A PNG is drawn into an image
 * surface and then saved. An SVG surface writes its file itself, so that file is read back, the
 * items DrawPage collected are turned into invisible elements by Items and inserted before the
 * closing root tag, and the whole is written again. Failures after drawing go through Failed,
 * which removes the file and phrases the reason.
 */
#include "draw/timeline_file.h"

#include <cairo-svg.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace pelkor::draw {
namespace {

// Text as XML character data or an attribute value. Control characters XML cannot carry are left
// out (a scene name read from a file may hold them).
std::string XmlEscaped(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default:
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and every
        // non-ASCII letter would be dropped as a control character.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n') out += c;
    }
  }
  return out;
}

std::string Number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

std::string Items(const exec::ShowTime& show, const std::vector<DrawnItem>& drawn) {
  std::ostringstream out;
  // A fill of zero opacity still receives the pointer, which fill "none" would not; the hover
  // titles depend on that.
  out << "<g id=\"timeline-items\" fill=\"#000\" fill-opacity=\"0\" stroke=\"none\">\n";
  for (const DrawnItem& item : drawn) {
    using Kind = DrawnItem::Kind;
    if (item.kind == Kind::kTitle || item.kind == Kind::kLegend) {
      // Text a program or a search finds where it is drawn (its baseline at the box's bottom).
      out << "<text class=\"" << (item.kind == Kind::kTitle ? "title" : "legend") << "\" x=\""
          << Number(item.x) << "\" y=\"" << Number(item.y + item.h - 6) << "\" font-size=\"11\">"
          << XmlEscaped(item.label) << "</text>\n";
      continue;
    }
    out << "<g class=\""
        << (item.kind == Kind::kScene ? "scene" : item.kind == Kind::kLane ? "lane" : "sound")
        << "\"";
    if (item.kind == Kind::kScene) {
      // The item's index is used as a position in show.scenes, so a scene's own index must equal
      // its place there.
      const exec::SceneSpan& s = show.scenes[static_cast<std::size_t>(item.index)];
      out << " data-index=\"" << s.index << "\" data-address=\"" << s.address << "\"";
    } else if (item.kind == Kind::kLane) {
      const exec::Lane& l = show.lanes[static_cast<std::size_t>(item.index)];
      out << " data-address=\"" << l.address << "\" data-channel=\"" << l.channel << "\"";
    }
    out << "><title>" << XmlEscaped(item.label) << "</title><rect x=\"" << Number(item.x)
        << "\" y=\"" << Number(item.y) << "\" width=\"" << Number(item.w) << "\" height=\""
        << Number(item.h) << "\"/></g>\n";
  }
  out << "</g>\n";
  return out.str();
}

std::string Failed(const std::string& path, const std::string& why) {
  std::remove(path.c_str());
  return "cannot write " + path + ": " + why;
}

}  // namespace

std::optional<ImageFormat> FormatForPath(const std::string& path) {
  const auto dot = path.rfind('.');
  if (dot == std::string::npos) return std::nullopt;
  // A dot in a directory name selects nothing: "out.d/show" gives "d/show", which matches neither
  // format.
  std::string ext = path.substr(dot + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext == "png") return ImageFormat::kPng;
  if (ext == "svg") return ImageFormat::kSvg;
  return std::nullopt;
}

std::string WriteTimelineFile(const std::string& path, ImageFormat format,
                              const exec::ShowTime& show, const TimelineTexts& texts,
                              const TimelineView& view, const PageTexts& page) {
  const double height = PageHeight(page, view);
  if (format == ImageFormat::kPng) {
    // The height is rounded up so that a fractional last row still gets its pixels.
    cairo_surface_t* surface = cairo_image_surface_create(
        CAIRO_FORMAT_RGB24, static_cast<int>(view.width), static_cast<int>(std::ceil(height)));
    cairo_t* cr = cairo_create(surface);
    DrawPage(cr, show, texts, view, page);
    cairo_destroy(cr);
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) return Failed(path, cairo_status_to_string(status));
    return {};
  }
  cairo_surface_t* surface = cairo_svg_surface_create(path.c_str(), view.width, height);
  cairo_t* cr = cairo_create(surface);
  std::vector<DrawnItem> drawn;
  DrawPage(cr, show, texts, view, page, &drawn);
  cairo_destroy(cr);
  // Finishing makes cairo write out the rest of the SVG; only then is the status final and the
  // file complete enough to read back.
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) return Failed(path, cairo_status_to_string(status));

  // The boxes go last, over the picture, inside the root element.
  std::string svg;
  {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    svg = all.str();
  }
  // The last closing tag is the root's, so inserting there puts the boxes above all that cairo
  // drew.
  const auto end = svg.rfind("</svg>");
  if (end == std::string::npos) return Failed(path, "unexpected SVG from cairo");
  svg.insert(end, Items(show, drawn));
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << svg;
  // Closing flushes the stream, so a write that fails only at the end, as on a full disk, shows in
  // the test below.
  out.close();
  // The errno text becomes a string before Failed runs, so the remove in there cannot replace the
  // reason.
  if (!out) return Failed(path, std::strerror(errno));
  return {};
}

}  // namespace pelkor::draw
