/*
 * Claims a symbolic link to a device under a name in a directory and takes it away again at the
 * end. Publish() checks the name, makes the directory, then claims either the given name or the
 * first free numbered one. path_ and device_ are kept only when that succeeds, and Remove() works
 * from them: an empty path_ means there is nothing to remove.
 */
#include "published_port.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "text/tool_text.h"
#include "text/translate.h"

namespace pelkor::sim {

using text::En;
using text::Fill;

namespace {

// The allowed characters leave out '/', so the link cannot land outside the directory, and
// refusing a leading '.' rules out "." and "..".
bool PlainName(const std::string& name) {
  if (name.empty() || name[0] == '.' || name.size() > 64) return false;
  for (char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-') {
      return false;
    }
  }
  return true;
}

// mkdir -p, each level private to the user when it is created.
bool MakeDirs(const std::string& dir) {
  // For "/a/b/c" this makes "/a", "/a/b" and "/a/b/c"; the search starts at 1 to pass over the
  // leading slash.
  for (std::size_t slash = dir.find('/', 1);; slash = dir.find('/', slash + 1)) {
    const std::string part = dir.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  // mkdir() also answers EEXIST for a plain file, so the end result is checked to be a directory.
  struct stat st {};
  return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string LinkTarget(const std::string& path) {
  char buf[4096];
  const ssize_t n = readlink(path.c_str(), buf, sizeof buf - 1);
  return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

// Takes `path` for `device`: a new link, or one whose device is gone.
bool Claim(const std::string& path, const std::string& device) {
  // symlink() never replaces an existing path, so success means that the name was free.
  if (symlink(device.c_str(), path.c_str()) == 0) return true;
  if (errno != EEXIST) return false;
  struct stat st {};
  struct stat self {};
  // lstat() looks at the link itself, so a file or directory of that name is never unlinked. The
  // stat() below follows the link and fails when its target is gone.
  if (lstat(path.c_str(), &self) != 0 || !S_ISLNK(self.st_mode)) return false;
  if (stat(path.c_str(), &st) == 0) return false;  // its device is there: in use
  unlink(path.c_str());
  return symlink(device.c_str(), path.c_str()) == 0;
}

}  // namespace

PublishedPort::~PublishedPort() {
  Remove();
}

bool PublishedPort::Publish(const std::string& dir, const std::string& name,
                            const std::string& device, std::string* error) {
  if (!name.empty() && !PlainName(name)) {
    *error = Fill(En("\"{0}\" is not a port name (letters, digits, '.', '_', '-')"), {name});
    return false;
  }
  if (!MakeDirs(dir)) {
    const std::string reason = std::strerror(errno);
    *error = Fill(En("cannot create {0}: {1}"), {dir, reason});
    return false;
  }
  if (!name.empty()) {
    const std::string path = dir + "/" + name;
    if (!Claim(path, device)) {
      const std::string reason = errno == EEXIST ? En("another sim") : std::strerror(errno);
      *error = Fill(En("{0} is in use ({1})"), {path, reason});
      return false;
    }
    path_ = path;
  } else {
    // Stops at the first name claimed, which sets path_.
    for (int n = 0; n < 1000 && path_.empty(); ++n) {
      const std::string path = dir + "/sim" + std::to_string(n);
      if (Claim(path, device)) path_ = path;
    }
    if (path_.empty()) {
      *error = Fill(En("no free port name in {0}"), {dir});
      return false;
    }
  }
  device_ = device;
  return true;
}

void PublishedPort::Remove() {
  if (path_.empty()) return;
  // The name may point at another device by now; such a link is left alone.
  if (LinkTarget(path_) == device_) unlink(path_.c_str());
  path_.clear();
}

}  // namespace pelkor::sim
