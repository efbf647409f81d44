// Loading and validating the authored content: the real folder loads, and each kind of
// broken file stops the start with one message that says where the problem is.
#include "state/Content.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/Random.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The tests start from minimalContent(), a set of JSON documents that passes the checks, change
// one thing in it, write it to a temporary folder and load it, so that a refusal can be put down
// to that one change. A refused load gives a null pointer and fills the error string, and the
// tests compare pieces of that message. The tables of cases give each case a fresh copy and an
// emptied folder. The RealContent tests load the game's own folder instead, and ContentTable reads
// single files from bytes without a folder.
json interactionRow(const char* nameKey, const char* name) {
    json row = {{nameKey, name}, {"outcome", "It went as these things go."}};
    // These effects share one value that is not zero, so a field that was never read would show up
    // as 0 when the test looks at it.
    for (const char* key :
         {"health", "happiness", "appearance", "socialLife", "intelligence", "relationship",
          "buddyHealth", "classmateRelationship", "teacherRelationship"})
        row[key] = -2;
    // With each marker at 1, this row serves boyfriends, buddies, classmates and teachers alike. A
    // case that sets one marker to 0 therefore leaves its table with no row for that kind of
    // person.
    for (const char* key : {"boyfriend", "girlfriend", "buddies", "buddyMale", "buddyFemale",
                            "classmate", "classmateMale", "classmateFemale", "teacher"})
        row[key] = 1;
    row["suspended"] = 0;
    return row;
}

// College: twenty courses over five streams whose ranges run from 0 to 99 without a gap,
// and six colleges a stream.
json minimalCourses() {
    const char* streams[] = {"Arts", "Science", "Business", "Health", "Law"};
    json rows = json::array();
    // Row i runs from i * 5 to i * 5 + 5, so neighbours share an end: row 6 takes 30 to 35 and row
    // 7 starts at 35. The last row would reach 100 and is cut to 99, the highest value accepted.
    // Streams repeat every five rows, which makes row 3 Health and row 19 Law.
    for (int i = 0; i < 20; ++i)
        rows.push_back({{"courseName", "Course " + std::to_string(i)},
                        {"type", "Bachelor"},
                        {"stream", streams[i % 5]},
                        {"minIntelligence", i * 5},
                        {"maxIntelligence", i == 19 ? 99 : i * 5 + 5}});
    return {{"index", 0}, {"m_Items", rows}};
}

// Thirty rows is exactly the least that is accepted, so a case only has to erase one to fall
// short.
json minimalColleges() {
    // The spelling has to match the streams in minimalCourses() exactly, capitals included: a
    // course in "health" finds no college here.
    const char* streams[] = {"Arts", "Science", "Business", "Health", "Law"};
    json rows = json::array();
    for (int i = 0; i < 30; ++i)
        rows.push_back({{"nameCollege", "College " + std::to_string(i)},
                        {"country", "Canada"},
                        {"type", "Public"},
                        {"stream", streams[i % 5]}});
    return {{"m_Items", rows}};
}

// The row is a vehicle or a gadget, never both, because the gadget marker is 1 - vehicle; pass
// only 0 or 1. The prices rise from worn to new, as the checks demand, and cases upset that order
// by changing a single price.
json assetRow(const char* name, int vehicle, int luxury) {
    return {{"assetName", name},  {"vehicles", vehicle}, {"gadgets", 1 - vehicle},
            {"properties", 0},    {"condition10", 40},   {"condition50", 120},
            {"condition80", 220}, {"condition90", 280},  {"brandNew", 450},
            {"luxury", luxury},   {"gadgetType", 0}};
}

// The smallest content that passes every check: one row a table where one row can serve
// every kind of person, two names for the two genders.

// Two epilogue rows for each figure, splitting its range, and each dean's-list scholarship.
json minimalLifeEnds() {
    json rows = json::array();
    // The number beside each figure is the top of its range, up to which the second row must
    // reach.
    const std::pair<const char*, double> figures[] = {{"degree", 3},      {"gpa", 4},
                                                      {"money", 1e9},     {"relationships", 100},
                                                      {"popularity", 99}, {"health", 99}};
    // The two rows meet at 1, so no value between them is left out. The order matters to cases
    // that pick rows by number: degree has rows 0 and 1, gpa 2 and 3, and so on up to health with
    // 10 and 11.
    for (const auto& [about, top] : figures) {
        rows.push_back({{"about", about}, {"from", -1e9}, {"to", 1}, {"text", "low."}});
        rows.push_back({{"about", about}, {"from", 1}, {"to", top}, {"text", "high."}});
    }
    // Cases also pick scholarships by position: row 1 is the A and row 2 the A-.
    return {{"scholarships",
             {{{"grade", "A+"}, {"amount", 1500}},
              {{"grade", "A"}, {"amount", 1000}},
              {{"grade", "A-"}, {"amount", 600}}}},
            {"epilogues", rows}};
}

// Maps each file name to its document and builds a new map on each call, so a case can damage its
// copy without touching the next. The start index 1 in the names table points to the second row,
// Leo. That row leaves out its countries, and the fights table is empty, because both are allowed.
std::map<std::string, json> minimalContent() {
    return {
        {"names.json",
         {{"index", 1},
          {"all_names",
           {{{"Name", "Ana"},
             {"Gender", "Female"},
             {"Country", ""},
             {"Countrytwo", ""},
             {"Countrythree", ""}},
            {{"Name", "Leo"}, {"Gender", "Male"}}}}}},
        {"lastnames.json", {{"all_names", {{{"Name", "Okafor"}}}}}},
        {"householdIncome.json",
         {{"all_names",
           {{{"houseHoldName", "a working-class"},
             {"minProbability", 0},
             {"maxProbability", 99},
             {"minIncome", 18000},
             {"maxIncome", 42000.5},
             {"minPocketMoney", 5},
             {"maxPocketMoney", 12},
             {"minStart", 50},
             {"maxStart", 400}}}}}},
        {"personalityTraits.json",
         {{"index", 0},
          {"m_Items",
           {{{"name", "Bookworm"},
             {"Gender", ""},
             {"minProbability", 0},
             {"maxProbability", 99},
             {"minLevel", 40},
             {"maxLevel", 70},
             {"minSocialLife", 10},
             {"maxSocialLife", 35},
             {"minHappiness", 40},
             {"maxHappiness", 65},
             {"minAppearance", 30},
             {"maxAppearance", 60},
             {"minIntelligence", 70},
             {"maxIntelligence", 95}}}}}},
        {"eventscontainer.json",
         {{"all_names",
           {{{"eventName", "I found a twenty in my old jeans."},
             {"health", 0},
             {"happiness", 5},
             {"appearance", 0},
             {"intelligence", 0},
             {"socialLife", 0.5}}}}}},
        {"arguments.json",
         {{"index", 0}, {"m_Items", {interactionRow("argumentName", "We argued about pizza")}}}},
        {"hangOut.json", {{"m_Items", {interactionRow("hangOutName", "We went bowling")}}}},
        {"fights.json", {{"m_Items", json::array()}}},
        {"links.json",
         {{"androidStorePage", "https://play.example/store/apps/other"},
          {"iosDeveloperPage", "https://apps.example/developer/maker"},
          {"website", "http://maker.example"}}},
        {"curriculumNames.json", minimalCourses()},
        {"universityName.json", minimalColleges()},
        {"partTimeJobs.json",
         {{"m_Items", {{{"jobName", "Barista"}, {"hours", 4}, {"minPay", 11}, {"maxPay", 15.5}}}}}},
        {"assetsScriptable.json",
         {{"index", 0},
          {"m_Items",
           {assetRow("Rusty Bicycle", 1, 3), assetRow("Moped", 1, 2), assetRow("Coupe", 1, 1),
            assetRow("Earbuds", 0, 3), assetRow("Laptop", 0, 2), assetRow("Drone", 0, 1)}}}},
        {"interfaceStrings.json", {{"hall.title", "Hall of lives"}}},
        {"lifeEnds.json", minimalLifeEnds()},
    };
}

// Gives each test a folder of its own and one random source, and removes the folder afterwards.
// The files come from write() or writeText(), and load() then reads them.
class ContentFolder : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name keeps the folders of different tests apart, and the fixture's address
        // makes a clash between two runs at the same time unlikely.
        dir_ = fs::temp_directory_path() / (std::string("campus_content_") + info->name() + "_" +
                                            std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        // Clears whatever an interrupted run may have left under the same name.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Writes only the files it is given and deletes none. A test that leaves a file out must empty
    // the folder first, or an earlier copy would still be found.
    void write(const std::map<std::string, json>& files) {
        for (const auto& [file, doc] : files) writeText(file, doc.dump(2));
    }
    // Takes raw text, so it can write what is not JSON at all. The stream is a temporary that
    // closes at the end of the statement, which means the file is complete before load() opens it.
    void writeText(const std::string& file, const std::string& text) {
        std::ofstream(dir_ / file) << text;
    }
    // The loaded tables keep a pointer to random_, so the content must not be used after the
    // fixture is gone.
    std::unique_ptr<Content> load(std::string& error) { return loadContent(dir_, random_, error); }

    fs::path dir_;
    platform::ScriptedRandom random_;
};

}  // namespace

TEST(RealContent, TheShippedFolderLoads) {
    // A fixed seed makes the draws below the same on each run.
    platform::SeededRandom random(1);
    std::string error;
    auto content = loadContent(CAMPUS_SOURCE_CONTENT_DIR, random, error);
    // Stops here with the loader's message, since the lines below use the pointer.
    ASSERT_NE(content, nullptr) << error;
    EXPECT_EQ(error, "");
    EXPECT_FALSE(content->names.all_names.empty());
    EXPECT_FALSE(content->arguments.m_Items.empty());
    // Drawing works straight away: every drawing table has its random source.
    EXPECT_FALSE(content->names.PickRandomly().Name.empty());
    EXPECT_FALSE(content->lastnames.PickRandomly().Name.empty());
    EXPECT_FALSE(content->eventscontainer.PickRandomly().eventName.empty());
    EXPECT_FALSE(content->hangOut.PickRandomly().hangOutName.empty());
}

// A month of shopping should not show the same few things: plenty of each kind, every tier.
TEST(RealContent, TheShopSellsPlentyOfEachKindInEveryTier) {
    platform::SeededRandom random(1);
    std::string error;
    auto content = loadContent(CAMPUS_SOURCE_CONTENT_DIR, random, error);
    ASSERT_NE(content, nullptr) << error;
    // The loop runs over pointers to the two marker fields, so vehicles and gadgets go through the
    // same counts.
    for (auto kind : {&assetsScriptable::Item::vehicles, &assetsScriptable::Item::gadgets}) {
        int rows = 0;
        // Indexed by the tier itself, 1 to 3, with slot 0 left unused. The loader refuses other
        // tiers, so the index stays inside the array.
        int tiers[4] = {};
        for (const auto& a : content->assetsScriptable.m_Items)
            if (a.*kind == 1) {
                ++rows;
                ++tiers[a.luxury];
            }
        // Both limits are needed: three in each tier alone would allow 9 rows, and 15 rows alone
        // could all sit in one tier.
        EXPECT_GE(rows, 15);
        for (int tier = 1; tier <= 3; ++tier) EXPECT_GE(tiers[tier], 3) << "tier " << tier;
    }
}

// Reads back values that mostly differ between neighbouring fields, such as a minimum and its
// maximum, so that a field loaded into the wrong member is caught.
TEST_F(ContentFolder, AMinimalFolderLoadsIntoTheRightFields) {
    write(minimalContent());
    std::string error;
    auto c = load(error);
    ASSERT_NE(c, nullptr) << error;

    EXPECT_EQ(c->names.index, 1);
    // The file's index of 1 is in effect: the name chosen is row 1 and not row 0.
    EXPECT_EQ(c->names.ChooseName().GetName(), "Leo");
    EXPECT_EQ(c->names.all_names[0].Gender, "Female");
    EXPECT_EQ(c->lastnames.all_names[0].Name, "Okafor");

    const householdIncome::name& h = c->household.all_names.at(0);
    EXPECT_EQ(h.houseHoldName, "a working-class");
    EXPECT_EQ(h.maxProbability, 99);
    EXPECT_EQ(h.minIncome, 18000.0f);
    // 42000.5 can be held exactly in a float, so an exact comparison works, and the half shows
    // that the income is not cut to a whole number.
    EXPECT_EQ(h.maxIncome, 42000.5f);
    EXPECT_EQ(h.maxPocketMoney, 12);
    EXPECT_EQ(h.minStart, 50);
    EXPECT_EQ(h.maxStart, 400);

    const personalityTraits::Item& p = c->personalityTraits.m_Items.at(0);
    EXPECT_EQ(p.minLevel, 40.0f);
    EXPECT_EQ(p.maxSocialLife, 35.0f);
    EXPECT_EQ(p.minIntelligence, 70.0f);

    // This file has no index of its own, so the field must be 0.
    EXPECT_EQ(c->eventscontainer.index, 0);
    EXPECT_EQ(c->eventscontainer.all_names.at(0).GetHappiness(), 5.0f);
    EXPECT_EQ(c->eventscontainer.all_names.at(0).GetSocialLife(), 0.5f);

    const arguments::Item& a = c->arguments.m_Items.at(0);
    EXPECT_EQ(a.GetArgumentName(), "We argued about pizza");
    EXPECT_EQ(a.outcome, "It went as these things go.");
    EXPECT_EQ(a.classmateFemale, 1);
    EXPECT_EQ(a.teacherRelationship, -2.0f);
    EXPECT_EQ(a.suspended, 0);
    EXPECT_EQ(c->hangOut.m_Items.at(0).GethangOutName(), "We went bowling");
    EXPECT_TRUE(c->fights.m_Items.empty());  // nothing draws from fights

    EXPECT_EQ(c->links.website, "http://maker.example");
    // The addresses are compared, because the tables must share the caller's random source. With a
    // source of their own, a test could not steer their draws.
    EXPECT_EQ(c->names.random, &random_);
    EXPECT_EQ(c->lastnames.random, &random_);
    EXPECT_EQ(c->personalityTraits.random, &random_);
    EXPECT_EQ(c->eventscontainer.random, &random_);
    EXPECT_EQ(c->arguments.random, &random_);
    EXPECT_EQ(c->hangOut.random, &random_);
    EXPECT_EQ(c->fights.random, &random_);

    const assetsScriptable::Item& bike = c->assetsScriptable.m_Items.at(0);
    EXPECT_EQ(bike.assetName, "Rusty Bicycle");
    EXPECT_EQ(bike.vehicles, 1);
    EXPECT_EQ(bike.gadgets, 0);
    EXPECT_EQ(bike.condition10, 40.0f);
    EXPECT_EQ(bike.condition50, 120.0f);
    EXPECT_EQ(bike.condition80, 220.0f);
    EXPECT_EQ(bike.condition90, 280.0f);
    EXPECT_EQ(bike.brandNew, 450.0f);
    EXPECT_EQ(bike.luxury, 3);
    // Row 5 is the last asset, so the sixth row arrived as well and in the order written.
    EXPECT_EQ(c->assetsScriptable.m_Items.at(5).luxury, 1);
    EXPECT_EQ(c->assetsScriptable.random, &random_);
}

// Each case breaks a valid set in one way and lists the pieces its message must contain: the file,
// then the row with its number and name where there is one, then the field and the rule.
TEST_F(ContentFolder, EachBrokenFileStopsTheStartWithOneMessageSayingWhere) {
    using Files = std::map<std::string, json>;
    struct Case {
        const char* what;
        std::function<void(Files&)> breakIt;
        std::vector<std::string> mustSay;  // every piece must be in the message
    };
    // Some limits follow from the minimal content. A family band of 0 to 0 leaves 1 to 99 unheld.
    // A personality band ending at 98.5 misses the draw 99, since draws are whole numbers. The
    // upper gpa row moved to start at 2.5 leaves a gap after 1, reported from 1.01, the next
    // hundredth. Unmarking the Coupe leaves two vehicles where the shop needs three.
    const std::vector<Case> cases = {
        {"missing file", [](Files& f) { f.erase("lastnames.json"); }, {"lastnames.json: missing"}},
        {"wrong type",
         [](Files& f) { f["householdIncome.json"]["all_names"][0]["minIncome"] = "lots"; },
         {"householdIncome.json: row 0 (\"a working-class\"): field \"minIncome\" must be a "
          "number"}},
        {"gender Mael",
         [](Files& f) { f["names.json"]["all_names"][1]["Gender"] = "Mael"; },
         {"names.json: row 1 (\"Leo\"): field \"Gender\" must be \"Male\" or \"Female\""}},
        {"a name holding a NUL, a line break, a quote and a tab",
         [](Files& f) {
             // The length is given because the text holds a NUL, at which a plain conversion would
             // stop after "Le". The ten characters are L, e, NUL, o, line break, quote, X, quote,
             // tab and backslash.
             f["names.json"]["all_names"][1]["Name"] = std::string("Le\0o\n\"X\"\t\\", 10);
             // The name itself is accepted. The wrong gender is there to get the row's name into a
             // message, where the odd characters must appear escaped.
             f["names.json"]["all_names"][1]["Gender"] = "Mael";
         },
         {"names.json: row 1 (\"Le\\x00o\\n\\\"X\\\"\\t\\\\\"): field \"Gender\" must be"}},
        {"one gender only",
         [](Files& f) { f["names.json"]["all_names"][1]["Gender"] = "Female"; },
         {"names.json: no row has \"Gender\" \"Male\""}},
        {"band 120",
         [](Files& f) { f["householdIncome.json"]["all_names"][0]["maxProbability"] = 120; },
         {"householdIncome.json: row 0 (\"a working-class\"): field \"maxProbability\" must be a "
          "whole number from 0 to 99"}},
        {"float band 99.5",
         [](Files& f) { f["personalityTraits.json"]["m_Items"][0]["maxProbability"] = 99.5; },
         {"personalityTraits.json: row 0 (\"Bookworm\"): field \"maxProbability\""}},
        {"band min above max",
         [](Files& f) {
             // The two ends are swapped around, 99 to 10. Each is allowed alone, so only the
             // comparison between them can refuse the row.
             f["householdIncome.json"]["all_names"][0]["minProbability"] = 99;
             f["householdIncome.json"]["all_names"][0]["maxProbability"] = 10;
         },
         {"householdIncome.json: row 0",
          "\"minProbability\" (99) must not be greater than \"maxProbability\" (10)"}},
        // Every draw from 0 to 99 lands in exactly one band, or a family or a personality
        // is drawn from no row at all.
        {"every band 0..0",
         [](Files& f) { f["householdIncome.json"]["all_names"][0]["maxProbability"] = 0; },
         {"householdIncome.json: no probability band holds 1 to 99"}},
        {"a gap between bands",
         [](Files& f) {
             // A reference, so that the changes reach the document. Row 0 is cut to 0 to 40 before
             // it is copied, and the copy then becomes 45 to 99, which leaves 41 to 44 in no band.
             auto& rows = f["householdIncome.json"]["all_names"];
             rows[0]["maxProbability"] = 40;
             rows.push_back(rows[0]);
             rows[1]["houseHoldName"] = "a wealthy";
             rows[1]["minProbability"] = 45;
             rows[1]["maxProbability"] = 99;
         },
         {"householdIncome.json: no probability band holds 41 to 44", "cover 0 to 99"}},
        {"overlapping bands",
         [](Files& f) {
             // Row 0 keeps 0 to 99 and its copy becomes 99 to 99, so a draw of 99 would belong to
             // both.
             auto& rows = f["householdIncome.json"]["all_names"];
             rows.push_back(rows[0]);
             rows[1]["houseHoldName"] = "a wealthy";
             rows[1]["minProbability"] = 99;
         },
         {"householdIncome.json: the probability bands of row 0 (houseHoldName \"a "
          "working-class\") and row 1 (houseHoldName \"a wealthy\") overlap at 99"}},
        {"a float band short of 99",
         [](Files& f) { f["personalityTraits.json"]["m_Items"][0]["maxProbability"] = 98.5; },
         {"personalityTraits.json: no probability band holds 99;"}},
        // Money is added up every day: near the top of an int it would overflow the bank.
        {"pocket money near INT_MAX",
         [](Files& f) { f["householdIncome.json"]["all_names"][0]["maxPocketMoney"] = 2147483600; },
         {"householdIncome.json: row 0 (\"a working-class\"): field \"maxPocketMoney\" must be "
          "a whole number from 0 to 10,000"}},
        {"negative pocket money",
         [](Files& f) { f["householdIncome.json"]["all_names"][0]["minPocketMoney"] = -5; },
         {"field \"minPocketMoney\" must be a whole number from 0 to 10,000"}},
        {"a start balance of billions",
         [](Files& f) { f["householdIncome.json"]["all_names"][0]["maxStart"] = 2000000000; },
         {"field \"maxStart\" must be a whole number from 0 to 10,000,000"}},
        {"an income past a billion",
         [](Files& f) { f["householdIncome.json"]["all_names"][0]["maxIncome"] = 3e38; },
         {"field \"maxIncome\" must be a number from 0 to 1,000,000,000"}},
        {"stat range upside down",
         [](Files& f) { f["personalityTraits.json"]["m_Items"][0]["minHappiness"] = 66; },
         {"personalityTraits.json: row 0",
          "\"minHappiness\" (66) must not be greater than \"maxHappiness\" (65)"}},
        {"pocket money upside down",
         [](Files& f) { f["householdIncome.json"]["all_names"][0]["minPocketMoney"] = 13; },
         {"householdIncome.json: row 0", "\"minPocketMoney\""}},
        {"empty table",
         [](Files& f) { f["eventscontainer.json"]["all_names"] = json::array(); },
         {"eventscontainer.json: field \"all_names\" has no rows"}},
        {"no table at all",
         [](Files& f) { f["hangOut.json"].erase("m_Items"); },
         {"hangOut.json: field \"m_Items\" must be an array of rows"}},
        {"row not an object",
         [](Files& f) { f["lastnames.json"]["all_names"].push_back("Silva"); },
         {"lastnames.json: row 1: must be a JSON object"}},
        {"missing field",
         [](Files& f) { f["eventscontainer.json"]["all_names"][0].erase("health"); },
         {"eventscontainer.json: row 0 (\"I found a twenty in my old jeans.\"): field \"health\" "
          "is missing"}},
        {"blank shown text",
         [](Files& f) { f["arguments.json"]["m_Items"][0]["outcome"] = " "; },
         {"arguments.json: row 0 (\"We argued about pizza\"): field \"outcome\" must be a "
          "non-empty string"}},
        {"blank name",
         [](Files& f) { f["lastnames.json"]["all_names"][0]["Name"] = ""; },
         {"lastnames.json: row 0: field \"Name\" must be a non-empty string"}},
        {"marker 2",
         [](Files& f) { f["hangOut.json"]["m_Items"][0]["buddies"] = 2; },
         {"hangOut.json: row 0 (\"We went bowling\"): field \"buddies\" must be 0 or 1"}},
        {"missing male classmate argument",
         [](Files& f) { f["arguments.json"]["m_Items"][0]["classmateMale"] = 0; },
         {"arguments.json: no row has \"classmate\" 1 and \"classmateMale\" 1; arguing with a male "
          "classmate needs one"}},
        {"no teacher argument",
         [](Files& f) { f["arguments.json"]["m_Items"][0]["teacher"] = 0; },
         {"arguments.json: no row has \"teacher\" 1; arguing with a teacher needs one"}},
        {"no girlfriend argument",
         [](Files& f) { f["arguments.json"]["m_Items"][0]["girlfriend"] = 0; },
         {"arguments.json: no row has \"girlfriend\" 1"}},
        {"no female buddy hang-out",
         [](Files& f) { f["hangOut.json"]["m_Items"][0]["buddyFemale"] = 0; },
         {"hangOut.json: no row has \"buddies\" 1 and \"buddyFemale\" 1; hanging out with a female "
          "buddy needs one"}},
        {"start index past the end",
         [](Files& f) { f["names.json"]["index"] = 2; },
         {"names.json: field \"index\" must be a row number from 0 to 1"}},
        {"bad link",
         [](Files& f) { f["links.json"]["website"] = "ftp://maker.example"; },
         {"links.json: field \"website\" must be an http or https address"}},
        {"missing link",
         [](Files& f) { f["links.json"].erase("iosDeveloperPage"); },
         {"links.json: field \"iosDeveloperPage\" is missing"}},
        {"not an object",
         [](Files& f) { f["fights.json"] = json::array(); },
         {"fights.json: must hold a JSON object"}},
        {"an interface word that is a number",
         [](Files& f) { f["interfaceStrings.json"]["column.days"] = 3; },
         {"interfaceStrings.json: \"column.days\": must be a text that is not empty"}},
        {"a scholarship for a grade off the dean's list",
         [](Files& f) { f["lifeEnds.json"]["scholarships"][2]["grade"] = "B+"; },
         {"lifeEnds.json: row 2 (\"B+\"): field \"grade\" must be a dean's-list grade"}},
        {"no scholarship for an A",
         [](Files& f) { f["lifeEnds.json"]["scholarships"].erase(1); },
         {"lifeEnds.json: no row has \"grade\" \"A\""}},
        {"an epilogue about nothing the life has",
         [](Files& f) { f["lifeEnds.json"]["epilogues"][0]["about"] = "shoe size"; },
         {"lifeEnds.json: row 0 (\"shoe size\"): field \"about\" must be one of"}},
        {"an epilogue range upside down",
         [](Files& f) { f["lifeEnds.json"]["epilogues"][1]["from"] = 5; },
         {"lifeEnds.json: row 1 (\"degree\"): field \"from\" (5) must not be greater"}},
        {"one outcome only",
         [](Files& f) { f["lifeEnds.json"]["epilogues"].erase(11); },
         {"lifeEnds.json: \"health\" has fewer than 2 epilogue rows"}},
        {"a gap in the grade point averages",
         [](Files& f) { f["lifeEnds.json"]["epilogues"][3]["from"] = 2.5; },
         {"lifeEnds.json: no epilogue row about \"gpa\" holds 1.01"}},
        {"an empty interface word",
         [](Files& f) { f["interfaceStrings.json"]["column.days"] = ""; },
         {"interfaceStrings.json: \"column.days\": must be a text"}},
        {"asset in category 2",
         [](Files& f) { f["assetsScriptable.json"]["m_Items"][0]["vehicles"] = 2; },
         {"assetsScriptable.json: row 0 (\"Rusty Bicycle\"): field \"vehicles\" must be 0 or 1"}},
        {"gadget flag not a marker",
         [](Files& f) { f["assetsScriptable.json"]["m_Items"][3]["gadgets"] = -1; },
         {"assetsScriptable.json: row 3 (\"Earbuds\"): field \"gadgets\" must be 0 or 1"}},
        {"tier 0",
         [](Files& f) { f["assetsScriptable.json"]["m_Items"][1]["luxury"] = 0; },
         {"assetsScriptable.json: row 1 (\"Moped\"): field \"luxury\" must be a tier from 1 to 3"}},
        {"tier 4",
         [](Files& f) { f["assetsScriptable.json"]["m_Items"][2]["luxury"] = 4; },
         {"assetsScriptable.json: row 2 (\"Coupe\"): field \"luxury\""}},
        {"free asset",
         [](Files& f) { f["assetsScriptable.json"]["m_Items"][0]["condition10"] = 0; },
         {"assetsScriptable.json: row 0 (\"Rusty Bicycle\"): field \"condition10\" must be at "
          "least 1.2"}},
        {"price shown as $0",
         [](Files& f) {
             // At 0.42 of the price, 1 sells back for 0.42, which rounds to $0. The least allowed,
             // 1.2, gives 0.504 and rounds to $1.
             f["assetsScriptable.json"]["m_Items"][3]["condition10"] = 1;  // sells back for 0.42
         },
         {"assetsScriptable.json: row 3 (\"Earbuds\"): field \"condition10\""}},
        {"worn dearer than good",
         [](Files& f) { f["assetsScriptable.json"]["m_Items"][4]["condition10"] = 130; },
         {"assetsScriptable.json: row 4 (\"Laptop\")",
          "\"condition10\" (130) must not be greater than \"condition50\" (120)"}},
        {"good dearer than very good",
         [](Files& f) { f["assetsScriptable.json"]["m_Items"][5]["condition80"] = 100; },
         {"assetsScriptable.json: row 5 (\"Drone\")",
          "\"condition50\" (120) must not be greater than \"condition80\" (100)"}},
        {"price not a number",
         [](Files& f) { f["assetsScriptable.json"]["m_Items"][0]["condition80"] = "cheap"; },
         {"assetsScriptable.json: row 0 (\"Rusty Bicycle\"): field \"condition80\" must be a "
          "number"}},
        {"two vehicles only",
         [](Files& f) { f["assetsScriptable.json"]["m_Items"][2]["vehicles"] = 0; },
         {"assetsScriptable.json: only 2 rows have \"vehicles\" 1; the shop needs at least 3"}},
        {"no gadgets",
         [](Files& f) {
             // The vehicles already have 0 here, so this only changes the three gadgets and leaves
             // the vehicle count at three.
             for (auto& row : f["assetsScriptable.json"]["m_Items"]) row["gadgets"] = 0;
         },
         {"assetsScriptable.json: only 0 rows have \"gadgets\" 1"}},
        {"no catalogue",
         [](Files& f) { f["assetsScriptable.json"]["m_Items"] = json::array(); },
         {"assetsScriptable.json: field \"m_Items\" has no rows"}},
    };
    for (const Case& c : cases) {
        Files files = minimalContent();
        c.breakIt(files);
        // Emptied for each case: a file that the case removes from the map would otherwise still
        // lie there from the case before, and the load would find it.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        write(files);
        std::string error;
        EXPECT_EQ(load(error), nullptr) << c.what;
        // The message has to stay on one line even when the content it quotes holds line breaks.
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.what << ": " << error;
        // A NUL would cut the message short wherever it is handled as a C string, so it must have
        // been escaped as well.
        EXPECT_EQ(error.find('\0'), std::string::npos) << c.what << ": " << error;
        // Only pieces are compared, so the wording around them may change without touching the
        // cases.
        for (const std::string& piece : c.mustSay)
            EXPECT_NE(error.find(piece), std::string::npos)
                << c.what << "\n  message: " << error << "\n  expected: " << piece;
    }
}

TEST_F(ContentFolder, AFileThatIsNotJsonNamesTheFileAndThePosition) {
    write(minimalContent());
    writeText("names.json", "{\n  \"all_names\": [\n    {\"Name\": \"Ana\",, }\n");
    std::string error;
    EXPECT_EQ(load(error), nullptr);
    // A position of 0 means the message begins with the file name and the reason; the parser's own
    // details follow.
    EXPECT_EQ(error.rfind("names.json: not valid JSON: ", 0), 0u) << error;
    EXPECT_NE(error.find("line 3"), std::string::npos) << error;
}

// A huge file is refused by its size, before it is read: one line, nothing loaded.
TEST_F(ContentFolder, AFileOverTheSizeLimitIsRefusedUnread) {
    write(minimalContent());
    std::string big = minimalContent()["lastnames.json"].dump();
    // Spaces after the closing brace are legal JSON, so nothing but the size can be the reason for
    // the refusal. The count brings the total to the limit plus one byte.
    big.append(kMaxContentFileBytes + 1 - big.size(), ' ');  // valid JSON, one byte too many
    writeText("lastnames.json", big);
    std::string error;
    EXPECT_EQ(load(error), nullptr);
    // One byte over 8 MiB is reported as 9 MiB. The size is rounded up, since "is 8 MiB" beside
    // "at most 8 MiB" would make no sense.
    EXPECT_EQ(error, "lastnames.json: is 9 MiB; a content file may be at most 8 MiB");

    big.pop_back();  // at the limit exactly it loads
    writeText("lastnames.json", big);
    EXPECT_NE(load(error), nullptr) << error;
}

// One table read from bytes goes through the same checks as the folder.
TEST(ContentTable, ReadsOneFileFromBytesWithTheSameChecks) {
    // Starts with no tables loaded. A single file can be read on its own, without the others it
    // would have in a folder.
    Content c;
    std::string error;
    EXPECT_TRUE(
        readContentTable("lastnames.json", minimalContent()["lastnames.json"].dump(), c, error))
        << error;
    EXPECT_EQ(c.lastnames.all_names.at(0).Name, "Okafor");
    // The bytes are a std::string and not a literal because one case has to be built to a size
    // over the limit.
    const struct {
        const char* file;
        std::string bytes;
        const char* says;
    } refused[] = {
        {"lastnames.json", "{\"all_names\": []}",
         "lastnames.json: field \"all_names\" has no rows"},
        {"names.json", "[1, 2", "names.json: not valid JSON"},
        {"other.json", "{}", "other.json: is not one of the game's content files"},
        {"names.json", std::string(kMaxContentFileBytes + 1, ' '), "names.json: is 9 MiB"},
    };
    for (const auto& r : refused) {
        // "{}" is sound JSON and is refused for its file name alone. The oversized file holds only
        // spaces, yet the message is about its size, so the size is checked before the parsing.
        EXPECT_FALSE(readContentTable(r.file, r.bytes, c, error)) << r.says;
        EXPECT_EQ(error.rfind(r.says, 0), 0u) << error;
    }
}

TEST_F(ContentFolder, OptionalFieldsMayBeLeftOut) {
    std::map<std::string, json> files = minimalContent();
    // Without an index the table starts at row 0, which the test reads back below.
    files["names.json"].erase("index");
    files["names.json"]["all_names"][0].erase("Country");
    files["personalityTraits.json"]["m_Items"][0].erase("name");
    files["personalityTraits.json"]["m_Items"][0].erase("Gender");
    // The field must be a whole number, and 50.0 counts as one although JSON holds it as a float.
    // A value like 99.5 does not, as the cases for bands show.
    files["householdIncome.json"]["all_names"][0]["minStart"] = 50.0;  // a whole float is fine
    write(files);
    std::string error;
    auto c = load(error);
    ASSERT_NE(c, nullptr) << error;
    EXPECT_EQ(c->names.index, 0);
    EXPECT_EQ(c->household.all_names[0].minStart, 50);
}

// A folder that does not exist is reported through its first missing file, names.json, and the
// load returns null as for other problems.
TEST(ContentLoad, AMissingFolderIsAMessageNotACrash) {
    platform::SeededRandom random(1);
    std::string error;
    EXPECT_EQ(loadContent("/nonexistent/campus/content", random, error), nullptr);
    EXPECT_EQ(error.rfind("names.json: missing", 0), 0u) << error;
}

// Holds cases that must load next to cases that must fail, so each limit is tried from both sides:
// a pay of 1 is accepted and 0.5 refused.
TEST_F(ContentFolder, TheJobTableNeedsRowsWithANameAndAPayRangeFromOneDollarUp) {
    using Files = std::map<std::string, json>;
    struct Case {
        const char* what;
        std::function<void(Files&)> change;
        std::string mustSay;  // empty: loads
    };
    // The return type is spelled out as a reference. With plain deduction the lambda would return
    // a copy, and the changes made through it would be lost.
    auto row = [](Files& f) -> json& { return f["partTimeJobs.json"]["m_Items"][0]; };
    // The row starts with pay from 11 to 15.5. Lowering the top to 11 makes both ends equal, which
    // is allowed, while raising the bottom to 16 puts it above the top.
    const std::vector<Case> cases = {
        {"as written", [](Files&) {}, ""},
        {"pay of exactly one dollar", [&](Files& f) { row(f)["minPay"] = 1; }, ""},
        {"equal ends", [&](Files& f) { row(f)["maxPay"] = 11; }, ""},
        {"no rows", [](Files& f) { f["partTimeJobs.json"]["m_Items"] = json::array(); },
         "partTimeJobs.json: field \"m_Items\" has no rows"},
        {"blank name", [&](Files& f) { row(f)["jobName"] = ""; },
         "partTimeJobs.json: row 0: field \"jobName\" must be a non-empty string"},
        {"pay under a dollar", [&](Files& f) { row(f)["minPay"] = 0.5; },
         "partTimeJobs.json: row 0 (\"Barista\"): field \"minPay\" must be at least 1"},
        {"pay range upside down", [&](Files& f) { row(f)["minPay"] = 16; },
         "partTimeJobs.json: row 0 (\"Barista\"): field \"minPay\" (16) must not be greater "
         "than \"maxPay\" (15.5)"},
        {"pay not a number", [&](Files& f) { row(f)["maxPay"] = "lots"; },
         "field \"maxPay\" must be a number"},
    };
    for (const Case& c : cases) {
        Files files = minimalContent();
        c.change(files);
        // Starts each case from an empty folder, so nothing written for the case before can affect
        // it.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        write(files);
        std::string error;
        auto content = load(error);
        // An empty expectation means the load must succeed, and the row and its random source are
        // then checked too.
        if (c.mustSay.empty()) {
            ASSERT_NE(content, nullptr) << c.what << ": " << error;
            EXPECT_EQ(content->partTimeJobs.m_Items.at(0).GetJobName(), "Barista") << c.what;
            EXPECT_EQ(content->partTimeJobs.random, &random_) << c.what;
        } else {
            EXPECT_EQ(content, nullptr) << c.what;
            EXPECT_NE(error.find(c.mustSay), std::string::npos)
                << c.what << "\n  message: " << error << "\n  expected: " << c.mustSay;
        }
    }
}

// Checks the game's own job table for variety and pay. The loader only asks for at least one row
// and a pay of at least 1, so these limits are tighter than what the game needs to start.
TEST(RealContent, TheJobTableHasTwentyJobsOrMoreWithBelievablePay) {
    platform::SeededRandom random(1);
    std::string error;
    auto content = loadContent(CAMPUS_SOURCE_CONTENT_DIR, random, error);
    ASSERT_NE(content, nullptr) << error;
    const auto& jobs = content->partTimeJobs.m_Items;
    EXPECT_GE(jobs.size(), 20u);
    // A set keeps equal names once, so a repeated job makes it smaller than the table.
    std::set<std::string> names;
    for (const auto& j : jobs) {
        names.insert(j.GetJobName());
        // Somewhere between a student's lowest wage and a well-paid internship.
        EXPECT_GE(j.GetMinPay(), 7.0f) << j.GetJobName();
        EXPECT_LE(j.GetmaxPayy(), 40.0f) << j.GetJobName();
    }
    EXPECT_EQ(names.size(), jobs.size());  // no job twice
}

TEST_F(ContentFolder, CollegeTablesLoadAndEveryCourseHasACollege) {
    write(minimalContent());
    std::string error;
    auto c = load(error);
    ASSERT_NE(c, nullptr) << error;
    // Row 19 is the one with the shortened range, 95 to 99, and since 19 % 5 is 4 its stream is
    // the fifth, Law.
    const curriculumNames::name& course = c->curriculumNames.m_Items.at(19);
    EXPECT_EQ(course.GetName(), "Course 19");
    EXPECT_EQ(course.GetStream(), "Law");
    EXPECT_EQ(course.GetMinIntelligence(), 95.0f);
    EXPECT_EQ(course.GetMaxIntelligence(), 99.0f);
    // Row 4 of the colleges has the same stream by the same rule, so the course above has a
    // college to go with it.
    EXPECT_EQ(c->universityName.m_Items.at(4).returnstream(), "Law");
    EXPECT_EQ(c->universityName.m_Items.at(4).country, "Canada");
    EXPECT_EQ(c->curriculumNames.random, &random_);
    EXPECT_EQ(c->universityName.random, &random_);
}

// Enrolment must always find a course for a new character's intelligence and a college
// for the course's stream; each way of breaking that stops the start and says where.
TEST_F(ContentFolder, BrokenCollegeTablesSayWhatEnrolmentWouldMiss) {
    using Files = std::map<std::string, json>;
    struct Case {
        const char* what;
        std::function<void(Files&)> breakIt;
        std::string mustSay;
    };
    // Returns a reference into the document, so that a case can change one field of course i in
    // place.
    auto course = [](Files& f, int i) -> json& { return f["curriculumNames.json"]["m_Items"][i]; };
    // The minimal courses set the figures. Row 6 normally ends at 35, where row 7 begins, so
    // ending it at 34.5 opens the gap from 34.5 to 35. Row 2 runs from 10 to 15, so a start of 20
    // turns it upside down. Erasing one of the twenty courses or thirty colleges goes just below
    // the least number needed.
    const std::vector<Case> cases = {
        {"a gap between two ranges", [&](Files& f) { course(f, 6)["maxIntelligence"] = 34.5; },
         "curriculumNames.json: no course takes an intelligence between 34.5 and 35; the "
         "courses' intelligence ranges must touch"},
        {"the top of the personality table uncovered",
         [&](Files& f) {
             // Row 18 has to change as well. It normally reaches 95, the most the personality can
             // start with, and would hide the shortfall. Now the two rows meet at 90 and the
             // courses end at 94 without a gap.
             course(f, 18)["maxIntelligence"] = 90;
             course(f, 19)["minIntelligence"] = 90;
             course(f, 19)["maxIntelligence"] = 94;
         },
         "curriculumNames.json: the courses take an intelligence from 0 to 94, but the "
         "personality \"Bookworm\" starts a character with 70 to 95"},
        {"the bottom of the personality table uncovered",
         [&](Files& f) {
             // Lowers the personality's start to 0 and then lifts the only course that begins at 0
             // to 1. The ranges still touch, so just the bottom end is missing.
             f["personalityTraits.json"]["m_Items"][0]["minIntelligence"] = 0;
             for (int i = 0; i < 20; ++i)
                 if (course(f, i)["minIntelligence"] == 0) course(f, i)["minIntelligence"] = 1;
         },
         "the courses take an intelligence from 1 to 99, but the personality \"Bookworm\" "
         "starts a character with 0 to 95"},
        {"a stream no college teaches", [&](Files& f) { course(f, 3)["stream"] = "health"; },
         "curriculumNames.json: row 3 (\"Course 3\"): field \"stream\" \"health\" is taught "
         "by no college in universityName.json"},
        {"a range upside down", [&](Files& f) { course(f, 2)["minIntelligence"] = 20; },
         "curriculumNames.json: row 2 (\"Course 2\"): field \"minIntelligence\" (20) must not "
         "be greater than \"maxIntelligence\" (15)"},
        {"an intelligence past 99", [&](Files& f) { course(f, 19)["maxIntelligence"] = 120; },
         "curriculumNames.json: row 19 (\"Course 19\"): field \"maxIntelligence\" must be a "
         "number from 0 to 99"},
        {"a course without a name", [&](Files& f) { course(f, 5)["courseName"] = ""; },
         "curriculumNames.json: row 5: field \"courseName\" must be a non-empty string"},
        {"a college without a name",
         [](Files& f) { f["universityName.json"]["m_Items"][8]["nameCollege"] = ""; },
         "universityName.json: row 8: field \"nameCollege\" must be a non-empty string"},
        {"nineteen courses", [](Files& f) { f["curriculumNames.json"]["m_Items"].erase(19); },
         "curriculumNames.json: has 19 courses in 5 streams; enrolment needs at least 20 courses "
         "in at least 5 streams"},
        {"four streams",
         [&](Files& f) {
             // Moves the Law courses to Arts instead of erasing them. There are still twenty
             // courses, so only the number of streams can be refused.
             for (int i = 0; i < 20; ++i)
                 if (course(f, i)["stream"] == "Law") course(f, i)["stream"] = "Arts";
         },
         "curriculumNames.json: has 20 courses in 4 streams"},
        {"twenty-nine colleges", [](Files& f) { f["universityName.json"]["m_Items"].erase(29); },
         "universityName.json: has 29 colleges; a freshman class needs at least 30"},
        {"no colleges file", [](Files& f) { f.erase("universityName.json"); },
         "universityName.json: missing"},
    };
    for (const Case& c : cases) {
        Files files = minimalContent();
        c.breakIt(files);
        // Needed above all for the case without a colleges file, which would otherwise find the
        // one written for the case before.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        write(files);
        std::string error;
        EXPECT_EQ(load(error), nullptr) << c.what;
        // A refusal alone is not enough: it has to be for the reason the case set up, so the
        // expected sentence must be in the message.
        EXPECT_NE(error.find(c.mustSay), std::string::npos)
            << c.what << "\n  message: " << error << "\n  expected: " << c.mustSay;
    }
}
