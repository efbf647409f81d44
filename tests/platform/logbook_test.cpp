// The life log once the save file holds it: its older text leaves memory and is read back a
// page at a time, so what it shows, its slices and its copies are the log as written, a long
// log holds a bounded text, and a file that no longer gives the entries back costs blank
// lines, never a crash.
#include "platform/LogBook.h"

#include <gtest/gtest.h>

#include <string>

#include "support/StoredLog.h"

namespace platform {
namespace {

using testsupport::StoredLog;

// A day's heading and a line or two, some with letters of several bytes, some empty.
std::string entryOf(size_t i) {
    switch (i % 5) {
        case 0:
            return "\n <b>Day: " + std::to_string(i / 5 + 1) + "</b>\n";
        case 1:
            return "I slept for 7 hours and went to class with Zoë and José.\n";
        case 2:
            return "";
        case 3:
            return std::string(i % 300, 'x') + "\n";
        default:
            return "Geld für den Kaffee: $3, and a long walk home.\n";
    }
}

LogBook writtenLog(size_t entries, std::string& whole) {
    LogBook log;
    whole.clear();
    for (size_t i = 0; i < entries; ++i) {
        log.push_back(entryOf(i));
        whole += entryOf(i);
    }
    return log;
}

TEST(LogBookTest, AStoredLogReadsBackAsWrittenWithABoundedTextHeld) {
    struct Case {
        const char* what;
        size_t entries, stored;
    };
    for (const Case& c :
         {Case{"a short log, all held", 40, 40}, Case{"a long log, all stored", 20'000, 20'000},
          Case{"a long log, the newest not stored yet", 20'000, 12'345},
          Case{"a stored part shorter than the held bytes", 3'000, 100}}) {
        SCOPED_TRACE(c.what);
        std::string whole;
        LogBook log = writtenLog(c.entries, whole);
        StoredLog file;
        for (size_t i = 0; i < c.stored; ++i) file.file->emplace_back(log[i]);
        log.keepStored(c.stored, file.reader());
        ASSERT_EQ(log.size(), c.entries);
        ASSERT_EQ(log.bytes(), whole.size());
        // The newest entries, at least kHeldBytes of them, and less than a page more (an
        // entry here is at most 400 bytes).
        constexpr size_t kPage = LogBook::kPageEntries * 400;
        EXPECT_LE(log.heldBytes(), LogBook::kHeldBytes + kPage + (c.entries - c.stored) * 400)
            << "the stored text is still held";
        EXPECT_GE(log.heldBytes(), std::min(whole.size(), LogBook::kHeldBytes));
        // Every entry, in order and backwards, through the pages.
        for (size_t i = 0; i < c.entries; ++i) ASSERT_EQ(log[i], entryOf(i)) << "entry " << i;
        for (size_t i = c.entries; i-- > 0;) ASSERT_EQ(log[i], entryOf(i)) << "entry " << i;
        EXPECT_LE(log.heldBytes(), LogBook::kHeldBytes + kPage + (c.entries - c.stored) * 400 +
                                       LogBook::kPagesHeld * kPage)
            << "reading it all keeps more than a few pages";
        // Slices within a page, across pages, across the held entries' start, and all of it.
        for (size_t begin :
             {size_t{0}, size_t{1}, whole.size() / 3, whole.size() - 70'000, whole.size() - 100}) {
            for (size_t length : {size_t{1}, size_t{2048}, size_t{100'000}}) {
                const size_t b = std::min(begin, whole.size());
                ASSERT_EQ(log.slice(b, b + length), whole.substr(b, length))
                    << "from " << b << ", " << length << " bytes";
            }
        }
        EXPECT_EQ(log.wholeText(), whole);
        // Copies and moves read the same, and are equal to the log held whole.
        LogBook copy = log;
        LogBook held = writtenLog(c.entries, whole);
        EXPECT_EQ(copy, held);
        LogBook moved = std::move(copy);
        EXPECT_EQ(moved, log);
    }
}

TEST(LogBookTest, DaysAfterTheStoredOnesAppendAndALogCutShortGoesOnFromTheFile) {
    std::string whole;
    LogBook log = writtenLog(10'000, whole);
    StoredLog file;
    file.store(log);
    // The days go on: each save stores the new entries, and only the newest stay held.
    for (size_t i = 10'000; i < 14'000; ++i) {
        log.push_back(entryOf(i));
        if (i % 3 == 0) file.store(log);
    }
    file.store(log);
    EXPECT_LE(log.heldBytes(), 2 * LogBook::kHeldBytes);
    for (size_t i = 0; i < log.size(); ++i) ASSERT_EQ(log[i], entryOf(i)) << "entry " << i;

    // Cut back into the stored part (a life continued from an older day): what stays reads
    // from the file, and the entries after it are its own again.
    const uint64_t rewrites = log.rewrites();
    log.resize(5'000);
    EXPECT_GT(log.rewrites(), rewrites);
    ASSERT_EQ(log.size(), 5'000u);
    log.push_back("A different day.\n");
    EXPECT_EQ(log[4'999], entryOf(4'999));
    EXPECT_EQ(log[5'000], "A different day.\n");
    EXPECT_EQ(log.slice(log.bytes() - 17 - entryOf(4'999).size(), log.bytes()),
              entryOf(4'999) + "A different day.\n");

    // With no reader, all of it is held again.
    log.keepStored(0, {});
    file.file->clear();
    EXPECT_EQ(log.heldBytes(), log.bytes());
    EXPECT_EQ(log[0], entryOf(0));
    EXPECT_EQ(log[5'000], "A different day.\n");
}

TEST(LogBookTest, AFileThatNoLongerGivesTheEntriesBackShowsBlankLinesOfTheirLength) {
    struct Case {
        const char* what;
        void (*spoil)(std::vector<std::string>& file);
    };
    for (const Case& c :
         {Case{"cut short", [](std::vector<std::string>& f) { f.resize(100); }},
          Case{"an entry changed length", [](std::vector<std::string>& f) { f[300] += "more"; }},
          Case{"emptied", [](std::vector<std::string>& f) { f.clear(); }}}) {
        SCOPED_TRACE(c.what);
        std::string whole;
        LogBook log = writtenLog(5'000, whole);
        StoredLog file;
        file.store(log);
        c.spoil(*file.file);
        // The page that holds entry 300 can no longer be read as it was.
        const std::string_view e = log[303];
        EXPECT_EQ(e.size(), entryOf(303).size());
        EXPECT_EQ(e, std::string(e.size() - 1, ' ') + "\n");
        EXPECT_EQ(log.bytes(), whole.size()) << "the log's length changed";
        EXPECT_EQ(log.back(), entryOf(4'999)) << "the held entries were lost";
        log.push_back("The next day.\n");
        EXPECT_EQ(log.back(), "The next day.\n");
    }
}

}  // namespace
}  // namespace platform
