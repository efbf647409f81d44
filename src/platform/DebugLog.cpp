/*
 * Appends each diagnostic line to one in-memory list shared by the whole program, which the query
 * calls read back.
 */
#include "platform/DebugLog.h"

#include <cstdio>

namespace platform {
namespace {
bool echo = false;
// Built on first use, so logging during static initialization works.
std::vector<DebugLog::Line>& store() {
    static std::vector<DebugLog::Line> s;
    return s;
}
// A long life writes a few diagnostic lines a day; keep memory bounded.
constexpr size_t kMaxLines = 4096;
}  // namespace

void DebugLog::setEcho(bool toStderr) {
    echo = toStderr;
}
const std::vector<DebugLog::Line>& DebugLog::lines() {
    return store();
}
void DebugLog::clear() {
    store().clear();
}

bool DebugLog::contains(std::string_view text) {
    for (const auto& l : store())
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

void DebugLog::write(Level level, std::string_view text) {
    auto& s = store();
    // At 4096 lines the oldest 2048 go together, so the costly shift happens once per 2048 writes.
    if (s.size() >= kMaxLines) s.erase(s.begin(), s.begin() + kMaxLines / 2);
    s.push_back({level, std::string(text)});
    // The precision bounds the read, since a string_view needn't end in a null.
    if (echo)
        std::fprintf(stderr, "%s %.*s\n", level == Level::Info ? "[info]" : "[warn]",
                     static_cast<int>(text.size()), text.data());
}

}  // namespace platform
