/*
 * Lets a saved life be checked with the readers a continue uses. Each reader in the list parses
 * its key into a local that is then dropped, so only the verdict and the error text come out. The
 * check made from the list is handed on to the reading of the record itself.
 */
#include "life/savedKeys.h"

#include <charconv>

#include "goal/lifeStory.h"
#include "goal/record.h"
#include "life/hall.h"

namespace life {

bool readLifeSeed(const nlohmann::json* stored, std::optional<uint64_t>& into, std::string& error) {
    into.reset();
    if (!stored || stored->is_null()) return true;
    // Only a JSON string can pass: a stored number becomes "" here and is refused below. The whole
    // text must be digits, so "42" gives 42, while "42x", "-1" and a value too big for 64 bits
    // fail, with `into` left empty by the reset above.
    const std::string text = stored->is_string() ? stored->get<std::string>() : "";
    uint64_t v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || p != text.data() + text.size()) {
        error = "the life's seed is not a whole number";
        return false;
    }
    into = v;
    return true;
}

std::vector<savedLife::KeyReader> continueReaders() {
    using json = nlohmann::json;
    return {
        {"goal",
         [](const json* stored, std::string& error) {
             goal::record read;
             return goal::readSaved(stored, read, error);
         }},
        {"lifeStories",
         [](const json* stored, std::string& error) {
             json read;
             return goal::readStories(stored, read, error);
         }},
        {"assets",
         [](const json* stored, std::string& error) {
             storeGameInfo read;
             return readSavedAssets(stored, read, error);
         }},
        {"lifeSeed",
         [](const json* stored, std::string& error) {
             std::optional<uint64_t> read;
             return readLifeSeed(stored, read, error);
         }},
        {"lifeId",
         [](const json* stored, std::string& error) {
             std::string read;
             return readLifeId(stored, read, error);
         }},
    };
}

savedLife::Read readToContinue(platform::SaveStore& store, player& into, storeGameInfo& owned,
                               bool logText) {
    const savedLife::KeysCheck keys = savedLife::keysCheck(store, continueReaders());
    return savedLife::readWhole(store, into, owned, logText, &keys);
}

}  // namespace life
