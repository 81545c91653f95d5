#pragma once
// The sim's port under a stable name: a symbolic link in link::PublishedPortsDir() pointing at the
// pseudo-terminal, which the port menu and `pelkorctl ports` list after the hardware ports.

#include <string>

namespace pelkor::sim {

class PublishedPort {
 public:
  PublishedPort() = default;
  // Removes the link, if it still points at our device.
  ~PublishedPort();
  PublishedPort(const PublishedPort&) = delete;
  PublishedPort& operator=(const PublishedPort&) = delete;

  // Publishes `device` in `dir` (created, mode 0700, when missing) as `name`, or when `name` is
  // empty as the first free of sim0, sim1, ... A name is free when no link has it or its link
  // is dangling (left by a sim that did not end cleanly). A given name that is taken, or is not
  // a plain file name (letters, digits, '.', '_', '-', not starting with '.'), fails with `error`.
  bool Publish(const std::string& dir, const std::string& name, const std::string& device,
               std::string* error);
  // The link's path.
  const std::string& Path() const { return path_; }
  // Removes the link now (if it still points at our device); safe to call more than once.
  void Remove();

 private:
  std::string path_;
  std::string device_;
};

}  // namespace pelkor::sim
