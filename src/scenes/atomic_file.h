#pragma once
// Files replaced whole: what every write of a project's files is made of. A new version goes to a
// temporary file beside the file it replaces, every write checked, flushed to disk, and is then
// renamed over it, so that a reader sees the old file or the new one and never a part of either.
// A write that fails or is interrupted (full disk, no permission, power loss) leaves the old file
// as it was. wxTempFile would not do: in wxWidgets 3.2 it unlinks the old file before renaming
// the new one into place.

#include <cstdint>
#include <string>
#include <vector>

#include "scenes/project_file.h"

namespace pelkor::scenes {

// A file descriptor closed with its owner.
class UniqueFd {
 public:
  explicit UniqueFd(int fd = -1) : fd_(fd) {}
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd();
  int get() const { return fd_; }
  void Reset(int fd);
  // Closes now and says whether the kernel accepted it; a failed close can mean lost data.
  bool Close();

 private:
  int fd_;
};

// A failure of the system call behind `what` (English, marked for the command-line tools'
// catalogue, which says it in their language; the window words its own messages from the error
// number) on `path`, with the system's sentence for `error`.
FileResult SystemFailure(const char* what, const std::string& path, int error);

// The file `path` names: the end of its chain of symbolic links. `path` itself when it is no link
// or names nothing yet; a link to nothing gives the path its target would have. A path that is
// no file name (empty, or ending in '/'), a link that cannot be read, or a chain longer than the
// kernel follows gives `path` itself and, when `failure` is not null, stores there what went
// wrong (it is left as it is otherwise).
std::string ResolvedPath(const std::string& path, FileResult* failure = nullptr);

// One file's new version on its way to disk. Until the version is placed, nothing on disk changes
// but a temporary file of its own beside the file, which is removed when the version is dropped
// (destroyed unplaced). A placed version can be taken back (Revert) until it is destroyed.
class FileReplacement {
 public:
  FileReplacement() = default;
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;
  ~FileReplacement();

  // Writes `bytes` to a new temporary file beside `file` (a path whose links are followed
  // already) and flushes it to disk; the file there keeps its permissions and, where this process
  // may give it, its owner. Fails, leaving nothing behind, when `file` is no file name, is
  // something else than a regular file (EISDIR for a folder, EINVAL otherwise), is read-only (no
  // write permission at all, or none for this user: refused even to root, as writing into it
  // would be; EACCES), or the temporary file cannot be written. Errors name `file`.
  FileResult Prepare(const std::string& file, const std::vector<std::uint8_t>& bytes);
  // Writes `bytes` to a new temporary file in the folder of `beside`, for a file that is to get a
  // name not yet taken (Claim); as Prepare, without anything to keep from a file there.
  FileResult PrepareNew(const std::string& beside, const std::vector<std::uint8_t>& bytes);

  // Renames the prepared version over its file. With `keep_old`, the file there stays reachable
  // under a second name first, so that Revert can put it back whole. Fails, the file as it was,
  // when the rename fails.
  FileResult Place(bool keep_old);
  // Gives the version prepared by PrepareNew the name `name`, which must be free: a name that is
  // taken fails with EEXIST and nothing is replaced, so two writers never take the same name.
  FileResult Claim(const std::string& name);
  // After Place(true) or Claim: the old file is back in place, or the new file is removed when
  // there was none. After Claim the version stays prepared and may claim another name.
  void Revert();
  // The version stays where it was placed: the old file's second name and the temporary file are
  // removed, and the folder is flushed so that the rename itself is durable, as far as the folder
  // allows. It cannot fail: the new file is already in place, and a failure reported now would
  // make the user believe the old contents were still on disk.
  void Keep();

  // The file the version is for (for Claim, the name it took).
  const std::string& File() const { return file_; }

 private:
  std::string file_;
  std::string temp_;
  std::string old_;  // the old file's second name while the version is placed with keep_old
  bool existed_ = false;
  bool placed_ = false;
  bool moved_aside_ = false;  // the old file was renamed to old_, not linked

  // Gives the file there the second name old_.
  FileResult KeepOldAside();
};

// Writes `bytes` to the file `path` names (its links followed) as one FileReplacement, placed and
// kept: the file already there is replaced whole or not at all, and on failure no temporary file
// is left behind and the result says what failed.
FileResult WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace pelkor::scenes
