// Where the game keeps its files on this device. The folder follows the usual per-user data
// location so the saved life survives reinstalls of the binary; a --data-dir flag (parsed by
// the app) replaces it, which is also how tests and the script driver keep their files apart.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

// $XDG_DATA_HOME/campus-days when that is set and absolute, else $HOME/.local/share/campus-days,
// else a campus-days folder in the current directory.
std::filesystem::path defaultDataDir();

// The same choice from explicit inputs, so it can be checked without touching the environment.
// An unset or empty variable is passed as std::nullopt or "".
std::filesystem::path dataDirFrom(std::optional<std::string_view> xdgDataHome,
                                  std::optional<std::string_view> home,
                                  const std::filesystem::path& currentDir);

}  // namespace platform
