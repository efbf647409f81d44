// A long life as a backup file, for the browser's benchmark of its saves (bench/web/saves.py):
// the bench life of DAYS days with a long life's lists, backed up to FILE as the settings' Back
// up does. Its studies begin again on the next day (as a life saved before the college's
// calendar does), so a player who restores it can press on for a term before any grade.
//
//     build/web_life FILE DAYS
#include <cstdio>
#include <cstdlib>
#include <string>

#include "BenchLife.h"
#include "goal/goalLife.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: web_life FILE DAYS\n");
        return 2;
    }
    const std::string file = argv[1];
    char* end = nullptr;
    const long days = std::strtol(argv[2], &end, 10);
    if (!end || *end || days < 2 || days > 100000) {
        std::fprintf(stderr, "web_life: DAYS must be a number of days from 2 to 100000, not %s\n",
                     argv[2]);
        return 2;
    }
    try {
        bench::BenchLife life("web-life", static_cast<int>(days), true, [](Game& game) {
            auto* manager = game.engine.root()->FindIncludingInactive("UI Manager");
            auto* aim = manager ? manager->GetComponent<goalLife>() : nullptr;
            if (!aim) throw std::runtime_error("the life has no goal to begin again");
            aim->record = goal::record{};
        });
        life.play("backup " + file);
        if (!life.err.str().empty()) {
            std::fprintf(stderr, "web_life: %s", life.err.str().c_str());
            return 1;
        }
        std::printf("%s", life.out.str().c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "web_life: %s\n", e.what());
        return 1;
    }
}
