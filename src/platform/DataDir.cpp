#include "platform/DataDir.h"

#include <cstdlib>
#include <system_error>

namespace platform {
namespace {
constexpr std::string_view kFolder = "campus-days";

std::optional<std::string_view> env(const char* name) {
    const char* v = std::getenv(name);
    if (v == nullptr) return std::nullopt;
    return std::string_view(v);
}
}  // namespace

std::filesystem::path dataDirFrom(std::optional<std::string_view> xdgDataHome,
                                  std::optional<std::string_view> home,
                                  const std::filesystem::path& currentDir) {
    // A relative XDG_DATA_HOME is invalid by the XDG rules and must be ignored, not resolved
    // against whatever directory the game happened to be started from.
    if (xdgDataHome && !xdgDataHome->empty()) {
        std::filesystem::path xdg(*xdgDataHome);
        if (xdg.is_absolute()) return xdg / kFolder;
    }
    if (home && !home->empty()) return std::filesystem::path(*home) / ".local" / "share" / kFolder;
    return currentDir / kFolder;
}

std::filesystem::path defaultDataDir() {
    std::error_code ec;
    std::filesystem::path cwd = std::filesystem::current_path(ec);
    if (ec) cwd = ".";
    return dataDirFrom(env("XDG_DATA_HOME"), env("HOME"), cwd);
}

}  // namespace platform
