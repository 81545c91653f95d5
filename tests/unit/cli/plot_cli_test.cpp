// pelkorctl plot, run as a process: the picture it writes holds the scenes and the used channels
// under a title and over a legend, with the soundtrack's waveform when there is one to read, and
// its refusals are one line on stderr with nothing on stdout.

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "draw/timeline_geometry.h"
#include "run_process.h"
#include "scenes/project_settings_file.h"
#include "temp_dir.h"
#include "wav_file.h"

namespace pelkor {
namespace {

using test::RunPelkorctl;

// One scene of a test project. A channel left out of the list gets position 0 and speed 0 in the
// JSON, which keeps it from having a lane in the picture.
struct SceneSpec {
  std::string name;
  int address;
  std::vector<std::pair<int, int>> channels;  // (channel 1..18, position)
};

// A project as the JSON `pelkorctl build` reads.
std::string ProjectJson(const std::vector<SceneSpec>& scenes) {
  std::ostringstream j;
  j << "{\"channels\": [";
  for (int c = 0; c < 18; ++c) j << (c ? "," : "") << "{\"inverted\": false, \"two_state\": false}";
  j << "], \"scenes\": [";
  for (std::size_t k = 0; k < scenes.size(); ++k) {
    // The name goes in unescaped, so a quote or a backslash in it would break the JSON; an
    // ampersand needs no care here.
    j << (k ? "," : "") << "{\"name\": \"" << scenes[k].name
      << "\", \"address\": " << scenes[k].address << ", \"delay\": 10, \"channels\": [";
    // Each scene writes all 18 channels, because build refuses a shorter list. With {{1, 100}, {4,
    // 500}}, channels 1 and 4 get their positions at speed 5 and the other sixteen get 0 and 0.
    for (int c = 1; c <= 18; ++c) {
      int position = 0;
      for (auto [channel, p] : scenes[k].channels) {
        if (channel == c) position = p;
      }
      j << (c > 1 ? "," : "") << "{\"position\": " << position
        << ", \"speed\": " << (position ? 5 : 0) << "}";
    }
    j << "]}";
  }
  j << "]}";
  return j.str();
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The annotated items of the SVG: (class, title) in document order.
std::vector<std::pair<std::string, std::string>> Items(const std::string& svg) {
  // The title is taken as it stands in the file, still XML-escaped, so "&" comes back as "&amp;".
  // A match needs class as the first attribute of the g element and the title right after its
  // opening tag.
  static const std::regex item(R"re(<g class="(scene|lane)"[^>]*><title>([^<]*)</title>)re");
  std::vector<std::pair<std::string, std::string>> found;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), item); it != std::sregex_iterator();
       ++it) {
    found.emplace_back((*it)[1], (*it)[2]);
  }
  return found;
}

// The texts of the SVG's invisible <text> elements of `kind` ("title", "legend"), in order.
std::vector<std::string> Texts(const std::string& svg, const std::string& kind) {
  const std::regex text("<text class=\"" + kind + "\"[^>]*>([^<]*)</text>");
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), text); it != std::sregex_iterator();
       ++it) {
    found.push_back((*it)[1]);
  }
  return found;
}

class PelkorctlPlot : public testing::Test {
 protected:
  // Feeds the JSON to build through standard input. The file name is fixed, so a second call in
  // one test replaces the first project. A failed build is reported, but the path is returned all
  // the same.
  std::string Project(const std::vector<SceneSpec>& scenes) {
    const std::string path = dir_.File("show.srv");
    const auto r = RunPelkorctl({"build", "-", "-o", path}, ProjectJson(scenes));
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return path;
  }
  test::TempDir dir_;
};

// Channel 1 is used by two scenes at address 1 and gives one lane; channel 4 is used at addresses
// 1 and 2 and gives two. A lane therefore stands for a channel at an address. The order counts
// too: lanes first, then scenes.
TEST_F(PelkorctlPlot, TheSvgHoldsEverySceneNameAndOneLanePerUsedChannel) {
  const std::string srv = Project({
      {"Otwarcie", 1, {{1, 100}, {4, 500}}},
      {"Szczęka & oko", 1, {{1, 900}}},
      {"Inny sterownik", 2, {{4, 300}}},
  });
  const std::string svg = dir_.File("show.svg");
  // The picture's words are the window's, here in its own Polish.
  const auto r = RunPelkorctl({"plot", srv, "-o", svg, "--width", "900"}, "", {"LANGUAGE=pl"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "");
  const std::string text = ReadFile(svg);
  ASSERT_EQ(text.rfind("<?xml", 0), 0u);
  EXPECT_NE(text.find("width=\"900pt\""), std::string::npos);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"lane", "Kanał 1 (adres 1)"}, {"lane", "Kanał 4 (adres 1)"},  {"lane", "Kanał 4 (adres 2)"},
      {"scene", "Otwarcie"},         {"scene", "Szczęka &amp; oko"}, {"scene", "Inny sterownik"},
  };
  EXPECT_EQ(Items(text), expected);
}

TEST_F(PelkorctlPlot, FromAndToShowOnlyThoseScenes) {
  const std::string srv = Project(
      {{"a", 0, {{1, 100}}}, {"b", 0, {{1, 200}}}, {"c", 0, {{1, 300}}}, {"d", 0, {{1, 400}}}});
  const std::string svg = dir_.File("part.svg");
  // The scenes go by their numbers in the list, from 1.
  ASSERT_EQ(RunPelkorctl({"plot", srv, "-o", svg, "--from", "2", "--to", "3"}).exit_code, 0);
  std::vector<std::string> scenes;
  for (const auto& [kind, title] : Items(ReadFile(svg))) {
    if (kind == "scene") scenes.push_back(title);
  }
  EXPECT_EQ(scenes, (std::vector<std::string>{"b", "c"}));
}

TEST_F(PelkorctlPlot, WritesAPng) {
  const std::string srv = Project({{"a", 0, {{1, 100}}}});
  const std::string png = dir_.File("show.png");
  ASSERT_EQ(RunPelkorctl({"plot", srv, "-o", png}).exit_code, 0);
  // A PNG file starts with the byte 0x89 and then these three letters, hence the offset of 1.
  EXPECT_EQ(ReadFile(png).substr(1, 3), "PNG");
}

TEST_F(PelkorctlPlot, TheTitleTheLegendAndTheSoundtracksWaveformAreDrawn) {
  const std::string srv = Project({{"a", 0, {{1, 100}}}, {"b", 0, {{1, 900}}}});  // 2 s
  scenes::ProjectSettings settings;
  settings.soundtrack = scenes::Soundtrack{"song.wav", 0};
  ASSERT_TRUE(scenes::WriteSettingsFile(srv + ".pelkor", settings));
  // Two seconds of a 440 Hz tone at 0.37 of full scale: every column of the sound's lane spans
  // its middle row.
  test::WriteWav(dir_.File("song.wav"), 2.0, 12000, 8000, 440);
  const std::string svg_path = dir_.File("show.svg");
  const std::string png_path = dir_.File("show.png");
  for (const std::string& out : {svg_path, png_path}) {
    const auto r = RunPelkorctl({"plot", srv, "-o", out, "--width", "800"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");
  }
  const std::string svg = ReadFile(svg_path);
  EXPECT_EQ(Texts(svg, "title"), (std::vector<std::string>{"show.srv — length 2.0 s"}));
  EXPECT_EQ(Texts(svg, "legend"),
            (std::vector<std::string>{"target position", "modelled servo position",
                                      "move too slow for its scene", "scene that changes nothing",
                                      "soundtrack"}));

  // The sound's lane, as the SVG places it; in the PNG its middle row is the waveform's ink.
  std::smatch box;
  ASSERT_TRUE(std::regex_search(
      svg, box,
      std::regex(R"re(<g class="sound"><title>Sound</title><rect x="[0-9.]+" y="([0-9.]+)" )re"
                 R"re(width="[0-9.]+" height="([0-9.]+)"/>)re")));
  const int middle = static_cast<int>(std::stod(box[1]) + std::stod(box[2]) / 2);
  cairo_surface_t* png = cairo_image_surface_create_from_png(png_path.c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  ASSERT_LT(middle, cairo_image_surface_get_height(png));
  const unsigned char* row =
      cairo_image_surface_get_data(png) + middle * cairo_image_surface_get_stride(png);
  const int from = static_cast<int>(draw::TimelineGeometry::kLabelWidth) + 2;
  const int to = cairo_image_surface_get_width(png) - 2;
  int ink = 0;
  for (int x = from; x < to; ++x) {
    const unsigned char* pixel = row + 4 * x;  // B, G, R, unused
    if (pixel[0] + pixel[1] + pixel[2] < 3 * 180) ++ink;
  }
  cairo_surface_destroy(png);
  EXPECT_GT(ink, (to - from) * 95 / 100) << ink << " of " << to - from;

  // Without the file: one warning line naming it, and the picture without the sound.
  ASSERT_EQ(std::remove(dir_.File("song.wav").c_str()), 0);
  const auto r = RunPelkorctl({"plot", srv, "-o", svg_path});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_NE(r.err.find("warning: the soundtrack '" + dir_.File("song.wav") + "' is left out"),
            std::string::npos)
      << r.err;
  const std::string silent = ReadFile(svg_path);
  EXPECT_EQ(silent.find("class=\"sound\""), std::string::npos);
  EXPECT_EQ(Texts(silent, "legend").size(), 4u);
  EXPECT_EQ(Texts(silent, "title"), (std::vector<std::string>{"show.srv — length 2.0 s"}));
}

TEST_F(PelkorctlPlot, RefusesInOneLine) {
  const std::string srv = Project({{"a", 0, {{1, 100}}}, {"b", 0, {{1, 200}}}});
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"-o", dir_.File("x.jpg")}, "must end in .svg or .png"},
      {{"-o", dir_.File("x.svg"), "--from", "3"}, "scene 3 is past the last scene (2)"},
      {{"-o", dir_.File("x.svg"), "--from", "2", "--to", "1"}, "--from 2 is after --to 1"},
      {{"-o", dir_.File("x.svg"), "--to", "0"}, "0 is outside 1..2000"},
      {{"-o", dir_.File("x.svg"), "--width", "10"}, "10 is outside"},
      {{"-o", dir_.Path() + "/missing/x.svg"}, "cannot write"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"plot", srv};
    args.insert(args.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(c.err);
    const auto r = RunPelkorctl(args);
    EXPECT_NE(r.exit_code, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

}  // namespace
}  // namespace pelkor
