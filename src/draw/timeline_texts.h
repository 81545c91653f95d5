#pragma once
// The timeline's texts from a project: scene names in UTF-8 and the channels' labels.

#include <cstddef>
#include <string>
#include <vector>

#include "draw/timeline_geometry.h"
#include "scenes/project_settings.h"
#include "scenes/scene_table.h"

namespace pelkor::draw {

TimelineTexts TextsFor(const scenes::SceneTable& table, const scenes::ProjectSettings& settings);

// What the pointer is over, in one line: "Czas 12,5 s · Scena 3 „Otwarcie” · Kanał 1: cel 500,
// model 480", and ", spóźnienie 0,45 s" when that channel is late in that scene. Empty outside
// the time area. Scenes go by their number in the list (scenes::SceneNumber), times through
// text::Seconds. A channel's name past kHoverNameChars characters is cut there with "…" (its
// address stays): the status bar cuts a long line at its end, where the values are.
inline constexpr std::size_t kHoverNameChars = 32;
std::string HoverText(const exec::ShowTime& show, const TimelineTexts& texts,
                      const TimelineHit& hit);

// Scene block `k` of the show, for a screen reader: "Scena 3 „Otwarcie”: od 2,5 s do 3,5 s,
// adres 0" for k = 2. Empty when there is no such block.
std::string BlockText(const exec::ShowTime& show, const TimelineTexts& texts, int k);

// `n` with the Polish noun form its number takes: 1 rekord, 2 rekordy, 5 rekordów, 22 rekordy,
// 12 rekordów.
std::string PolishCount(long long n, const char* one, const char* few, const char* many);

// The show's figures, a line each: per address its compiled bytes and records and its upload
// time to RAM and to ROM at the current line speed ("Adres 0: 123 B, 41 rekordów, wysyłanie do
// RAM 0,2 s, do ROM 5,2 s"), then the whole show's time ("Całość: 1:23,4").
std::vector<std::string> FiguresLines(const exec::ShowTime& show);
// The same in one line, the lines joined by " · ".
std::string FiguresText(const exec::ShowTime& show);

}  // namespace pelkor::draw
