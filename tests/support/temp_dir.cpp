/*
 * Creates a uniquely named directory under the system's temporary path, and nested ones inside it
 * on request.
 */
#include "support/temp_dir.h"

#include <stdlib.h>

#include <stdexcept>

namespace tally::testing {

TempDir::TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tallyman-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::makeDirectory(const std::string& name) const {
    std::filesystem::create_directories(file(name));
    return file(name);
}

}  // namespace tally::testing
