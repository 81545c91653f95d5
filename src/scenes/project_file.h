#pragma once
// The project file: the channel options and the scenes in use, as one flat byte stream.
//
// Logical stream: 36 option bytes (for channel k = 0..17: byte 2k inverted, byte 2k + 1
// two-state; written as 0 or 1, read as true when non-zero), then one record per scene in list
// order: name length N, N name bytes (Windows-1250), address, delay (16-bit big-endian), and for
// each of the 18 channels position (16-bit big-endian) and speed (8 bits). No count, no
// terminator: the records end where the stream ends.
//
// On disk every 0x0A of the stream is stored as 0x0D 0x0A; reading turns 0x0D 0x0A back into
// 0x0A and takes every other byte (a lone 0x0D, a bare 0x0A) as itself.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "channels/channel_options.h"
#include "scenes/scene_table.h"

namespace pelkor::scenes {

// What a read found in data the writer would never have produced: something it could not read
// (and left out), read but doubts, or read and set within its range. Each kind is reported once
// per read, with the first scene it concerns and how many bytes, scenes or values it concerns.
enum class ReadProblem {
  kEmpty,           // the data is empty: no option block and no scene; it reads as one scene
                    // named kEmptySceneName with everything else cleared
  kShortOptions,    // the data ends inside the option bytes: `count` of them were there; the
                    // missing channels read as proportional and not inverted
  kOddOptionBytes,  // `count` option bytes are neither 0 nor 1; they read as set
  kCutRecord,       // the last record, scene `scene`, is cut short after `count` bytes: dropped
  kBytesAfterList,  // record `scene` has an empty name, which ends the list: the `count` bytes
                    // from it on were not read
  kBeyondCapacity,  // `count` bytes after the last record the table holds were not read
  kControlBytes,    // `count` scene names hold control bytes (below 0x20, or 0x7F); the first
                    // is scene `scene`
  // Values above their range, each set to the highest the range holds, so that nothing shown,
  // compiled or sent carries them: `count` values, the first in scene `scene` (and channel
  // `channel`), which held `value`.
  kAddressOutOfRange,   // addresses above link::kMaxAddress
  kPositionOutOfRange,  // positions above channels::kMaxPosition
  kSpeedOutOfRange,     // speeds above channels::kMaxSpeed
};

struct ReadWarning {
  ReadProblem problem{};
  int scene = -1;         // 0-based index of the first scene concerned; -1 when none is
  std::size_t count = 0;  // bytes, scenes or values, as the problem says
  int channel = -1;       // 0-based channel of the first value set within its range; else -1
  int value = 0;          // the value it held; 0 for the other problems
  bool operator==(const ReadWarning& o) const {
    return problem == o.problem && scene == o.scene && count == o.count && channel == o.channel &&
           value == o.value;
  }
};

// One English sentence for a warning, without a final full stop (for tools and logs).
std::string DescribeReadWarning(const ReadWarning& warning);

// The outcome of a read or a write: ok, or a sentence saying what failed and where (English, in
// the command-line tools' language), with the error number behind it, from which the window words
// its own: ENOENT for a file that is not there, ENOTDIR for a path through a file, EACCES for a
// file this user may not read (or, saving, a read-only one), EISDIR for a folder, EINVAL for
// anything else that is not a regular file (a named pipe, a device), EFBIG for a file larger than
// any project, and the system's own number for the rest. A read that succeeds may still carry
// warnings: data that was dropped or is doubtful. Everything EncodeProject makes from a table
// the window can hold reads without a warning.
struct FileResult {
  FileResult() = default;
  FileResult(bool ok_, std::string error_, int code_ = 0)
      : ok(ok_), error(std::move(error_)), code(code_) {}

  bool ok = true;
  std::string error;
  int code = 0;
  std::vector<ReadWarning> warnings;  // in the order of the ReadProblem kinds
  explicit operator bool() const { return ok; }
};

// The largest on-disk size a project can have: every byte of the fullest table doubled by the
// line-end translation. Anything larger is not a project.
constexpr std::size_t kMaxProjectFileBytes =
    2 * (2 * channels::kChannelCount +
         static_cast<std::size_t>(kSceneCapacity) * (1 + kMaxNameBytes + 3 + 3 * kChannelCount));

// The on-disk bytes of the options and of the scenes before the first empty name (at most
// kSceneCapacity). Only the low 8 bits of address and speed and the low 16 bits of delay and
// position are stored; a name longer than kMaxNameBytes is cut there so that the length byte
// and the bytes written agree (names are limited at entry, so this never happens in practice).
std::vector<std::uint8_t> EncodeProject(const SceneTable& table,
                                        const channels::ChannelOptions& options);

// Reads on-disk bytes into the table's records and the options (flags and selection lists
// together); CurrentScene and LastScene are not touched. Empty data gives one scene named
// kEmptySceneName with everything else cleared, and is reported (it is no project: it lacks the
// option block). Damaged data is read as far as it is sound, and every kind of damage is reported
// among the warnings: missing header bytes read as 0, a record cut short is dropped, records past
// kSceneCapacity are ignored, a record with an empty name ends the list (every record from it on
// is cleared), and an address, position or speed above its range is set to the highest the range
// holds. So every scene read holds only values the window can store.
// Fails, leaving table and options untouched, only for data larger than kMaxProjectFileBytes.
FileResult DecodeProject(const std::uint8_t* data, std::size_t size, SceneTable& table,
                         channels::ChannelOptions& options);

// Reads the file at `path` (opened for reading only, read at once) as DecodeProject does. A file
// that cannot be opened or read, or is larger than kMaxProjectFileBytes, fails with a text naming
// the path and the cause; table and options are then untouched. Only a regular file is read: a
// named pipe, socket or device fails at once, before any byte is read, with a text saying what
// it is, so the call never waits on a writer or reads a stream without end.
FileResult ReadProjectFile(const std::string& path, SceneTable& table,
                           channels::ChannelOptions& options);

// Writes EncodeProject's bytes to `path` as WriteFileAtomically (atomic_file.h) writes a file: the
// file already there is replaced whole or not at all; its permissions are kept; a path that is a
// symbolic link keeps being one and its target is replaced; a file without any write permission,
// or one this user may not write, is read-only and is not replaced, even by root. On failure no
// temporary file is left behind and the result says what failed. The project file alone: a
// project is saved together with its settings file by SaveProject (project_store.h).
FileResult WriteProjectFile(const std::string& path, const SceneTable& table,
                            const channels::ChannelOptions& options);

}  // namespace pelkor::scenes
