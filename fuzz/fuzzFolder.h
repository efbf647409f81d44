// What the fuzz targets that play on a real save folder share: a check that stops the run
// on a broken promise, and one folder per fuzzing process, removed when the process ends.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace fuzzing {

inline void Check(bool ok) {
    if (!ok) std::abort();
}

// The folder `name`-PID under the system's temporary folder, the same for the whole process.
class Folder {
public:
    explicit Folder(const std::string& name)
        : path(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    const std::filesystem::path path;
};

}  // namespace fuzzing
