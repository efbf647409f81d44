// A log whose older entries are "in the save file": a list of entries beside it that its
// reader reads back, which a test may change or cut to play a file that changed under it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/LogBook.h"

namespace testsupport {

struct StoredLog {
    std::shared_ptr<std::vector<std::string>> file = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<int> reads = std::make_shared<int>(0);  // the reader's calls

    platform::LogBook::Reader reader() const {
        return [file = file, reads = reads](size_t first, size_t end,
                                            const std::function<void(std::string_view)>& each,
                                            std::string& error) {
            ++*reads;
            for (size_t i = first; i < end; ++i) {
                if (i >= file->size()) {
                    error = "the life log misses entry " + std::to_string(i);
                    return false;
                }
                each((*file)[i]);
            }
            return true;
        };
    }
    // Stores every entry of `log` and lets their text leave memory.
    void store(platform::LogBook& log) {
        file->resize(std::min(file->size(), log.size()));
        for (size_t i = file->size(); i < log.size(); ++i) file->emplace_back(log[i]);
        log.keepStored(log.size(), reader());
    }
};

}  // namespace testsupport
