// The start-up checks of the tables a player reads: a sentence said twice, a row that
// changes nothing, and a sentence that does not fit the pop-up each stop the start with one
// message naming the file and the row; rows that are merely alike pass.
#include "state/contentCheck.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/text/UiQuery.h"
#include "state/Content.h"
#include "support/Harness.h"

using nlohmann::json;

namespace {

// Only happiness varies and the other four effects stay 0, so passing 0 gives a row with no effect
// at all. The default of 2 keeps a row clear of that check when a case is about its sentence.
json eventRow(const std::string& sentence, float happiness = 2) {
    return {{"eventName", sentence}, {"health", 0},       {"happiness", happiness},
            {"appearance", 0},       {"intelligence", 0}, {"socialLife", 0}};
}

// One row that every rule drawing from an interaction table can use, whatever the person.
json interaction(const char* key, const std::string& sentence, float effect = -3,
                 const std::string& outcome = "It went as these things go.") {
    // The sentence goes under the key the caller names, because each table has its own field for
    // it: hangOutName, argumentName or fightName. The other fields are the same for all three, so
    // one builder serves them.
    json row = {{key, sentence}, {"outcome", outcome}};
    for (const char* k :
         {"health", "happiness", "appearance", "socialLife", "intelligence", "relationship",
          "buddyHealth", "classmateRelationship", "teacherRelationship"})
        row[k] = 0;
    // This has to come after the loop, which sets happiness to 0 along with the other effects.
    // Passing 0 leaves the row without any effect.
    row["happiness"] = effect;
    for (const char* k : {"boyfriend", "girlfriend", "buddies", "buddyMale", "buddyFemale",
                          "classmate", "classmateMale", "classmateFemale", "teacher"})
        row[k] = 1;
    row["suspended"] = 0;
    return row;
}

// Turns the document into text and loads it as the named table, so a case goes through the parser
// as well as the checks. The content is new on each call, so no rows carry over between cases. The
// error text is the only result: empty means the table loaded.
std::string read(const char* file, const json& doc) {
    Content content;
    std::string error;
    readContentTable(file, doc.dump(), content, error);
    return error;
}

TEST(SpokenRows, EachFaultNamesTheFileTheRowAndWhatIsWrong) {
    // Sixty letters without a blank give line wrapping no place to break.
    const std::string longWord(60, 'a');
    // Five short lines. The argument case joins two copies with a line break, which makes ten, and
    // its one-line sentence brings the count to the 11 in the expected message.
    const std::string manyLines = "One.\nTwo.\nThree.\nFour.\nFive.";
    // The message may be just a part of the error, so a case can leave out the file and row or
    // stop early. Rows count from 0, and the quoted sentence keeps its own case, blanks and markup
    // even though the comparison ignores them.
    const struct Case {
        const char* what;
        const char* file;
        json doc;
        std::string message;  // empty: the table loads
    } cases[] = {
        {"alike but different sentences load",
         "eventscontainer.json",
         {{"all_names",
           {eventRow("I lost my keys."), eventRow("I lost my keys again."),
            eventRow("I found my keys.", -1)}}},
         ""},
        {"the same sentence in other case, blanks and markup",
         "eventscontainer.json",
         {{"all_names",
           {eventRow("I lost my keys."), eventRow("My cat sneezed."),
            eventRow("  i lost   my <b>KEYS</b>.")}}},
         "eventscontainer.json: row 2 (\"  i lost   my <b>KEYS</b>.\"): field \"eventName\" "
         "says the same as row 0"},
        {"an event that changes nothing",
         "eventscontainer.json",
         {{"all_names", {eventRow("I lost my keys."), eventRow("I stared at a wall.", 0)}}},
         "eventscontainer.json: row 1 (\"I stared at a wall.\"): every effect is 0, so the row "
         "changes nothing"},
        {"a word wider than the pop-up",
         "eventscontainer.json",
         {{"all_names", {eventRow("I shouted " + longWord + "!")}}},
         "field \"eventName\" has a word wider than the pop-up"},
        {"a hang-out said twice",
         "hangOut.json",
         {{"m_Items",
           {interaction("hangOutName", "We played chess."),
            interaction("hangOutName", "We played chess.", 4, "I won, for once.")}}},
         "hangOut.json: row 1 (\"We played chess.\"): field \"hangOutName\" says the same as "
         "row 0"},
        {"a hang-out that changes nothing",
         "hangOut.json",
         {{"m_Items", {interaction("hangOutName", "We sat there.", 0)}}},
         "hangOut.json: row 0 (\"We sat there.\"): every effect is 0"},
        {"an argument whose outcome runs past the pop-up",
         "arguments.json",
         {{"m_Items",
           {interaction("argumentName", "We argued about pizza.", -3,
                        manyLines + "\n" + manyLines)}}},
         "arguments.json: row 0 (\"We argued about pizza.\"): field \"argumentName\" needs 11 "
         "lines in the pop-up, which has room for 6 at size 21"},
        {"fights are checked too",
         "fights.json",
         {{"m_Items",
           {interaction("fightName", "You never listen."),
            interaction("fightName", "You never LISTEN.")}}},
         "fights.json: row 1 (\"You never LISTEN.\"): field \"fightName\" says the same as row 0"},
    };
    for (const Case& c : cases) {
        const std::string error = read(c.file, c.doc);
        // An empty message needs its own branch: find would match an empty string at position 0 of
        // any error, so a table wrongly refused would still pass.
        if (c.message.empty())
            EXPECT_EQ(error, "") << c.what;
        else
            EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
}

// The box the checks measure against is the one the main screen gives the pop-up's text.
TEST(SpokenRows, ThePopUpBoxIsTheOneTheMainScreenBuilds) {
    Harness h;
    h.newGame();
    platform::GameObject* body = platform::findAnywhere(h.game->engine, "popUpText");
    // Stops the test here if the text object is not found, since the lines below read through the
    // pointer.
    ASSERT_NE(body, nullptr);
    // If the screen's layout changes without these constants, the checks count lines for a box the
    // player never sees. The "6 at size 21" expected in the argument case depends on the same
    // measures.
    EXPECT_EQ(body->rect.sizeDelta.x, popUpBody::width);
    EXPECT_EQ(body->rect.sizeDelta.y, popUpBody::height);
    EXPECT_EQ(body->GetComponent<platform::Text>()->fontSize, popUpBody::textSize);
}

}  // namespace
