// A directory of its own for one test, removed with everything in it.
#pragma once

#include <filesystem>
#include <string>

namespace tally::testing {

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    std::string makeDirectory(const std::string& name) const;

  private:
    std::string path_;
};

}  // namespace tally::testing
