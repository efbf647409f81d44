// Long inputs from the start, for the targets that play the game: libFuzzer's defaults begin
// with inputs of a few bytes and grow them slowly, and a few bytes never get past the title
// screen. Flags given by hand win.
#pragma once

#include <string_view>
#include <vector>

inline void preferLongInputs(int* argc, char*** argv) {
    static std::vector<char*> args(*argv, *argv + *argc);
    static char maxLen[] = "-max_len=2048", lenControl[] = "-len_control=0";
    auto given = [&](std::string_view flag) {
        for (int i = 1; i < *argc; ++i)
            if (std::string_view((*argv)[i]).starts_with(flag)) return true;
        return false;
    };
    if (!given("-max_len=")) args.push_back(maxLen);
    if (!given("-len_control=")) args.push_back(lenControl);
    *argc = static_cast<int>(args.size());
    args.push_back(nullptr);
    *argv = args.data();
}
