// All authored content of the game, loaded once at start-up from one folder of JSON files
// (one file a table) and validated, so that no rule ever meets an empty table, a band
// outside 0 to 99 or a "draw again until it fits" loop that cannot end.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/Random.h"
#include "state/tables.h"

struct Content {
    ::names names;
    ::lastnames lastnames;
    ::householdIncome household;
    ::personalityTraits personalityTraits;
    ::eventscontainer eventscontainer;
    ::arguments arguments;
    ::hangOut hangOut;
    ::fights fights;
    // The store-page button's addresses.
    struct Links {
        std::string androidStorePage, iosDeveloperPage, website;
    } links;
    // College: the courses and the colleges enrolment draws from.
    ::curriculumNames curriculumNames;
    ::universityName universityName;
    // Part-time jobs: the job market.
    ::partTimeJobs partTimeJobs;
    // The shop: vehicles and gadgets on sale.
    ::assetsScriptable assetsScriptable;
    // How a life's studies pay and end: a dean's-list term's scholarship by its grade, and
    // the epilogue's sentences, each told of a figure of the life (`about`) within a range.
    struct LifeEnds {
        struct scholarship {
            std::string grade;
            int amount = 0;
        };
        struct epilogue {
            std::string about;  // degree, gpa, money, relationships, popularity, health
            float from = 0, to = 0;
            std::string text;
        };
        std::vector<scholarship> scholarships;
        std::vector<epilogue> epilogues;
    } lifeEnds;
    // Words of the game's own screens by key (the hall of lives' headings and column names),
    // one table so that they can be put into another language.
    std::map<std::string, std::string, std::less<>> interfaceStrings;
};

// Reads every table from `dir` and points each drawing table at `random`. On any problem
// returns nullptr and sets `error` to one message naming the file and, where it applies,
// the row and the field. Never throws.
std::unique_ptr<Content> loadContent(const std::filesystem::path& dir, platform::Random& random,
                                     std::string& error);

// A content file larger than this is refused unread, with one line saying so.
constexpr std::size_t kMaxContentFileBytes = 8 * 1024 * 1024;

// Reads one table from the bytes of the content file named `file` (e.g. "names.json") into
// `content`, with every check loadContent makes on it. False with the one-line problem in
// `error` when the bytes are refused. Never throws.
bool readContentTable(std::string_view file, std::string_view bytes, Content& content,
                      std::string& error);
