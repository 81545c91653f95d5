// Files replaced whole: temporary files beside their targets, renames, and the second name that
// lets a placed version be taken back.

#include "scenes/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>

#include "text/tool_text.h"

namespace pelkor::scenes {
namespace {

// Symbolic links followed before giving up, as the kernel's own limit for path lookup.
constexpr int kMaxSymlinkHops = 40;
// A temporary file's name repeats the file's name, cut so that it stays a valid file name.
constexpr std::size_t kTempBaseBytes = 200;

std::string DirName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsFileName(const std::string& path) {
  return !path.empty() && path.back() != '/';
}

FileResult NotAFileName(const std::string& path) {
  return {false, "'" + path + "' is not a file name", EISDIR};
}

FileResult FollowLinks(const std::string& path, std::string& target) {
  target = path;
  if (!IsFileName(path)) return NotAFileName(path);
  for (int hop = 0; hop < kMaxSymlinkHops; ++hop) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0) {
      if (errno == ENOENT) return {};
      return SystemFailure(text::EnNoop("cannot examine"), target, errno);
    }
    if (!S_ISLNK(st.st_mode)) return {};
    std::string link(PATH_MAX, '\0');
    const ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
    if (n < 0) return SystemFailure(text::EnNoop("cannot read the link"), target, errno);
    if (n == 0 || static_cast<std::size_t>(n) == link.size()) {
      return SystemFailure(text::EnNoop("cannot follow the link"), target, ENAMETOOLONG);
    }
    link.resize(static_cast<std::size_t>(n));
    target = (link.front() == '/') ? link : DirName(target) + "/" + link;
  }
  return SystemFailure(text::EnNoop("cannot follow the links of"), path, ELOOP);
}

bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes, int& error) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// A name beside `file` that no other file has, `tag` telling what it holds: the new file is
// created there, empty, with the permissions the process gives any new file (the umask applies).
FileResult CreateBeside(const std::string& file, const char* tag, UniqueFd& fd,
                        std::string& created) {
  const std::string prefix = DirName(file) + "/." + BaseName(file).substr(0, kTempBaseBytes) + tag;
  std::random_device random;
  std::uniform_int_distribution<unsigned> digits(0, 0xFFFFFF);
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, "%06x", digits(random));
    created = prefix + suffix;
    const int raw = ::open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (raw >= 0) {
      fd.Reset(raw);
      return {};
    }
    if (errno != EEXIST) break;
  }
  const int error = errno;
  created.clear();
  return SystemFailure(text::EnNoop("cannot create a file in the folder of"), file, error);
}

// Writes `bytes` into the new file behind `fd`, flushes it to disk and closes it; errors name
// `file`, the file the bytes are meant for.
FileResult Fill(const std::string& file, UniqueFd& fd, const std::vector<std::uint8_t>& bytes) {
  int error = 0;
  if (!WriteAll(fd.get(), bytes, error)) {
    return SystemFailure(text::EnNoop("cannot write"), file, error);
  }
  if (::fsync(fd.get()) != 0) {
    return SystemFailure(text::EnNoop("cannot flush to disk"), file, errno);
  }
  if (!fd.Close()) return SystemFailure(text::EnNoop("cannot close"), file, errno);
  return {};
}

// A folder this process may write into but not open for reading cannot be flushed, and some file
// systems do not flush folders: nothing more can be done then.
void FlushFolder(const std::string& file) {
  UniqueFd dir_fd(::open(DirName(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir_fd.get() >= 0) ::fsync(dir_fd.get());
}

}  // namespace

FileResult SystemFailure(const char* what, const std::string& path, int error) {
  return {
      false,
      std::string(text::En(what)) + " '" + path + "': " + std::generic_category().message(error),
      error};
}

UniqueFd::~UniqueFd() {
  if (fd_ >= 0) ::close(fd_);
}

void UniqueFd::Reset(int fd) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
}

bool UniqueFd::Close() {
  const int fd = fd_;
  fd_ = -1;
  return ::close(fd) == 0;
}

std::string ResolvedPath(const std::string& path, FileResult* failure) {
  std::string target;
  if (FileResult r = FollowLinks(path, target); !r) {
    if (failure != nullptr) *failure = r;
    return path;
  }
  return target;
}

FileReplacement::~FileReplacement() {
  if (!temp_.empty()) ::unlink(temp_.c_str());
  // Only once the new version is in place: until then the second name may be the old file's
  // only one.
  if (!old_.empty() && placed_) ::unlink(old_.c_str());
}

FileResult FileReplacement::Prepare(const std::string& file,
                                    const std::vector<std::uint8_t>& bytes) {
  if (!IsFileName(file)) return NotAFileName(file);
  file_ = file;
  struct stat old {};
  existed_ = ::stat(file.c_str(), &old) == 0;
  if (!existed_ && errno != ENOENT) {
    return SystemFailure(text::EnNoop("cannot examine"), file, errno);
  }
  if (existed_ && !S_ISREG(old.st_mode)) {
    return {false, "cannot save over '" + file + "': it is not a regular file",
            S_ISDIR(old.st_mode) ? EISDIR : EINVAL};
  }
  // Replacing a file needs only the folder's permission; a file that is read-only, by its
  // permissions or for this user, must still refuse the save as writing into it would.
  if (existed_ &&
      ((old.st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0)) {
    return {false, "cannot save over '" + file + "': the file is read-only", EACCES};
  }
  UniqueFd fd;
  if (FileResult r = CreateBeside(file, ".tmp-", fd, temp_); !r) return r;
  if (existed_) {
    // Ownership first: changing the owner may clear set-id bits that the mode then restores.
    // Only a privileged process may give a file away; anyone else keeps the file as theirs.
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
      (void)::fchown(fd.get(), old.st_uid, old.st_gid);
    }
    if (::fchmod(fd.get(), old.st_mode & 07777) != 0) {
      return SystemFailure(text::EnNoop("cannot keep the permissions of"), file, errno);
    }
  }
  return Fill(file, fd, bytes);
}

FileResult FileReplacement::PrepareNew(const std::string& beside,
                                       const std::vector<std::uint8_t>& bytes) {
  file_ = beside;
  existed_ = false;
  UniqueFd fd;
  if (FileResult r = CreateBeside(beside, ".tmp-", fd, temp_); !r) return r;
  return Fill(beside, fd, bytes);
}

FileResult FileReplacement::KeepOldAside() {
  UniqueFd reserved;
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (FileResult r = CreateBeside(file_, ".old-", reserved, old_); !r) return r;
    // A hard link keeps the old file in place all along, and needs a free name: the name just
    // reserved is given up for it (another file taking it in between only costs a try).
    ::unlink(old_.c_str());
    if (::link(file_.c_str(), old_.c_str()) == 0) return {};
    if (errno != EEXIST) break;
  }
  // No hard links on this file system: the old file itself moves to a reserved name, which the
  // rename replaces, so that no other file is ever replaced.
  if (FileResult r = CreateBeside(file_, ".old-", reserved, old_); !r) return r;
  if (::rename(file_.c_str(), old_.c_str()) != 0) {
    const int error = errno;
    ::unlink(old_.c_str());
    old_.clear();
    return SystemFailure(text::EnNoop("cannot replace"), file_, error);
  }
  moved_aside_ = true;
  return {};
}

FileResult FileReplacement::Place(bool keep_old) {
  if (keep_old && existed_) {
    if (FileResult r = KeepOldAside(); !r) return r;
  }
  if (::rename(temp_.c_str(), file_.c_str()) != 0) {
    const int error = errno;
    if (!moved_aside_) {
      if (!old_.empty()) ::unlink(old_.c_str());
      old_.clear();
    } else if (::rename(old_.c_str(), file_.c_str()) == 0) {
      old_.clear();
      moved_aside_ = false;
    }
    // Otherwise the old file stays under its second name: it is never removed unplaced.
    return SystemFailure(text::EnNoop("cannot replace"), file_, error);
  }
  temp_.clear();
  placed_ = true;
  return {};
}

FileResult FileReplacement::Claim(const std::string& name) {
  // A hard link fails on a name that exists instead of replacing it: checking first and then
  // writing would let two writers take the same name.
  if (::link(temp_.c_str(), name.c_str()) != 0) {
    return SystemFailure(text::EnNoop("cannot create"), name, errno);
  }
  file_ = name;
  placed_ = true;
  return {};
}

void FileReplacement::Revert() {
  if (!placed_) return;
  if (!old_.empty()) {
    // One rename: a reader sees the new file or the old one, never neither.
    if (::rename(old_.c_str(), file_.c_str()) == 0) old_.clear();
  } else if (!existed_) {
    // There was no file: the name the version took is taken away (after a Claim the version
    // itself stays under its temporary name).
    ::unlink(file_.c_str());
  }
  placed_ = false;
  moved_aside_ = false;
  FlushFolder(file_);
}

void FileReplacement::Keep() {
  if (!placed_) return;
  if (!old_.empty()) ::unlink(old_.c_str());
  old_.clear();
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
  FlushFolder(file_);
}

FileResult WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  FileResult resolved;
  const std::string file = ResolvedPath(path, &resolved);
  if (!resolved) return resolved;
  FileReplacement version;
  if (FileResult r = version.Prepare(file, bytes); !r) return r;
  if (FileResult r = version.Place(false); !r) return r;
  version.Keep();
  return {};
}

}  // namespace pelkor::scenes
