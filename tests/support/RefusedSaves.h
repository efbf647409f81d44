// A save file that refuses every day's save from now on, as a full disk would: a trigger on
// the day's table that aborts each insert with SQLite's own "database or disk is full".
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/Database.h"

inline constexpr const char* kRefuseSaves =
    "CREATE TRIGGER refuse BEFORE INSERT ON life BEGIN "
    "SELECT RAISE(ABORT, 'database or disk is full'); END";

// Puts the trigger into the save file in `dataDir` (dropped with "DROP TRIGGER refuse").
inline void refuseSaves(const std::filesystem::path& dataDir) {
    std::string error;
    auto db = platform::Database::open(platform::Database::fileIn(dataDir), error);
    ASSERT_TRUE(db) << error;
    ASSERT_TRUE(db->exec(kRefuseSaves, error)) << error;
}
