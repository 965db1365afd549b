#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Fatal.h"

namespace platform {

// A fresh folder under the system's temporary directory, removed with everything in it when this goes away.
class TemporaryDirectory {
public:
    TemporaryDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vedra-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) fatal("could not create a temporary directory");
        path_ = pattern;
    }
    ~TemporaryDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace platform
