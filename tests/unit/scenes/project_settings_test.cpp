/*
 * Checks how project settings are stored as JSON beside a project file and read back, and what the
 * caller's settings hold when the reading fails. Unsound texts run through one parameterized test
 * that writes the text to disk, reads it into settings already holding a stale name, and expects a
 * given status plus defaults. The remaining tests cover a full round trip through a file, the
 * encoder and decoder in memory, soundtrack paths relative to the project's folder, and the labels
 * of unnamed channels. Tests that touch the disk build their own folder, so no state passes from
 * one test to another.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "scenes/project_settings_file.h"
#include "temp_dir.h"

namespace pelkor::scenes {
namespace {

// The temporary stream is destroyed at the end of the statement, which flushes and closes the
// file, so a read on the next line sees the whole text. Binary mode keeps bytes such as a lone
// 0xB1 as given.
void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}


// One row of the table. The name becomes the end of the test's name, so it must be unique and hold
// only letters and digits, as GoogleTest requires. The text is a C string and ends at its first
// zero byte.
struct BadFile {
  const char* name;
  const char* text;
  SettingsStatus status;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadFile. Without it a failure would print the struct as raw bytes.
void PrintTo(const BadFile& c, std::ostream* os) {
  *os << c.name;
}

class UnsoundSettings : public testing::TestWithParam<BadFile> {};

// A file not read leaves the defaults whole, and says why.
TEST_P(UnsoundSettings, AreReportedAndLeaveTheDefaults) {
  test::TempDir dir;
  const std::string path = dir.File("show.srv.pelkor");
  WriteText(path, GetParam().text);
  ProjectSettings settings;
  // The stale name makes the last check mean something: a reader that returned early without
  // resetting its output would leave it there and IsDefault would fail.
  settings.channel_names[0] = "left over";
  const SettingsRead read = ReadSettingsFile(path, settings);
  EXPECT_EQ(read.status, GetParam().status);
  // Holds for kNewer as well as kDamaged, so a caller that asks only Fine() is told of both. A
  // missing file, by contrast, counts as fine.
  EXPECT_FALSE(read.Fine());
  EXPECT_FALSE(read.problem.empty());
  EXPECT_TRUE(IsDefault(settings));
}

// The two members that let a text pass as version 1, without braces, so that a row fails for the
// member added after them. Adjacent literals are joined: "{" HEAD R"(, "motion": 100})" gives one
// object. Keep the space before HEAD, or the compiler takes it for a literal suffix.
#define HEAD R"("format": "pelkor-settings", "version": 1)"
// Rows fall into three groups: texts that are not a JSON object, a wrong format or version, and a
// bad value behind a sound head. The version is judged before the other members: version 99 with a
// list for "motion" is kNewer, while version 1 with a number there is kDamaged. RestChannelTwice
// has two entries that are each in range, so the repeated pair of address 2 and channel 1 is what
// fails.
INSTANTIATE_TEST_SUITE_P(
    Table, UnsoundSettings,
    testing::Values(
        BadFile{"Empty", "", SettingsStatus::kDamaged},
        BadFile{"NotJson", "szczęka", SettingsStatus::kDamaged},
        BadFile{"CutShort", "{" HEAD R"(, "channel_names": ["a")", SettingsStatus::kDamaged},
        BadFile{"NotAnObject", "[1, 2]", SettingsStatus::kDamaged},
        BadFile{"OtherFormat", R"({"format": "x", "version": 1})", SettingsStatus::kDamaged},
        BadFile{"NoVersion", R"({"format": "pelkor-settings"})", SettingsStatus::kDamaged},
        BadFile{"VersionText", R"({"format": "pelkor-settings", "version": "1"})",
                SettingsStatus::kDamaged},
        BadFile{"VersionZero", R"({"format": "pelkor-settings", "version": 0})",
                SettingsStatus::kDamaged},
        BadFile{"NamesNotAList", "{" HEAD R"(, "channel_names": "a"})", SettingsStatus::kDamaged},
        BadFile{"NameNotText", "{" HEAD R"(, "channel_names": ["a", 2]})",
                SettingsStatus::kDamaged},
        BadFile{"NineteenNames",
                "{" HEAD
                R"(, "channel_names": ["","","","","","","","","","","","","","","","","","",""]})",
                SettingsStatus::kDamaged},
        BadFile{"InvalidUtf8", "{" HEAD ", \"channel_names\": [\"\xb1\"]}",
                SettingsStatus::kDamaged},
        BadFile{"RateZero", "{" HEAD R"(, "motion": {"units_per_second_per_speed": 0}})",
                SettingsStatus::kDamaged},
        BadFile{"RateHuge", "{" HEAD R"(, "motion": {"units_per_second_per_speed": 1e300}})",
                SettingsStatus::kDamaged},
        BadFile{"RateText", "{" HEAD R"(, "motion": {"units_per_second_per_speed": "100"}})",
                SettingsStatus::kDamaged},
        BadFile{"MotionNotObject", "{" HEAD R"(, "motion": 100})", SettingsStatus::kDamaged},
        // Read whole or not at all: a sound name before a bad rate is not taken either.
        BadFile{"SoundNameBadRate",
                "{" HEAD
                R"(, "channel_names": ["oko"], "motion": {"units_per_second_per_speed": -5}})",
                SettingsStatus::kDamaged},
        BadFile{"RestPoseNotAList", "{" HEAD R"(, "rest_pose": {}})", SettingsStatus::kDamaged},
        BadFile{"RestChannelNineteen",
                "{" HEAD R"(, "rest_pose": [{"address": 0, "channel": 19, "position": 5}]})",
                SettingsStatus::kDamaged},
        BadFile{"RestPositionOff",
                "{" HEAD R"(, "rest_pose": [{"address": 0, "channel": 1, "position": 0}]})",
                SettingsStatus::kDamaged},
        BadFile{"RestChannelTwice",
                "{" HEAD
                R"(, "rest_pose": [{"address": 2, "channel": 1, "position": 5},
                                   {"address": 2, "channel": 1, "position": 6}]})",
                SettingsStatus::kDamaged},
        BadFile{"SafeSpeedZero", "{" HEAD R"(, "safe_start": {"speed": 0}})",
                SettingsStatus::kDamaged},
        BadFile{"SafeEnabledText", "{" HEAD R"(, "safe_start": {"enabled": "yes"}})",
                SettingsStatus::kDamaged},
        BadFile{"GamepadAxisOnChannel19",
                "{" HEAD R"(, "gamepad": {"axes": [{"axis": 0, "channel": 19}]}})",
                SettingsStatus::kDamaged},
        BadFile{"GamepadButtonMode",
                "{" HEAD R"(, "gamepad": {"buttons": [{"button": 1, "channel": 2, "mode": "x"}]}})",
                SettingsStatus::kDamaged},
        BadFile{"SoundtrackNotObject", "{" HEAD R"(, "soundtrack": "song.ogg"})",
                SettingsStatus::kDamaged},
        BadFile{"SoundtrackNoPath", "{" HEAD R"(, "soundtrack": {"offset_s": 1}})",
                SettingsStatus::kDamaged},
        BadFile{"SoundtrackEmptyPath", "{" HEAD R"(, "soundtrack": {"path": ""}})",
                SettingsStatus::kDamaged},
        BadFile{"SoundtrackOffsetText",
                "{" HEAD R"(, "soundtrack": {"path": "a.ogg", "offset_s": "1"}})",
                SettingsStatus::kDamaged},
        BadFile{"SoundtrackBytesBadEscape",
                "{" HEAD R"(, "soundtrack": {"path": "a\uFFFD.ogg", "path_bytes": "a%G9.ogg"}})",
                SettingsStatus::kDamaged},
        BadFile{"SoundtrackBytesCutEscape",
                "{" HEAD R"(, "soundtrack": {"path": "a\uFFFD", "path_bytes": "a%E"}})",
                SettingsStatus::kDamaged},
        BadFile{"SoundtrackBytesNotText",
                "{" HEAD R"(, "soundtrack": {"path": "a.ogg", "path_bytes": 7}})",
                SettingsStatus::kDamaged},
        BadFile{"SoundtrackOffsetHuge",
                "{" HEAD R"(, "soundtrack": {"path": "a.ogg", "offset_s": 1e9}})",
                SettingsStatus::kDamaged},
        BadFile{"Newer", R"({"format": "pelkor-settings", "version": 2, "channel_names": ["a"]})",
                SettingsStatus::kNewer},
        BadFile{"NewerWithUnknownShape",
                R"({"format": "pelkor-settings", "version": 99, "motion": []})",
                SettingsStatus::kNewer}),
    [](const testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });
#undef HEAD

TEST(ProjectSettingsFile, WritesAndReadsBack) {
  test::TempDir dir;
  const std::string path = SettingsPathFor(dir.File("show.srv"));
  // The suffix goes after the whole file name, and ".srv" stays.
  EXPECT_EQ(path, dir.File("show.srv.pelkor"));
  ProjectSettings settings;
  // Indexes 0 and 17 are the two ends of the list, which holds 18 names; the NineteenNames row
  // above is one too many.
  settings.channel_names[0] = "szczęka";
  settings.channel_names[17] = "lewe oko";
  // 37.5, like the offset -1.5 below, is exact in binary, so plain equality after the trip through
  // text is sound.
  settings.units_per_second_per_speed = 37.5;
  // Entries are address, channel, position. They reach the limits 18, 1 and 999, and channels 3
  // and 18 share address 0, which is allowed because the pair differs.
  settings.rest_pose = {{0, 3, 500}, {0, 18, 1}, {4, 1, 999}};
  settings.safe_start = {true, 7, true};
  settings.gamepad.axes = {{0, 3, 100, 900, true}, {5, 18, 1, 999, false}};
  settings.gamepad.buttons = {{2, 4, ButtonMapping::Mode::kHold}, {0, 1, ButtonMapping::Mode::kToggle}};
  settings.soundtrack = Soundtrack{"muzyka/piosenka ą.ogg", -1.5};
  ASSERT_TRUE(WriteSettingsFile(path, settings));
  ProjectSettings read;
  EXPECT_EQ(ReadSettingsFile(path, read).status, SettingsStatus::kRead);
  EXPECT_EQ(read.channel_names, settings.channel_names);
  EXPECT_EQ(read.units_per_second_per_speed, 37.5);
  EXPECT_EQ(read.rest_pose, settings.rest_pose);
  EXPECT_EQ(read.safe_start, settings.safe_start);
  EXPECT_FALSE(IsDefault(read));
  EXPECT_EQ(read.gamepad, settings.gamepad);
  EXPECT_EQ(read.soundtrack, settings.soundtrack);
}

TEST(ProjectSettingsFile, TheSoundtracksPathIsRelativeToTheProjectsFolder) {
  struct Case {
    const char* project;
    const char* file;
    const char* kept;
  };
  // In the third case the project's folder is /p/a, so the path climbs one level to /p before
  // entering music. With no project name there is no folder to be relative to, and the absolute
  // path is kept.
  for (const Case& c : {Case{"/p/show.srv", "/p/song.ogg", "song.ogg"},
                        Case{"/p/show.srv", "/p/music/song.ogg", "music/song.ogg"},
                        Case{"/p/a/show.srv", "/p/music/song.ogg", "../music/song.ogg"},
                        Case{"", "/p/song.ogg", "/p/song.ogg"}}) {
    EXPECT_EQ(SoundtrackPathFor(c.project, c.file), c.kept) << c.project << " " << c.file;
    // The way back must also fold the "..": /p/a joined with ../music/song.ogg has to come out as
    // /p/music/song.ogg.
    EXPECT_EQ(SoundtrackFileFor(c.project, c.kept), c.file) << c.project << " " << c.kept;
  }
}

// A soundtrack's path is the file name's bytes; JSON text is UTF-8. A path that is not UTF-8 is
// kept byte for byte in "path_bytes", beside a "path" any reader can parse; a UTF-8 path is
// written as before.
TEST(ProjectSettingsFile, APathThatIsNotUtf8KeepsItsBytesBesideAPathOlderReadersRead) {
  // In the second row byte E9 turns into U+FFFD in the text and %E9 in the bytes, and the percent
  // sign itself becomes %25 so that decoding is unambiguous. In the third, 01 and 7F are valid
  // UTF-8 and stay in the text, yet are escaped in the bytes; FF alone is replaced.
  const struct {
    const char* path;
    const char* as_text;     // "path" as the file holds it
    const char* path_bytes;  // nullptr: no such member
  } cases[] = {
      {"muzyka/piosenka ą.ogg", "muzyka/piosenka ą.ogg", nullptr},
      {"muzyka/\xe9t\xe9 100%.ogg", "muzyka/\uFFFDt\uFFFD 100%.ogg", "muzyka/%E9t%E9 100%25.ogg"},
      {"a\x01\x7f\xff", "a\x01\x7f\uFFFD", "a%01%7F%FF"},
  };
  for (const auto& c : cases) {
    ProjectSettings settings;
    settings.soundtrack = Soundtrack{c.path, 0.5};
    const std::string text = EncodeSettings(settings);
    const nlohmann::json doc = nlohmann::json::parse(text);  // well-formed UTF-8, or it throws
    const nlohmann::json& sound = doc.at("soundtrack");
    EXPECT_EQ(sound.at("path"), c.as_text) << text;
    if (c.path_bytes == nullptr) {
      EXPECT_FALSE(sound.contains("path_bytes")) << text;
    } else {
      EXPECT_EQ(sound.at("path_bytes"), c.path_bytes) << text;
    }
    ProjectSettings read;
    ASSERT_EQ(DecodeSettings(text, read).status, SettingsStatus::kRead) << text;
    // For the last two rows this can hold only if the path came from "path_bytes", since U+FFFD no
    // longer tells which byte it replaced.
    EXPECT_EQ(read.soundtrack, settings.soundtrack) << text;
  }
  // "path" edited by hand since it was written names another file: that one is read.
  ProjectSettings read;
  // The bytes %E9.ogg would show as U+FFFD followed by .ogg, which is not "inna.ogg"; that
  // disagreement is how the edit is noticed.
  ASSERT_EQ(DecodeSettings(R"({"format": "pelkor-settings", "version": 1, "soundtrack":
                                {"path": "inna.ogg", "path_bytes": "%E9.ogg"}})",
                           read)
                .status,
            SettingsStatus::kRead);
  // Stops the test here if there is no soundtrack, because the next line dereferences the
  // optional.
  ASSERT_TRUE(read.soundtrack);
  EXPECT_EQ(read.soundtrack->path, "inna.ogg");
}

TEST(ProjectSettingsFile, MissingMembersAndUnknownOnesReadAsDefaults) {
  ProjectSettings read;
  // One name is given for 18 channels: a short list is accepted and the rest stay empty, unlike a
  // list that is too long.
  const SettingsRead r = DecodeSettings(
      R"({"format": "pelkor-settings", "version": 1, "channel_names": ["a"], "later": {}})", read);
  EXPECT_EQ(r.status, SettingsStatus::kRead);
  EXPECT_EQ(read.channel_names[0], "a");
  EXPECT_EQ(read.channel_names[1], "");
  EXPECT_EQ(read.units_per_second_per_speed, 100.0);
}

TEST(ProjectSettingsFile, NoFileIsTheDefaultsWithNothingToReport) {
  test::TempDir dir;
  ProjectSettings read;
  // Absence must reset the output too, or the names of a project opened earlier would carry over.
  read.channel_names[3] = "left over";
  const SettingsRead r = ReadSettingsFile(dir.File("none.srv.pelkor"), read);
  EXPECT_EQ(r.status, SettingsStatus::kAbsent);
  EXPECT_TRUE(r.Fine());
  EXPECT_TRUE(IsDefault(read));
}

TEST(ProjectSettingsFile, APipeIsDamagedAndNeverWaitedOn) {
  test::TempDir dir;
  const std::string path = dir.File("show.srv.pelkor");
  // Nothing opens the pipe for writing, so an ordinary blocking open for reading would hang the
  // test instead of failing it. Mode 0600 lets the owner read it, so permissions are not what
  // causes the refusal.
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  ProjectSettings read;
  EXPECT_EQ(ReadSettingsFile(path, read).status, SettingsStatus::kDamaged);
}

TEST(ProjectSettingsFile, UnnamedChannelsAreLabelledByNumber) {
  ProjectSettings settings;
  // Names are indexed from 0 and labels are asked for by channel number from 1, so index 1 names
  // channel 2, and channel 18 looks at index 17.
  settings.channel_names[1] = "szczęka";
  EXPECT_EQ(settings.ChannelLabel(1), "Kanał 1");
  EXPECT_EQ(settings.ChannelLabel(2), "szczęka");
  EXPECT_EQ(settings.ChannelLabel(18), "Kanał 18");
}

}  // namespace
}  // namespace pelkor::scenes
