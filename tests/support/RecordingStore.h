// A save store in memory for tests of what a day's save writes: it remembers the keys each save
// wrote beside the record, fails saves while told to, and can show its newest records as
// damaged, so a read falls back to an older kept day.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/SaveStore.h"
#include "state/player.h"

class RecordingStore : public platform::MemorySaveStore {
public:
    std::vector<std::string> written;  // sorted
    bool failing = false;
    size_t damaged = 0;  // how many of the newest records read as damaged

    bool saveLife(platform::LifeSave save, std::string& error) override {
        if (failing) {
            error = "the disk is full";
            return false;
        }
        written.clear();
        for (const auto& [key, value] : save.extra) written.push_back(key);
        std::sort(written.begin(), written.end());
        return MemorySaveStore::saveLife(std::move(save), error);
    }
    platform::StoredLife readLife() override {
        platform::StoredLife life = MemorySaveStore::readLife();
        for (size_t i = 0; i < damaged && i < life.snapshots.size(); ++i)
            life.snapshots[i].record = "{";
        return life;
    }
};

// A life on its first day, aged 18, every statistic at 50.
inline player aFirstDay() {
    player p;
    p.firstDay = 1;
    p.dayCount = 1;
    p.age = 18;
    p.health = p.happiness = p.appearance = p.Intelligence = p.socialLife = 50;
    return p;
}
