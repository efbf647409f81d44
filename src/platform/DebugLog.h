// The diagnostic log: info and warning lines that the player never sees. With --verbose
// they go to stderr; tests capture them to check the diagnostic lines the rules name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class DebugLog {
public:
    enum class Level { Info, Warning };
    struct Line {
        Level level;
        std::string text;
    };

    static void Log(std::string_view text) { write(Level::Info, text); }
    static void LogWarning(std::string_view text) { write(Level::Warning, text); }

    static void setEcho(bool toStderr);
    // Keeps the most recent lines for tests and the script driver's `debug` command.
    static const std::vector<Line>& lines();
    static void clear();
    static bool contains(std::string_view text);

private:
    static void write(Level level, std::string_view text);
};

}  // namespace platform
