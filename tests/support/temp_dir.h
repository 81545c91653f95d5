#pragma once
// A fresh, private directory under /tmp for one test, removed with everything in it when the
// owner goes out of scope.

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace pelkor::test {

class TempDir {
 public:
  // Creates /tmp/<prefix>-XXXXXX (mode 0700). Path() is empty when it could not be created.
  explicit TempDir(const std::string& prefix = "pelkor") {
    std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  // Never throws: a directory left behind must not turn a passing test into a crash.
  ~TempDir() {
    if (path_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return path_; }
  // The path of `name` inside the directory; nothing is created.
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace pelkor::test
