/*
 * Plays lives of the game with scripted players and boils each one down to a LifeSummary, which
 * can be turned into JSON and back. playLife starts a seeded game inside Life, then repeats one
 * cycle per game day: the named player's moves, a return to the main screen, a look at the stats,
 * on some days a sample, and the step to the next day. Moves press named buttons through Life, and
 * several judge success by comparing the player's state before and after. Meanwhile Life reads new
 * action log entries and counts events and repeated sentences into the same summary.
 */
#include "players.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <unordered_map>

#include "assets/assetsButton.h"
#include "goal/goalLife.h"
#include "goal/grades.h"
#include "goal/lifeStory.h"
#include "mainscreen/infoPopUP.h"
#include "platform/text/ScriptDriver.h"
#include "platform/text/UiQuery.h"
#include "scenes/Game.h"
#include "scenes/GameHooks.h"
#include "state/Content.h"
#include "ui/ListPanel.h"
#include "work/drivingLicense.h"
#include "work/partTimeUI.h"

namespace balance {

// playLife picks the moves by comparing these strings, so a name added here needs a branch there
// too. A name without a branch, as "idler" is, just lets the days pass.
const std::vector<std::string> kPlayers = {"student", "worker",  "socialite", "shopper",
                                           "idler",   "crammer", "balanced",  "skipper"};

namespace {

// A job offer's pay averaged over the seven days of a week (week days only pay).
double dailyAverage(int hours, double pay) {
    // The hourly pay loses its fraction before it is multiplied, which can change the order of two
    // offers: 4 hours at 12.9 gives 4 * 12 * 5 / 7 = 34.3, while 5 hours at 10.2 gives 5 * 10 * 5
    // / 7 = 35.7 and wins, though 51.6 a day is more than 51.
    return hours * std::floor(pay) * 5.0 / 7.0;
}

std::string trim(std::string s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    // For a blank string the search gives npos, and substr would throw on that as a start, so
    // blank text returns early as "".
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// Which table a logged sentence came from, and its row.
struct Source {
    std::string table;
    // Index into the content table the sentence was read from; heard() uses it to fetch the
    // effects of an event.
    int row = 0;
};

// One running game with the means to play it. Button presses and waits go through run() or wait(),
// because both end in scanLog(), which keeps the counts in the summary up to date with the day on
// which things happened.
class Life {
public:
    // Starts the game and goes through the new-life screens until a day cycle exists. Throws
    // runtime_error when the game cannot be created or the life does not begin, so a Life that was
    // built is ready to play. The summary is kept by reference and must outlive this object.
    Life(const std::filesystem::path& contentDir, uint64_t seed, bool female, LifeSummary& summary)
        : s_(summary) {
        GameOptions o;
        o.contentDir = contentDir;
        o.seeded = true;
        o.seed = seed;
        std::string error;
        game_ = Game::create(std::move(o), error);
        if (!game_) throw std::runtime_error("the game did not start: " + error);
        hooks_ = std::make_unique<GameHooks>(*game_);
        driver_ = std::make_unique<platform::ScriptDriver>(game_->engine, *hooks_, out_, err_);
        game_->start();
        // Has to come before the first run(): that call scans the log, and entries scanned against
        // an empty index would be passed over for good.
        indexSentences();
        run("wait 0.6");
        run("press newGameButtonClick");
        run("wait 0.6");
        run("type nameInputField Sam");
        run("type lastNameInputField Rivera");
        const std::string gender = female ? "femaleButton" : "maleButton";
        platform::GameObject* g = platform::findAnywhere(game_->engine, gender);
        // With the button missing or not interactable the choice is left as it stands, and nothing
        // is added to the refusals.
        if (g && g->GetComponent<platform::Button>() &&
            g->GetComponent<platform::Button>()->interactable)
            run("press " + gender);
        run("press startButton");
        run("wait 0.9");
        if (!game_->dayCycle()) throw std::runtime_error("the new life did not begin");
        scanLog();
    }

    player& me() { return game_->player; }
    storeGameInfo& store() { return game_->storeGameInfo; }
    Game& game() { return *game_; }
    int day() const { return game_->player.dayCount; }
    bool weekend() const {
        return game_->player.weekCount == "Saturday" || game_->player.weekCount == "Sunday";
    }

    // Runs one script line; a line that cannot be done is noted, for the report.
    bool run(const std::string& line) {
        const bool ok = driver_->runLine(line, 0);
        // BALANCE_TRACE=1 prints every line a player plays, with what went wrong.
        static const bool trace = std::getenv("BALANCE_TRACE") != nullptr;
        if (trace) std::cerr << "day " << day() << ": " << line << (ok ? "" : "  -- " + err_.str());
        if (trace && ok) std::cerr << "\n";
        // The search for a space starts at index 6, just past "press ", so the key keeps the
        // command and its target but drops typed text: "type nameInputField Sam" is counted as
        // "(could not type nameInputField)". Without a later space the whole line is the key.
        if (!ok) ++s_.refusals["(could not " + line.substr(0, line.find(' ', 6)) + ")"];
        // Both streams are emptied after each line, so that a traced message belongs to its own
        // line and not to earlier ones.
        err_.str("");
        out_.str("");
        scanLog();
        return ok;
    }
    bool press(const std::string& name) { return run("press " + name); }
    // Presses only when the button is there to be pressed (a screen that depends on chance).
    bool pressIfThere(const std::string& name) {
        platform::GameObject* o = platform::findClickable(game_->engine, name);
        if (!o || !platform::reachable(game_->engine, *o)) return false;
        return press(name);
    }
    void wait(double seconds) {
        driver_->advance(seconds);
        scanLog();
    }

    bool popupShown() {
        infoPopUP* p = game_->popUp();
        return p && p->isShown();
    }
    // The pop-up's first line, numbers and names of people blanked, as a kind of answer.
    std::string popupKind() {
        infoPopUP* p = game_->popUp();
        if (!p || !p->isShown() || !p->popUpText) return "(no pop-up)";
        std::string text = platform::plainText(p->popUpText->text());
        std::string first;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            if (!trim(line).empty()) {
                first = trim(line);
                break;
            }
        // Blanking digits lets answers that differ only in an amount fall under one key: "$250"
        // and "$900" both become "$###". The number of digits still shows, so "$95" becomes "$##"
        // and is counted apart.
        for (char& c : first)
            if (c >= '0' && c <= '9') c = '#';
        for (const auto& b : me().buddyList) blank(first, b.buddyName);
        for (const auto& c : me().classmatesList) blank(first, c.classmateName);
        blank(first, me().relationshipName);
        if (first.size() > 70) first = first.substr(0, 70) + "...";
        return first;
    }
    // Reads the pop-up that is showing now, so call it right after the failed move and before
    // home(), which closes the pop-up. Without a pop-up the key ends in "(no pop-up)".
    void refused(const std::string& what) { ++s_.refusals[what + ": " + popupKind()]; }

    // Back to the main screen, as a player closes what is open: the pop-up first, then the
    // topmost panel's Back.
    void home() {
        // Each round closes one thing or lets 0.1 seconds pass, and looks again. The limit of 20
        // rounds keeps a screen that cannot be closed from holding the run forever; the method
        // then returns without having reached the main screen.
        for (int i = 0; i < 20; ++i) {
            platform::GameObject* day = platform::findAnywhere(game_->engine, "daybutton");
            if (!popupShown() && day && platform::reachable(game_->engine, *day)) return;
            platform::GameObject* back = nullptr;
            // No break on a match: the last reachable Back in the list is the one kept, and it is
            // taken as the topmost.
            for (platform::GameObject* o : platform::activeClickables(game_->engine))
                if (o->tag == "Back" && platform::reachable(game_->engine, *o)) back = o;
            if (back)
                press(back->name);
            else
                wait(0.1);
        }
    }

    goalLife& aim() {
        return *game_->engine.root()->FindIncludingInactive("UI Manager")->GetComponent<goalLife>();
    }
    bool lifeOver() { return aim().record.lifeOver; }
    // Every player goes on to the next degree when a graduation asks.
    void answerGraduation() {
        // While the choice is not showing this does nothing, so it can be called at any point of
        // the day change.
        if (aim().graduationChoice && aim().graduationChoice->activeInHierarchy()) {
            press("goOnStudying");
            wait(0.7);
        }
    }

    // Ends the current day and leaves the main screen ready for the next one. A graduation may be
    // asking before the button is pressed or after the new day has come, so it is answered on both
    // sides. Once the life is over the day button is left alone and the day count stays as it is.
    void nextDay() {
        home();
        answerGraduation();
        if (lifeOver()) return;
        press("daybutton");
        wait(0.7);
        answerGraduation();
        home();
    }

    void sample() {
        const player& p = me();
        Sample x;
        x.day = p.dayCount;
        x.bank = static_cast<double>(p.Bank);
        x.health = p.health;
        x.happiness = p.happiness;
        x.appearance = p.appearance;
        x.intelligence = p.Intelligence;
        x.popularity = p.socialLife;
        x.employed = p.employed;
        x.vehicles = static_cast<int>(store().ownedVehicleLists.size());
        x.gadgets = static_cast<int>(store().ownedGadgetLists.size());
        x.licence = p.hasDrivingLicense;
        // Events and hang-outs are running totals since the life began; the difference of two
        // samples gives what happened between them.
        x.events = s_.events;
        x.hangOuts = s_.hangOuts;
        const auto& terms = aim().record.terms;
        // -1 marks a life with no finished term yet, so it cannot be mistaken for a real average
        // of 0.
        x.gpa = terms.empty() ? -1 : goal::gradePointAverage(terms);
        s_.samples.push_back(x);
    }
    // Works on the values at the moment of the call, once a day after the player's moves; a peak
    // that came and went within the day is not seen.
    void watchStats() {
        const std::pair<const char*, float> stats[] = {{"health", me().health},
                                                       {"happiness", me().happiness},
                                                       {"appearance", me().appearance},
                                                       {"intelligence", me().Intelligence},
                                                       {"popularity", me().socialLife}};
        for (const auto& [name, v] : stats) {
            s_.lowestStat = std::min<double>(s_.lowestStat, v);
            s_.highestStat = std::max<double>(s_.highestStat, v);
            // A stat within one point of 0 or 100 counts as having reached an edge. The set keeps
            // each name once, however many days it stays there.
            if (v <= 1 || v >= 99) s_.edges.insert(name);
        }
    }

private:
    static void blank(std::string& s, const std::string& name) {
        if (name.empty()) return;
        for (auto at = s.find(name); at != std::string::npos; at = s.find(name))
            s.replace(at, name.size(), "NAME");
    }

    // Builds the lookup that scanLog() uses. Both sides go through plainText and trim, so markup
    // and outer spaces do not spoil a match. When the same text stands in two tables, the one
    // added first gets the credit: events, then hang-outs, arguments and fights.
    void indexSentences() {
        const Content& c = *game_->content;
        auto add = [&](const std::string& sentence, const char* table, int row) {
            const std::string t = trim(platform::plainText(sentence));
            // An empty sentence is a prefix of anything and would match every blank line of the
            // log, so it is left out.
            if (!t.empty()) sentences_[t.substr(0, kKey)].push_back({t, Source{table, row}});
        };
        for (size_t i = 0; i < c.eventscontainer.all_names.size(); ++i)
            add(c.eventscontainer.all_names[i].eventName, "events", static_cast<int>(i));
        for (size_t i = 0; i < c.hangOut.m_Items.size(); ++i)
            add(c.hangOut.m_Items[i].hangOutName, "hang-outs", static_cast<int>(i));
        for (size_t i = 0; i < c.arguments.m_Items.size(); ++i)
            add(c.arguments.m_Items[i].argumentName, "arguments", static_cast<int>(i));
        for (size_t i = 0; i < c.fights.m_Items.size(); ++i)
            add(c.fights.m_Items[i].fightName, "fights", static_cast<int>(i));
    }

    // Every sentence of a table that reached the log since the last look.
    void scanLog() {
        const auto& log = game_->player.actionLog;
        for (; logSeen_ < log.size(); ++logSeen_) {
            std::istringstream in{std::string(log[logSeen_])};
            for (std::string line; std::getline(in, line);) {
                // A sentence may come with its outcome on the same line.
                const std::string t = trim(platform::plainText(line));
                auto it = sentences_.find(t.substr(0, kKey));
                if (it == sentences_.end()) continue;
                // The bucket holds all sentences that share the first characters; the full
                // comparison decides. The first one that the line starts with is counted and the
                // rest are skipped, so a log line adds at most one sentence.
                for (const auto& [sentence, from] : it->second)
                    if (t.compare(0, sentence.size(), sentence) == 0) {
                        heard(from, sentence);
                        break;
                    }
            }
        }
    }

    // Counts one sentence for its table and notes the table's first repeat. For events it also
    // adds up the effects listed in the content row, which are the table's figures and not
    // measured changes of the player's stats.
    void heard(const Source& from, const std::string& sentence) {
        int& count = heardCount_[from.table];
        auto& seen = seen_[from.table];
        // Day 0 means "no repeat so far", which is why the stored day is raised to at least 1 and
        // why later repeats do not overwrite the first. The count is raised only afterwards, so it
        // holds the sentences heard before the repeat: for A, B, A it is 2.
        if (!seen.insert(sentence).second && s_.repeats[from.table].day == 0)
            s_.repeats[from.table] = Repeat{std::max(1, day()), count, sentence};
        ++count;
        if (from.table == "events") {
            const auto& row = game_->content->eventscontainer.all_names[from.row];
            s_.eventEffect["health"] += row.health;
            s_.eventEffect["happiness"] += row.happiness;
            s_.eventEffect["appearance"] += row.appearance;
            s_.eventEffect["intelligence"] += row.intelligence;
            s_.eventEffect["popularity"] += row.socialLife;
            ++s_.events;
            // The flag is set only while handling an event up to day 60, so a first repeat on day
            // 61 leaves it false.
            if (day() <= 60) {
                ++s_.eventsBy60;
                if (s_.repeats["events"].day != 0) s_.eventRepeatBy60 = true;
            }
        }
        if (from.table == "hang-outs") ++s_.hangOuts;
    }

    LifeSummary& s_;
    // Members are destroyed in reverse order, so the driver goes first, then its streams and the
    // hooks, and the game last. The hooks and the driver are built on the game, so keep it
    // declared ahead of them.
    std::unique_ptr<Game> game_;
    std::unique_ptr<GameHooks> hooks_;
    std::ostringstream out_, err_;
    std::unique_ptr<platform::ScriptDriver> driver_;
    // By their first characters, so a line is looked up once whatever follows the sentence.
    static constexpr size_t kKey = 20;
    std::unordered_map<std::string, std::vector<std::pair<std::string, Source>>> sentences_;
    std::map<std::string, std::set<std::string>> seen_;
    std::map<std::string, int> heardCount_;
    size_t logSeen_ = 0;
};

// ---- what the players do -----------------------------------------------------------------

partTimeUI& jobs(Life& l) {
    return *l.game().engine.root()->Find("UI Manager")->GetComponent<partTimeUI>();
}

// Opens the offers, notes them, and takes the one that pays the most a week.
void findJob(Life& l, LifeSummary& s) {
    l.press("workButton");
    l.press("onPartTimeJobsButtonClick");
    l.wait(0.3);
    partTimeJobsButton* best = nullptr;
    double bestPay = -1;
    // Only the first batch that had any offers is noted, as a measure of what a new life is shown;
    // later visits by a player still without work leave it alone.
    const bool firstBatch = s.offers.empty();
    for (auto& c : jobs(l).offers->grid->children()) {
        // The grid can still hold buttons that are already destroyed, and those must not be
        // chosen.
        if (c->destroyed()) continue;
        auto* offer = c->GetComponent<partTimeJobsButton>();
        if (!offer) continue;
        if (firstBatch) s.offers.emplace_back(offer->jobHours, offer->jobPay);
        const double pay = dailyAverage(offer->jobHours, offer->jobPay);
        // bestPay starts at -1, so even an offer worth 0 can be taken, and a tie keeps the earlier
        // offer. With no offer at all the -1 is recorded as 0 below.
        if (pay > bestPay) {
            bestPay = pay;
            best = offer;
        }
    }
    if (firstBatch) s.bestFirstBatch = std::max(0.0, bestPay);
    if (best) {
        const std::string name = best->gameObject().name;
        l.press(name);
        l.press("Employ");
        if (l.me().employed == 1)
            s.jobsTaken.push_back(l.me().pickedJobName);
        else
            l.refused("take a job");
    }
    l.home();
}

void workHarder(Life& l) {
    if (l.me().employed != 1 || l.weekend()) return;
    l.press("workButton");
    l.press("currentJobButton");
    l.press("onHardWorkButtonClick");
    if (l.me().workedHarder != 1) l.refused("work harder");
    l.home();
}

void buyLicence(Life& l, LifeSummary& s) {
    if (l.me().hasDrivingLicense == 1) return;
    l.press("licenseButton");
    auto* licence = l.game().engine.root()->Find("UI Manager")->GetComponent<drivingLicense>();
    // When the balance does not exceed the cost the button is not pressed, so days of saving up do
    // not show as refusals.
    if (licence && static_cast<double>(l.me().Bank) > licence->licenseCost) {
        l.press("onBuyButtonClick");
        if (l.me().hasDrivingLicense == 1)
            s.licenceDay = l.day();
        else
            l.refused("buy the licence");
    }
    l.home();
}

// One visit to a shelf; buys its cheapest offer when `budget` says it is affordable.
void shop(Life& l, LifeSummary& s, bool vehicles, double budget) {
    l.press("assetsButton");
    l.press(vehicles ? "Vehicles" : "Gadgets");
    l.press(vehicles ? "buyVehicles" : "buyGadgets");
    // Waits until the covering background is gone before looking for offers, for at most 100 * 0.1
    // = 10 seconds.
    for (int i = 0; i < 100; ++i) {
        platform::GameObject* cover =
            platform::findAnywhere(l.game().engine, "nonClickableBackground");
        if (!cover || !cover->activeInHierarchy()) break;
        l.wait(0.1);
    }
    assetsButton* cheapest = nullptr;
    // Offers are numbered from 1 without gaps, so the first number that is missing or destroyed
    // ends the list.
    for (int i = 1;; ++i) {
        platform::GameObject* o =
            platform::findAnywhere(l.game().engine, "assetOffer" + std::to_string(i));
        if (!o || o->destroyed()) break;
        auto* offer = o->GetComponent<assetsButton>();
        if (offer && (!cheapest || offer->price < cheapest->price)) cheapest = offer;
    }
    if (cheapest && vehicles &&
        (s.cheapestVehicleSeen == 0 || cheapest->price < s.cheapestVehicleSeen))
        s.cheapestVehicleSeen = cheapest->price;
    // The price has to be strictly below the budget. Pass more than the balance to have the game
    // itself answer an offer that is too dear.
    if (cheapest && cheapest->price < budget) {
        auto& owned = vehicles ? l.store().ownedVehicleLists : l.store().ownedGadgetLists;
        const size_t before = owned.size();
        // Name and price are copied before the presses, so the record made after the purchase does
        // not depend on the offer button still being there.
        const std::string name = cheapest->assetName;
        const double price = cheapest->price;
        l.press(cheapest->gameObject().name);
        l.press("onBuyButtonClicked");
        if (owned.size() > before) {
            s.purchases.emplace_back(std::string(vehicles ? "Vehicle: " : "Gadget: ") + name,
                                     price);
            if (vehicles && s.firstVehicleDay == 0) s.firstVehicleDay = l.day();
        } else {
            l.refused(vehicles ? "buy a vehicle" : "buy a gadget");
        }
    }
    l.home();
}

void studyHarder(Life& l) {
    l.press("collegeButton");
    const float before = l.me().Intelligence;
    l.press("studyHarder");
    // From 99 upwards a missing gain is not counted, since the stat has next to no room left to
    // rise.
    if (l.me().Intelligence == before && before < 99) l.refused("study harder");
    l.home();
}

void self(Life& l, const char* activity) {
    l.press("selfButton");
    l.press(activity);
    l.home();
}

void club(Life& l) {
    l.press("clubButton");
    const auto bank = l.me().Bank;
    l.press("onBuyTicket");
    // A night out costs money, so a balance that has not dropped means it did not take place.
    if (l.me().Bank >= bank) l.refused("a night out");
    l.home();
}

void student(Life& l) {
    studyHarder(l);
    for (const char* b : {"onLibraryButtonClick", "onMeditateButtonClick", "onJogButtonClick"})
        self(l, b);
}

void worker(Life& l, LifeSummary& s) {
    if (l.me().employed != 1) findJob(l, s);
    workHarder(l);
    buyLicence(l, s);
    // The balance is read after buyLicence(), so the vehicle is chosen from what the licence left
    // over. Once one vehicle is owned the shelf is not visited again.
    if (l.store().ownedVehicleLists.empty()) shop(l, s, true, static_cast<double>(l.me().Bank));
}

// Turn counters that last for the whole life, so that friends are visited in rotation from day to
// day. They only go up and are reduced by the list's size when used: turn 5 among 3 buddies is
// index 2, and the lists may grow in between.
struct SocialPlan {
    size_t nextBuddy = 0, nextClassmate = 0;
};

bool hangOutWithBuddy(Life& l, SocialPlan& plan) {
    if (l.me().buddyList.empty()) return false;
    // The turn moves on even if this buddy cannot be reached, so one missing button does not block
    // the rotation.
    const std::string name = l.me().buddyList[plan.nextBuddy++ % l.me().buddyList.size()].buddyName;
    l.press("relationshipButton");
    l.press("getBuddy");
    bool ok = false;
    if (l.pressIfThere(name)) {
        const int hours = l.me().hoursLeft;
        l.press("OnBuddyHangOutButtonClick");
        // Hours spent are the proof that the meeting took place. An empty list or a missing button
        // also returns false, but is not counted as a refusal.
        ok = l.me().hoursLeft < hours;
        if (!ok) l.refused("hang out with a buddy");
    }
    l.home();
    return ok;
}

bool withClassmate(Life& l, SocialPlan& plan, const char* action) {
    l.press("collegeButton");
    l.press("getClassmates");
    // The class is made one classmate after another the first time only.
    if (l.me().classmatesList.empty()) l.wait(3.0);
    bool ok = false;
    const auto& mates = l.me().classmatesList;
    if (!mates.empty()) {
        const auto& m = mates[plan.nextClassmate++ % mates.size()];
        if (l.pressIfThere("classmateNameButton" + std::to_string(m.index))) {
            const int hours = l.me().hoursLeft;
            const float happy = l.me().happiness;
            l.press(action);
            // A hang-out is proved by fewer hours left, an argument by happiness that moved in
            // either direction.
            ok = std::string(action) == "OnClassMateHangOutButtonClick" ? l.me().hoursLeft < hours
                                                                        : l.me().happiness != happy;
            if (!ok)
                l.refused(std::string(action) == "OnClassMateHangOutButtonClick"
                              ? "hang out with a classmate"
                              : "argue with a classmate");
        }
    }
    l.home();
    return ok;
}

void socialite(Life& l, SocialPlan& plan) {
    // Takes buddy, classmate, buddy, classmate, and stops early once fewer than 3 hours are left.
    for (int i = 0; i < 4 && l.me().hoursLeft >= 3; ++i) {
        if (i % 2 == 0)
            hangOutWithBuddy(l, plan);
        else
            withClassmate(l, plan, "OnClassMateHangOutButtonClick");
    }
    if (l.day() % 3 == 0) withClassmate(l, plan, "OnClassMateArgumentButtonClick");
    if (l.me().taken == 0) {
        if (l.day() % 4 == 0) {
            l.press("relationshipButton");
            l.pressIfThere("getRelationships");
            l.home();
        }
    } else {
        l.press("relationshipButton");
        if (l.pressIfThere("relationshipButtonActivate")) {
            // The weekly argument is tested before the date, so day 14, which fits both, brings an
            // argument; days 2, 4 and 6 bring dates.
            if (l.day() % 7 == 0) {
                l.press("partnerArgueButton");
                l.wait(1.2);
            } else if (l.day() % 2 == 0) {
                const float meter = l.me().relationshipMeter;
                l.press("partnerDateButton");
                if (l.me().relationshipMeter == meter && meter < 99) l.refused("go on a date");
            }
        }
        l.home();
    }
    if (l.weekend()) club(l);
}

void shopper(Life& l, LifeSummary& s) {
    // Optimistic: tries an offer up to a fifth dearer than the balance, and is told so.
    const double budget = static_cast<double>(l.me().Bank) * 1.2;
    shop(l, s, true, budget);
    // The balance is read again, because the vehicle visit may have spent part of it.
    shop(l, s, false, static_cast<double>(l.me().Bank) * 1.2);
    if (l.me().weekCount == "Sunday") {
        l.press("lotteryButton");
        l.press("onBuyOneClicked");
        l.home();
    }
    if (l.me().weekCount == "Saturday") club(l);
}

// Study harder every day, and nothing else.
void crammer(Life& l) {
    studyHarder(l);
}

// Three days of study a week (Monday, Wednesday, Friday), a mind and a body kept up
// (meditation and a jog every day, the gym when it is affordable twice a week), and friends.
void balanced(Life& l, SocialPlan& plan) {
    const std::string& day = l.me().weekCount;
    if (day == "Monday" || day == "Wednesday" || day == "Friday") studyHarder(l);
    self(l, "onMeditateButtonClick");
    self(l, "onJogButtonClick");
    if ((day == "Tuesday" || day == "Saturday") && l.me().Bank > 200) {
        l.press("selfButton");
        l.press("onGymButtonClicked");
        l.pressIfThere("onGymYesClicked");
        l.home();
    }
    // Friends come last and only get what study, meditation, the jog and the gym have left of the
    // day's hours.
    if (l.me().hoursLeft >= 3) hangOutWithBuddy(l, plan);
}

// Skips every class it can.
void skipper(Life& l) {
    if (l.weekend()) return;
    l.press("collegeButton");
    l.press("skipClass");
    l.home();
}

}  // namespace

// Plays one life from start to finish and returns its summary. Even life numbers ask for a female
// character, odd ones for a male. sampleEvery must not be 0, as the day is divided by it.
LifeSummary playLife(const std::filesystem::path& contentDir, const std::string& who, int life,
                     uint64_t seed, int days, int sampleEvery) {
    LifeSummary s;
    s.player = who;
    s.life = life;
    s.seed = seed;
    s.days = days;
    Life l(contentDir, seed, life % 2 == 0, s);
    s.family = l.me().houseHoldIncome;
    s.pocketMoney = l.me().pocketMoney;
    s.startBank = static_cast<double>(l.me().Bank);
    SocialPlan plan;
    // hangOutWithBuddy() returns before it opens the buddy list when that list is empty, so the
    // list is opened once here to give it a chance to fill.
    if (who == "socialite" || who == "balanced") {
        l.press("relationshipButton");
        l.press("getBuddy");
        l.wait(0.5);
        l.home();
    }
    while (true) {
        if (who == "student") student(l);
        if (who == "worker") worker(l, s);
        if (who == "socialite") socialite(l, plan);
        if (who == "shopper") shopper(l, s);
        if (who == "crammer") crammer(l);
        if (who == "balanced") balanced(l, plan);
        if (who == "skipper") skipper(l);
        l.home();
        l.watchStats();
        const bool over = l.lifeOver();
        // Day 1 and the last day are sampled whatever the interval: with sampleEvery 30 and days
        // 100 the samples fall on days 1, 30, 60, 90 and 100. A life that ends early is sampled on
        // its final day.
        if (l.day() % sampleEvery == 0 || l.day() == 1 || l.day() >= days || over) l.sample();
        if (l.day() >= days || over) break;
        l.nextDay();
    }
    const goal::record& r = l.aim().record;
    for (const auto& t : r.terms) s.grades.push_back(t.grade);
    s.gpa = goal::gradePointAverage(r.terms);
    s.scholarships = r.scholarships;
    s.degrees = static_cast<int>(r.graduations.size());
    s.title = goal::storyOf(l.aim().view(), "So far").title;
    // A life still going when the days run out has an empty ending and an endDay of 0.
    s.ending = r.lifeOver ? r.ending : "";
    s.endDay = r.lifeOver ? l.day() : 0;
    return s;
}

nlohmann::json toJson(const LifeSummary& s) {
    nlohmann::json j;
    j["player"] = s.player;
    j["life"] = s.life;
    j["seed"] = s.seed;
    j["days"] = s.days;
    j["family"] = s.family;
    j["pocketMoney"] = s.pocketMoney;
    j["startBank"] = s.startBank;
    j["offers"] = s.offers;
    j["bestFirstBatch"] = s.bestFirstBatch;
    j["jobsTaken"] = s.jobsTaken;
    j["purchases"] = s.purchases;
    j["firstVehicleDay"] = s.firstVehicleDay;
    j["licenceDay"] = s.licenceDay;
    j["cheapestVehicleSeen"] = s.cheapestVehicleSeen;
    j["refusals"] = s.refusals;
    // The "repeats" key comes into being with the first entry, so it is absent when the map is
    // empty; fromJson() checks for that.
    for (const auto& [table, r] : s.repeats)
        j["repeats"][table] = {{"day", r.day}, {"after", r.after}, {"sentence", r.sentence}};
    j["eventEffect"] = s.eventEffect;
    j["events"] = s.events;
    j["eventsBy60"] = s.eventsBy60;
    j["eventRepeatBy60"] = s.eventRepeatBy60;
    j["hangOuts"] = s.hangOuts;
    j["lowestStat"] = s.lowestStat;
    j["highestStat"] = s.highestStat;
    j["edges"] = s.edges;
    // Set to an array up front, so that a life without samples still writes [] and fromJson()
    // finds the key. Each row holds 14 bare values without names, so their order is the format: a
    // change here must be made in fromJson() as well.
    auto& rows = j["samples"] = nlohmann::json::array();
    for (const Sample& x : s.samples)
        rows.push_back({x.day, x.bank, x.health, x.happiness, x.appearance, x.intelligence,
                        x.popularity, x.employed, x.vehicles, x.gadgets, x.licence, x.events,
                        x.hangOuts, x.gpa});
    j["grades"] = s.grades;
    j["gpa"] = s.gpa;
    j["scholarships"] = s.scholarships;
    j["degrees"] = s.degrees;
    j["title"] = s.title;
    j["ending"] = s.ending;
    j["endDay"] = s.endDay;
    return j;
}

// Reverses toJson(). Apart from "repeats" every key is required, and at() throws when one is
// missing, so a new field makes summaries saved without it unreadable unless it is given a check
// of its own.
LifeSummary fromJson(const nlohmann::json& j) {
    LifeSummary s;
    s.player = j.at("player");
    s.life = j.at("life");
    s.seed = j.at("seed");
    s.days = j.at("days");
    s.family = j.at("family");
    s.pocketMoney = j.at("pocketMoney");
    s.startBank = j.at("startBank");
    s.offers = j.at("offers").get<std::vector<std::pair<int, double>>>();
    s.bestFirstBatch = j.at("bestFirstBatch");
    s.jobsTaken = j.at("jobsTaken").get<std::vector<std::string>>();
    s.purchases = j.at("purchases").get<std::vector<std::pair<std::string, double>>>();
    s.firstVehicleDay = j.at("firstVehicleDay");
    s.licenceDay = j.at("licenceDay");
    s.cheapestVehicleSeen = j.at("cheapestVehicleSeen");
    s.refusals = j.at("refusals").get<std::map<std::string, int>>();
    if (j.contains("repeats"))
        for (const auto& [table, r] : j["repeats"].items())
            s.repeats[table] = Repeat{r.at("day"), r.at("after"), r.at("sentence")};
    s.eventEffect = j.at("eventEffect").get<std::map<std::string, double>>();
    s.events = j.at("events");
    s.eventsBy60 = j.at("eventsBy60");
    s.eventRepeatBy60 = j.at("eventRepeatBy60");
    s.hangOuts = j.at("hangOuts");
    s.lowestStat = j.at("lowestStat");
    s.highestStat = j.at("highestStat");
    s.edges = j.at("edges").get<std::set<std::string>>();
    for (const auto& x : j.at("samples"))
        s.samples.push_back(Sample{x.at(0), x.at(1), x.at(2), x.at(3), x.at(4), x.at(5), x.at(6),
                                   x.at(7), x.at(8), x.at(9), x.at(10), x.at(11), x.at(12),
                                   x.at(13)});
    s.grades = j.at("grades").get<std::vector<std::string>>();
    s.gpa = j.at("gpa");
    s.scholarships = j.at("scholarships");
    s.degrees = j.at("degrees");
    s.title = j.at("title");
    s.ending = j.at("ending");
    s.endDay = j.at("endDay");
    return s;
}

}  // namespace balance
