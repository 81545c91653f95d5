/*
 * Turns project data and computed show times into the timeline's display strings. TextsFor gathers
 * converted scene names and channel labels into a TimelineTexts, which HoverText and BlockText
 * then read beside the ShowTime, using the scene index for both. The figures functions need the
 * ShowTime alone, and the one-line form is joined from the list form. Nothing is kept between
 * calls, so texts built before a project change stay as they were until TextsFor runs again.
 */
#include "draw/timeline_texts.h"

#include <algorithm>
#include <cmath>

#include "scenes/cp1250.h"
#include "text/numbers.h"
#include "text/translate.h"

namespace pelkor::draw {
namespace {

// `name` cut after `chars` whole characters, with "…" when it was longer.
std::string Shortened(const std::string& name, std::size_t chars) {
  std::size_t pos = 0;
  for (std::size_t n = 0; n < chars && pos < name.size(); ++n) {
    // A failed decode still moves on one byte and uses up one of the counted characters, so
    // malformed text cannot stall the loop.
    if (!scenes::NextUtf8(name, pos)) ++pos;
  }
  // A name of exactly `chars` characters ends with pos at its size and comes back whole; with a
  // limit of 32, a 33-character name becomes 32 characters plus the ellipsis.
  return pos >= name.size() ? name : name.substr(0, pos) + "\u2026";
}

}  // namespace

TimelineTexts TextsFor(const scenes::SceneTable& table, const scenes::ProjectSettings& settings) {
  TimelineTexts texts;
  const int count = table.CountInUse();
  texts.scene_names.reserve(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) texts.scene_names.push_back(scenes::Cp1250ToUtf8(table[k].Name));
  // Channels count from 1 but their labels are stored from 0, so channel 1's label goes to slot 0.
  for (int c = 1; c <= channels::kChannelCount; ++c) {
    texts.channel_labels[static_cast<std::size_t>(c - 1)] = settings.ChannelLabel(c);
  }
  return texts;
}

std::string HoverText(const exec::ShowTime& show, const TimelineTexts& texts,
                      const TimelineHit& hit) {
  using A = TimelineHit::Area;
  if (hit.area != A::kBlock && hit.area != A::kAxis && hit.area != A::kWave &&
      hit.area != A::kLane) {
    return {};
  }
  std::string text = text::Fill(text::Tr("Czas {0}"), {text::Seconds(hit.t_s, 1)});
  if (hit.scene >= 0) {
    const auto k = static_cast<std::size_t>(hit.scene);
    text += text::Fill(text::Tr(" · Scena {0}"), {scenes::SceneNumber(hit.scene)});
    // The texts may hold fewer names than the show has scenes; the number then stands without a
    // name.
    if (k < texts.scene_names.size()) {
      text += " " + text::Fill(text::Tr("„{0}”"), {texts.scene_names[k]});
    }
  }
  if (hit.area == A::kLane && hit.has_value) {
    const exec::Lane& lane = show.lanes[static_cast<std::size_t>(hit.lane)];
    const LaneLabelParts label = LaneLabelOf(show, texts, hit.lane);
    // Only the name is shortened and the address is appended afterwards, so the cut never reaches
    // it. Positions are rounded to whole numbers, halves away from zero: 499.5 reads 500.
    text += text::Fill(text::Tr(" · {0}: cel {1}, model {2}"),
                       {Shortened(label.name, kHoverNameChars) + label.address,
                        std::to_string(std::lround(hit.target)),
                        std::to_string(std::lround(hit.modelled))});
    // The late moves are in scene order.
    const auto by_scene = [](const exec::LateMove& m, int scene) { return m.scene < scene; };
    // The binary search finds the scene's first late move and the loop ends at the next scene,
    // which is right only while show.late stays sorted by scene.
    for (auto it = std::lower_bound(show.late.begin(), show.late.end(), hit.scene, by_scene);
         it != show.late.end() && it->scene == hit.scene; ++it) {
      // Other lanes can be late in the same scene, so address and channel must both match.
      if (it->address == lane.address && it->channel == lane.channel) {
        text += text::Fill(text::Tr(", spóźnienie {0}"), {text::Seconds(it->late_s, 2)});
      }
    }
  }
  return text;
}

std::string BlockText(const exec::ShowTime& show, const TimelineTexts& texts, int k) {
  if (k < 0 || static_cast<std::size_t>(k) >= show.scenes.size()) return {};
  const exec::SceneSpan& span = show.scenes[static_cast<std::size_t>(k)];
  const std::string name =
      static_cast<std::size_t>(k) < texts.scene_names.size() ? texts.scene_names[k] : "";
  return text::Fill(text::Tr("Scena {0} „{1}”: od {2} do {3}, adres {4}"),
                    {scenes::SceneNumber(k), name, text::Seconds(span.start_s, 1),
                     text::Seconds(span.end_s, 1), std::to_string(span.address)});
}

std::string PolishCount(long long n, const char* one, const char* few, const char* many) {
  const long long units = n % 10, tens = n % 100;
  // The order of the tests matters: 1 is settled first, then endings 2 to 4 except 12 to 14. So 21
  // takes `many`, as does 112, whose last two digits are 12.
  const char* noun = n == 1                                                  ? one
                     : units >= 2 && units <= 4 && !(tens >= 12 && tens <= 14) ? few
                                                                             : many;
  return std::to_string(n) + " " + noun;
}

std::vector<std::string> FiguresLines(const exec::ShowTime& show) {
  std::vector<std::string> lines;
  lines.reserve(show.addresses.size() + 1);
  for (const exec::AddressFigures& f : show.addresses) {
    lines.push_back(text::Fill(
        text::Tr("Adres {0}: {1} B, {2}, wysyłanie do RAM {3}, do ROM {4}"),
        {std::to_string(f.address), std::to_string(f.bytes),
         text::TrCount(static_cast<long long>(f.records), "{0} rekord", "{0} rekordy",
                       "{0} rekordów"),
         text::Seconds(f.ram_s, 1), text::Seconds(f.rom_s, 1)}));
  }
  lines.push_back(text::Fill(text::Tr("Całość: {0}"), {text::Seconds(show.duration_s, 1)}));
  return lines;
}

std::string FiguresText(const exec::ShowTime& show) {
  std::string text;
  for (const std::string& line : FiguresLines(show)) {
    // The separator goes before every line but the first; a show without addresses gives just the
    // total.
    text += (text.empty() ? "" : " · ") + line;
  }
  return text;
}

}  // namespace pelkor::draw
