// The gym, jogging, the library and meditation; the night club; the lottery with forced
// draws; the driving licence, bought once, its price drawn the first time the player asks.
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "platform/Random.h"
#include "support/Harness.h"
#include "work/club.h"
#include "work/drivingLicense.h"
#include "work/lottery.h"
#include "work/self.h"

namespace {

// Finds a component by its type on the "UI Manager" object, so a test can read its fields or call
// a handler without a button. Neither lookup is checked before it is dereferenced, so the scene
// holding that object has to be up first.
template <class B>
B& behaviour(Harness& h) {
    return *h.game->engine.root()->Find("UI Manager")->GetComponent<B>();
}

// Gives an empty string for an empty log instead of calling back() on it, which would be
// undefined. Entries keep their closing newline, so the expected texts end in one too.
std::string lastLog(Harness& h) {
    return std::string(h.record().actionLog.empty() ? "" : h.record().actionLog.back());
}

// The pop-up as the player sees it: what a hidden header or additional text still holds
// from an earlier pop-up is not shown, so it is left out.
std::string popup(Harness& h) {
    std::string out = h.output("popup");
    const std::string header = "header (hidden): ";
    // Cuts from the hidden header up to the line break before the body: "header (hidden): Gym"
    // becomes "header (hidden)" and the body line stays as it was. A header that is shown does not
    // match and keeps its text.
    if (auto at = out.find(header); at != std::string::npos)
        out.replace(at, out.find("\nbody: ") - at, "header (hidden)");
    const std::string extra = "additional (hidden): ";
    // The additional text comes last in the output, so the cut runs to the end of the string and
    // the final newline is put back by hand. The search is made afresh because the first
    // replacement may have moved the position.
    if (auto at = out.find(extra); at != std::string::npos)
        out.replace(at, std::string::npos, "additional (hidden)\n");
    return out;
}

// Puts the five stats on one known value, so that an expected number later is that value plus the
// change, such as 50 + 5 = 55, whatever the game did before.
void setStats(player& p, float v) {
    p.happiness = p.health = p.appearance = p.Intelligence = p.socialLife = v;
}

// ---- self -----------------------------------------------------------------------------------

TEST(Gym, ABankEqualToThePricePaysAndASecondYesLooksAtTheMoneyFirst) {
    // The first half goes through the buttons as a player would, the middle calls the yes handler
    // directly for answers the buttons no longer reach, and the end turns the day to see what is
    // kept.
    Harness h;
    h.newGame();
    player& p = h.record();
    h.play("press selfButton\npress onGymButtonClicked");
    ::self& me = behaviour<::self>(h);
    EXPECT_EQ(h.show("gymPopUp"), "shown");
    EXPECT_GE(me.gymCost, 7);
    EXPECT_LE(me.gymCost, 14);
    ASSERT_NE(me.gymName.find("'s Fitness Studio"), std::string::npos);
    EXPECT_EQ(h.show("gymNameText"), "Gym name: \n<b>" + me.gymName + "</b>");
    EXPECT_EQ(h.show("gymCostText"), "Gym cost: $" + std::to_string(me.gymCost));

    // The bank holds exactly the price, so a check asking for more than the price would refuse
    // here, and the zero expected afterwards shows that nothing else was charged.
    p.Bank = me.gymCost;
    setStats(p, 50);
    // Kept to show that a workout takes no hours from the day, unlike a night at the club.
    const int hours = p.hoursLeft;
    h.play("press onGymYesClicked");
    EXPECT_EQ(popup(h), "pop-up: shown\nheader: Gym\nbody: I worked out at the gym, " + me.gymName +
                            ".\nadditional:  Happiness: +5 \n\n Health: +5 \n\n "
                            "Appearance: +5\n");
    EXPECT_EQ(lastLog(h), "I worked out at the gym, " + me.gymName + ".\n");
    EXPECT_EQ(p.Bank, 0);
    EXPECT_EQ(p.happiness, 55);
    EXPECT_EQ(p.health, 55);
    EXPECT_EQ(p.appearance, 55);
    EXPECT_EQ(p.hoursLeft, hours);
    EXPECT_EQ(h.show("gymPopUp"), "hidden");  // answered

    // The gym button now refuses, unlogged, and shows no question.
    h.play("press closePopUp");
    // The size of the log is compared, not its last entry: a refusal logged by mistake would make
    // it grow.
    const size_t logged = p.actionLog.size();
    h.play("press onGymButtonClicked");
    EXPECT_EQ(popup(h),
              "pop-up: shown\nheader: Gym\nbody: You have already worked out at the gym "
              "today.\nadditional (hidden)\n");
    EXPECT_EQ(h.show("gymPopUp"), "hidden");
    EXPECT_EQ(p.actionLog.size(), logged);
    h.play("press closePopUp");

    // A second yes the same day: the money is looked at first, so with less than the price
    // it is the no-money answer with its penalty; with the price in the bank it is the
    // refusal, which costs nothing. Both are logged and leave the bank as it was.
    struct Second {
        // Dollars above or below the price of the gym. The price is drawn between 7 and 14, so
        // fixed banks could not hit the boundary: -1 is one dollar short and 0 is exactly enough.
        int bankOverPrice;
        const char* sentence;
        float stats;
    };
    const Second seconds[] = {
        {-1, "I do not have money to work out at the gym.", 50},
        {0, "I have already worked out at the gym today.", 55},
        {100, "I have already worked out at the gym today.", 55},
    };
    for (const Second& s : seconds) {
        SCOPED_TRACE(s.bankOverPrice);
        p.Bank = me.gymCost + s.bankOverPrice;
        // Set again for each row, because the first row's penalty would otherwise carry over: 55 -
        // 5 = 50 there, and the later rows expect an untouched 55.
        setStats(p, 55);
        // Called directly because the gym button shows no question after a workout, so there is no
        // yes to press. The handler must hold the rule by itself.
        me.onGymYesClicked();
        EXPECT_EQ(h.show("popUpText"), s.sentence);
        EXPECT_EQ(h.show("headerText"), "Gym");
        EXPECT_EQ(lastLog(h), std::string(s.sentence) + "\n");
        EXPECT_EQ(p.Bank, me.gymCost + s.bankOverPrice);
        EXPECT_EQ(p.happiness, s.stats);
        EXPECT_EQ(p.health, s.stats);
        EXPECT_EQ(p.appearance, s.stats);
        // The gym penalty reaches three of the five stats set above; Intelligence stands for those
        // it must leave alone.
        EXPECT_EQ(p.Intelligence, 55);
        EXPECT_EQ(me.workedAtGym, 1);
        h.play("press closePopUp");
    }
    h.play("press selfPanel Back");

    // The same gym the next day, open again.
    const std::string name = me.gymName;
    // Copied before the day turns, since me refers to the live component and comparing its fields
    // with themselves would prove nothing.
    const int cost = me.gymCost;
    h.nextDay();
    h.play("press selfButton\npress onGymButtonClicked");
    // The question opening again shows that the new day cleared the workout mark, while pickedGym
    // below is still 1 and the name and price are the same.
    EXPECT_EQ(h.show("gymPopUp"), "shown");
    EXPECT_EQ(me.gymName, name);
    EXPECT_EQ(me.gymCost, cost);
    EXPECT_EQ(me.pickedGym, 1);
}

// A failed try does not use up the day: the mark stays 0, so the question can be opened again and
// the penalty taken a second time.
TEST(Gym, WithoutTheMoneyEveryTryCostsTheThreeStatsAndNoDollar) {
    Harness h;
    h.newGame();
    player& p = h.record();
    h.play("press selfButton\npress onGymButtonClicked");
    ::self& me = behaviour<::self>(h);
    p.Bank = me.gymCost - 1;
    setStats(p, 50);
    // The stats are not reset between the rounds, so the penalties add up: 50 to 45 on the first
    // yes, 45 to 40 on the second.
    for (float expected : {45.0f, 40.0f}) {
        h.play("press onGymYesClicked");
        EXPECT_EQ(popup(h),
                  "pop-up: shown\nheader: Gym\nbody: I do not have money to work out at the "
                  "gym.\nadditional (hidden)\n");
        EXPECT_EQ(lastLog(h), "I do not have money to work out at the gym.\n");
        EXPECT_EQ(p.Bank, me.gymCost - 1);
        EXPECT_EQ(p.happiness, expected);
        EXPECT_EQ(p.health, expected);
        EXPECT_EQ(p.appearance, expected);
        EXPECT_EQ(me.workedAtGym, 0);
        h.play("press closePopUp\npress onGymButtonClicked");
        EXPECT_EQ(h.show("gymPopUp"), "shown");  // may try again
    }
    // Saying no has its own pop-up but no cost: happiness stays at the 40 left by the two failed
    // tries.
    h.play("press onGymNoClicked");
    EXPECT_EQ(h.show("popUpText"), "LOSER");
    EXPECT_EQ(p.happiness, 40);
}

TEST(SelfImprovement, JogLibraryAndMeditationOnceADayEach) {
    struct Case {
        const char* button;
        const char* header;
        const char* sentence;
        const char* additional;
        const char* refusal;
        // Pointers to members let a row name the stats it changes, so the loop reads p.*c.first
        // without knowing whether that is happiness or Intelligence.
        float player::*first;
        float firstChange;
        float player::*second;
        float secondChange;
    };
    // The texts are compared character by character, so the leading space in the jogging refusal
    // and the spaces around the line breaks count.
    const Case cases[] = {
        {"onJogButtonClick", "Jog", "I went for a quick jog across the neighborhood.",
         "Happiness: +5 \n\n Popularity: +2", " You have already jogged for today.",
         &player::happiness, 5, &player::socialLife, 2},
        {"onMeditateButtonClick", "Meditate", "I Meditated.", "Happiness: +5 \n\n Intelligence: +2",
         "You have already meditated for today.", &player::happiness, 5, &player::Intelligence, 2},
        {"onLibraryButtonClick", "Nerd", "I read some books at the local libary.",
         "Intelligence: +5 \n\n Popularity: +2",
         "<b>Calm down smartass.</b>\n You have already visited the library for today.",
         &player::Intelligence, 5, &player::socialLife, 2},
    };
    Harness h;
    h.newGame();
    player& p = h.record();
    // The second round repeats the whole table after a night. It would get the refusals if the new
    // day did not clear the three marks.
    for (int day = 0; day < 2; ++day) {
        h.play("press selfButton");
        for (const Case& c : cases) {
            // Reset for each row because the rows share stats: jogging has already raised
            // happiness to 55 when meditating is due to raise it from 50.
            setStats(p, 50);
            p.hoursLeft = 0;  // none of them needs hours
            h.play(std::string("press ") + c.button);
            EXPECT_EQ(popup(h), std::string("pop-up: shown\nheader: ") + c.header + "\nbody: " +
                                    c.sentence + "\nadditional: " + c.additional + "\n")
                << c.button;
            EXPECT_EQ(lastLog(h), std::string(c.sentence) + "\n");
            EXPECT_EQ(p.*c.first, 50 + c.firstChange) << c.button;
            EXPECT_EQ(p.*c.second, 50 + c.secondChange) << c.button;
            EXPECT_EQ(p.hoursLeft, 0);
            h.play("press closePopUp");
            // Taken after the successful try has logged its sentence, so the refusal that follows
            // must add no entry.
            const size_t logged = p.actionLog.size();
            h.play(std::string("press ") + c.button);
            EXPECT_EQ(popup(h), std::string("pop-up: shown\nheader: ") + c.header +
                                    "\nbody: " + c.refusal + "\nadditional (hidden)\n")
                << c.button;
            EXPECT_EQ(p.actionLog.size(), logged);
            // The refusal must not apply the gain twice: for jogging, happiness stays at 55 and
            // does not reach 60.
            EXPECT_EQ(p.*c.first, 50 + c.firstChange) << c.button;
            h.play("press closePopUp");
        }
        h.play("press selfPanel Back");
        h.nextDay();  // and each works again the next day
    }
}

// Starting a day blocks the menu for a while. The five captions are tried 0.3 seconds after the
// press, and Self is tried again at 0.7 seconds in all, when it must work.
TEST(SelfImprovement, TheMenuWaitsForTheDayToBegin) {
    Harness h;
    h.newGame();
    h.play("press daybutton\nwait 0.3");
    // These presses are meant to fail, so run is used and its result compared with 1 for each
    // caption.
    for (const char* caption : {"Self", "Work", "Club", "Lottery", "Licence"})
        EXPECT_EQ(h.run(std::string("press ") + caption), 1) << caption;
    h.play("wait 0.4\npress Self");
    EXPECT_EQ(h.show("selfPanel"), "shown");
}

// ---- the club ------------------------------------------------------------------------------

TEST(NightClub, ANewClubAtEveryPressPaidWithMoneyAndThreeHours) {
    Harness h;
    h.newGame();
    player& p = h.record();
    club& night = behaviour<club>(h);
    // Collects the different prices seen. If the club were drawn once and kept, as the gym is,
    // twelve openings would leave a single value and the size check after the loop would fail.
    std::set<int> costs;
    for (int i = 0; i < 12; ++i) {
        h.play("press clubButton");
        EXPECT_EQ(h.show("clubPopUp"), "shown");
        EXPECT_GE(night.cost, 10);
        EXPECT_LE(night.cost, 29);
        costs.insert(night.cost);
        EXPECT_EQ(h.show("clubNameText"), "<b>Club Name: " + night.clubName + "</b>");
        EXPECT_EQ(h.show("clubCostText"), "Cost: $" + std::to_string(night.cost));
        h.play("press clubPopUp Back");
    }
    EXPECT_GT(costs.size(), 1u);

    h.play("press clubButton");
    p.Bank = night.cost;
    // Fewer hours than the three a night takes. Getting in still works, and the hours must end at
    // 0, not at 2 - 3 = -1.
    p.hoursLeft = 2;
    setStats(p, 50);
    h.play("press onBuyTicket");
    EXPECT_EQ(popup(h), "pop-up: shown\nheader (hidden)\nbody: I went clubbing at " +
                            night.clubName +
                            "\nadditional: \n Happiness: +10 \n Popularity: +10\n");
    EXPECT_EQ(lastLog(h), "I went clubbing at " + night.clubName + "\n");
    EXPECT_EQ(p.Bank, 0);
    EXPECT_EQ(p.hoursLeft, 0);
    EXPECT_EQ(p.happiness, 60);
    EXPECT_EQ(p.socialLife, 60);
    h.play("press closePopUp");

    // No hours left: the time refusal, nothing spent, nothing logged.
    p.Bank = 100;
    // The bank of 100 covers the highest price of 29, so the refusal can come from the hours
    // alone, which the first night used up.
    const size_t logged = p.actionLog.size();
    h.play("press onBuyTicket");
    EXPECT_EQ(h.show("popUpText"), "You do not have enough time. \n Start a new day to continue");
    EXPECT_EQ(p.Bank, 100);
    EXPECT_EQ(p.actionLog.size(), logged);
}

TEST(NightClub, WithoutTheMoneyTheNightIsMissedAndItHurts) {
    Harness h;
    h.newGame();
    player& p = h.record();
    club& night = behaviour<club>(h);
    h.play("press clubButton");
    // One dollar short, with the hours of a fresh day left, so the time check passes and the money
    // check decides.
    p.Bank = night.cost - 1;
    const int hours = p.hoursLeft;
    setStats(p, 50);
    h.play("press onBuyTicket");
    EXPECT_EQ(popup(h),
              "pop-up: shown\nheader (hidden)\nbody: I wanted to go to a club but had no "
              "money.\nadditional: \n Happiness: -5\n");
    EXPECT_EQ(lastLog(h), "I wanted to go to a club but had no money.\n");
    EXPECT_EQ(p.Bank, night.cost - 1);
    // A night that did not happen takes no hours and no money; what it costs is 5 on happiness and
    // 5 on socialLife.
    EXPECT_EQ(p.hoursLeft, hours);
    EXPECT_EQ(p.happiness, 45);
    EXPECT_EQ(p.socialLife, 45);
}

// ---- the lottery ---------------------------------------------------------------------------

class Lottery : public ::testing::Test {
protected:
    // Builds a game whose random draws can be queued. The two numbers are pushed after newGame so
    // that starting the game cannot use them up, and the press that opens the panel takes them.
    void SetUp() override {
        auto scripted = std::make_unique<platform::ScriptedRandom>(3);
        // The plain pointer has to be taken before the generator is moved into the options;
        // afterwards scripted is empty and the harness side owns the object.
        random = scripted.get();
        HarnessOptions o;
        o.random = std::move(scripted);
        h = std::make_unique<Harness>(std::move(o));
        h->newGame();
        ASSERT_EQ(random->pendingInts(), 0u);
        // A ticket of $5 and a drawn jackpot of 2,099,999.
        random->pushInt(5);
        // The order of the pushes matters: the panel draws the ticket price first and the jackpot
        // second, so swapping them would give a ticket of 2099999.
        random->pushInt(2099999);
        h->play("press lotteryButton");
        setStats(h->record(), 50);
    }
    // Queues the picks of the next tickets in order: losing ones at 50, far above the winning
    // limit of 0.005, then last if it is given. The default of -1 means no last pick, so draws(20)
    // queues twenty floats and draws(6, 0.001f) queues seven.
    void draws(int losing, float last = -1) {
        for (int i = 0; i < losing; ++i) random->pushFloat(50);
        if (last >= 0) random->pushFloat(last);
    }

    // Does not own the generator; it is valid as long as h lives, and tests use it to push draws
    // and to count those left over.
    platform::ScriptedRandom* random = nullptr;
    std::unique_ptr<Harness> h;
};

// pickJackpot keeps the number as drawn, and jackpot holds the rounded one that is shown and paid:
// 2099999 against 2000000.
TEST_F(Lottery, TheJackpotIsRoundedDownToAHundredThousandAndShownWithCommas) {
    lottery& lot = behaviour<lottery>(*h);
    EXPECT_EQ(h->show("lotteryPopUp"), "shown");
    EXPECT_EQ(lot.pickJackpot, 2099999);
    EXPECT_EQ(lot.jackpot, 2000000);
    EXPECT_EQ(h->show("jackpotText"), "Jackpot: $2,000,000");
    EXPECT_EQ(h->show("ticketCostText"), "Ticket Cost: $5");
    // A new offer at every opening.
    random->pushInt(9);
    // Just under ten million, to show that rounding goes down at the top as well: 9999999 becomes
    // 9900000, not 10000000.
    random->pushInt(9999999);
    h->play("press lotteryPopUp Back\npress lotteryButton");
    EXPECT_EQ(h->show("jackpotText"), "Jackpot: $9,900,000");
    EXPECT_EQ(h->show("ticketCostText"), "Ticket Cost: $9");
}

TEST_F(Lottery, OneTicketWinsAtMostHalfAHundredthAndLeavesThePanelOpen) {
    player& p = h->record();
    p.Bank = 5;
    // A single pick just above the limit, so the ticket is paid for and loses: the bank goes from
    // 5 to 0 and happiness from 50 to 45.
    draws(0, 0.0051f);
    h->play("press onBuyOneClicked");
    EXPECT_EQ(popup(*h),
              "pop-up: shown\nheader (hidden)\nbody: I bought a lottery ticket, but did not "
              "win.\nadditional: Happiness: -5\n");
    EXPECT_EQ(lastLog(*h), "I bought a lottery ticket, but did not win.\n");
    EXPECT_EQ(p.Bank, 0);
    EXPECT_EQ(p.happiness, 45);
    h->play("press closePopUp\npress onBuyOneClicked");  // no money left
    EXPECT_EQ(h->show("popUpText"), "I wanted to buy a lottery ticket, but I had no money. :(");
    EXPECT_EQ(p.Bank, 0);
    EXPECT_EQ(p.happiness, 40);
    // The first ticket used the one queued pick, so the pick pushed next belongs to the winning
    // ticket and not to a leftover.
    EXPECT_EQ(random->pendingFloats(), 0u);

    p.Bank = 7;
    // The pick sits exactly on the limit and must win. The ticket is paid as well, which leaves 7
    // - 5 = 2 under the jackpot of 2000000.
    draws(0, 0.005f);
    h->play("press closePopUp\npress onBuyOneClicked");
    EXPECT_EQ(popup(*h),
              "pop-up: shown\nheader (hidden)\nbody: I WON THE LOTTERY!!! HELL YEAH!!!\n"
              "additional: Happiness: 100\n");
    EXPECT_EQ(p.Bank, 2 + 2000000);
    // A win lifts happiness from 40 to 99, which is the value stored even though the pop-up text
    // speaks of 100.
    EXPECT_EQ(p.happiness, 99);
    EXPECT_EQ(h->show("playerMoneyText"), "2000002");
    EXPECT_EQ(h->show("lotteryPopUp"), "shown");
}

// The bank and the queue carry through four purchases: twenty refused, one lost, twenty lost,
// twenty with a win. The queue must be empty before the last part, or a leftover pick would move
// the winning ticket.
TEST_F(Lottery, TwentyTicketsNeedTwentyPricesAndStopAtTheFirstWin) {
    player& p = h->record();
    // 19 prices: twenty refused, one bought.
    p.Bank = 19 * 5;
    h->play("press onTwentyButtonClicked");
    EXPECT_EQ(popup(*h),
              "pop-up: shown\nheader (hidden)\nbody: I wanted to buy a lottery ticket, but I "
              "had no money. :(\nadditional: Happiness: -5\n");
    EXPECT_EQ(p.Bank, 95);
    EXPECT_EQ(p.happiness, 45);
    EXPECT_EQ(random->pendingFloats(), 0u);
    // One losing pick for the single ticket. The same 95 dollars that were refused for twenty buy
    // it and leave 90.
    draws(0, 99);
    h->play("press closePopUp\npress onBuyOneClicked");
    EXPECT_EQ(p.Bank, 90);

    // Twenty that all lose: twenty prices, happiness down 10 once.
    p.Bank = 100;
    setStats(p, 50);
    // Exactly one pick for each ticket. The count of 0 pending further down proves that the twenty
    // were all drawn.
    draws(20);
    h->play("press closePopUp\npress onTwentyButtonClicked");
    EXPECT_EQ(popup(*h),
              "pop-up: shown\nheader (hidden)\nbody: I bought twenty lottery tickets, but did "
              "not win.\nadditional: Happiness: -10\n");
    EXPECT_EQ(lastLog(*h), "I bought twenty lottery tickets, but did not win.\n");
    EXPECT_EQ(p.Bank, 0);
    EXPECT_EQ(p.happiness, 40);
    EXPECT_EQ(random->pendingFloats(), 0u);
    EXPECT_EQ(h->show("lotteryPopUp"), "shown");

    // The seventh ticket wins: one jackpot, the rest are never drawn, the panel closes.
    p.Bank = 100;
    // Six losers and then a winner at the seventh place; the pick pushed after them must stay in
    // the queue.
    draws(6, 0.001f);
    random->pushFloat(0.001f);  // would be an eighth winning ticket
    h->play("press closePopUp\npress onTwentyButtonClicked");
    EXPECT_EQ(popup(*h),
              "pop-up: shown\nheader (hidden)\nbody: I WON THE LOTTERY!!! HELL YEAH!!!\n"
              "additional: Happiness: 100\n");
    EXPECT_EQ(lastLog(*h), "I WON THE LOTTERY!!! HELL YEAH!!!\n");
    // The twenty tickets are paid in full although seven were drawn: 100 - 20 * 5 = 0, and then
    // one jackpot of 2000000 is added.
    EXPECT_EQ(p.Bank, 2000000);
    EXPECT_EQ(p.happiness, 99);
    EXPECT_EQ(random->pendingFloats(), 1u);
    EXPECT_EQ(behaviour<lottery>(*h).wonLottery, 1);
    EXPECT_EQ(h->show("lotteryPopUp"), "hidden");
}

// ---- the driving licence --------------------------------------------------------------------

TEST(DrivingLicence, ThePriceStaysAndOnlyMoreThanItBuysTheLicenceOnce) {
    Harness h;
    h.newGame();
    player& p = h.record();
    drivingLicense& licence = behaviour<drivingLicense>(h);
    h.play("press licenseButton");
    EXPECT_EQ(h.show("noLicensePopUP"), "shown");
    const int cost = licence.licenseCost;
    EXPECT_GE(cost, 700);
    EXPECT_LE(cost, 999);
    EXPECT_EQ(h.show("licenseCostText"), "<b>License Cost:</b> $" + std::to_string(cost));
    // Three nights and three openings must show the price of the first one. The club and the
    // lottery draw at each opening; this price is drawn once.
    for (int i = 0; i < 3; ++i) {
        h.play("press noLicensePopUP Back");
        h.nextDay();
        h.play("press licenseButton");
        EXPECT_EQ(licence.licenseCost, cost);
    }

    // A bank equal to the price is not enough.
    p.Bank = cost;
    setStats(p, 50);
    h.play("press onBuyButtonClick");
    EXPECT_EQ(popup(h),
              "pop-up: shown\nheader (hidden)\nbody: You do not have enough money\nadditional "
              "(hidden)\n");
    EXPECT_EQ(lastLog(h), "I wanted to get a driving license but could not afford it.\n");
    EXPECT_EQ(p.Bank, cost);
    EXPECT_EQ(p.hasDrivingLicense, 0);
    EXPECT_EQ(p.happiness, 40);
    // The panel stays open after the refusal, which is what lets the next step press the buy
    // button again without opening it anew.
    EXPECT_EQ(h.show("noLicensePopUP"), "shown");

    // One dollar more buys it and leaves that dollar.
    p.Bank = cost + 1;
    h.play("press closePopUp\npress onBuyButtonClick");
    EXPECT_EQ(popup(h),
              "pop-up: shown\nheader: Yay!\nbody: You have received your driving "
              "license\nadditional: \n\nHappiness: +10\n");
    EXPECT_EQ(lastLog(h), "I received my driving License.\n");
    EXPECT_EQ(p.Bank, 1);
    EXPECT_EQ(p.hasDrivingLicense, 1);
    // The refusal took 50 down to 40 and the purchase adds 10, so the stat is back where it
    // started.
    EXPECT_EQ(p.happiness, 50);
    EXPECT_EQ(h.show("playerMoneyText"), "1");
    EXPECT_EQ(h.show("noLicensePopUP"), "hidden");
    h.play("press closePopUp\npress onProfileButtonClick");
    // The profile panel shows the licence too, so a purchase has to reach it as well as the
    // record.
    EXPECT_EQ(h.show("drivingLicenseText"), "<b>Driving License:</b> Yes ");
    h.play("press profilePanel Back");

    // Held: the button refuses, and a second purchase is refused without a dollar paid.
    h.play("press licenseButton");
    EXPECT_EQ(popup(h),
              "pop-up: shown\nheader: Driving License\nbody: You already have a driving "
              "license\nadditional (hidden)\n");
    EXPECT_EQ(h.show("noLicensePopUP"), "hidden");
    h.play("press closePopUp");
    // Well above the highest price of 999, so the refusal below cannot be about money.
    p.Bank = 5000;
    const size_t logged = p.actionLog.size();
    // Called directly since the licence button now opens no panel to buy from. The handler must
    // refuse a second purchase by itself.
    licence.onBuyButtonClick();
    EXPECT_EQ(h.show("popUpText"), "You already have a driving license");
    EXPECT_EQ(h.show("headerText"), "Driving License");
    EXPECT_EQ(p.Bank, 5000);
    EXPECT_EQ(p.happiness, 50);
    EXPECT_EQ(p.actionLog.size(), logged);
}

// With no price drawn yet, the handler does what the licence button does: it draws one and opens
// the panel. The 5000 in the bank would cover it, so an unchanged bank shows that nothing is
// bought unseen.
TEST(DrivingLicence, BuyingBeforeAnyPriceOnlyOpensThePanel) {
    Harness h;
    h.newGame();
    player& p = h.record();
    p.Bank = 5000;
    behaviour<drivingLicense>(h).onBuyButtonClick();
    EXPECT_EQ(h.show("noLicensePopUP"), "shown");
    EXPECT_EQ(p.Bank, 5000);
    EXPECT_EQ(p.hasDrivingLicense, 0);
    EXPECT_EQ(behaviour<drivingLicense>(h).alreadyGenerated, 1);
}

// The price belongs to the licence screen of one showing of the game: a continued life, like
// a new one, is offered a price drawn afresh the first time the player asks. A save written
// while the price was kept in the record still loads, whatever that key holds, and the next
// save no longer has it.
TEST(DrivingLicence, AContinueDrawsThePriceAgainAndAnOldSavesPriceIsIgnored) {
    struct Case {
        const char* what;
        // Three states: nullopt leaves the save as the game wrote it, a null json removes the key,
        // and another value is written over the key.
        std::optional<nlohmann::json> stored;  // the record's old price key, if any
    };
    const Case cases[] = {
        {"the price this build drew", std::nullopt},
        {"a price kept by an older build", nlohmann::json(777)},
        {"no price key", nlohmann::json()},
        {"a price that is not a number", nlohmann::json("lots")},
        {"a price out of range", nlohmann::json(-5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        int first = 0;
        {
            // Lives in its own block, so the first game is gone before the second one opens the
            // same folder.
            Harness h = onDisk(dir);
            h.newGame();
            h.play("press licenseButton\npress noLicensePopUP Back");
            first = behaviour<drivingLicense>(h).licenseCost;
            // The save is written when a day finishes; without this there would be no record to
            // edit or to continue.
            h.nextDay();
            if (c.stored) {
                // The record is edited through the game's own save store, so the file stays one
                // that it can load and only the price key differs.
                auto stored = h.game->saves->load("player");
                ASSERT_EQ(stored.status, platform::LoadResult::Status::Ok);
                if (c.stored->is_null())
                    stored.value.erase("licenseCost");
                else
                    stored.value["licenseCost"] = *c.stored;
                std::string error;
                ASSERT_TRUE(h.game->saves->save("player", stored.value, error)) << error;
            }
        }
        // A scripted generator for the continued game, with its pointer kept so that the price can
        // be chosen later.
        auto r = std::make_unique<platform::ScriptedRandom>(5);
        platform::ScriptedRandom* random = r.get();
        HarnessOptions o;
        o.dataDir = dir.path;
        o.random = std::move(r);
        Harness again(std::move(o));
        again.play("wait 0.6\npress continueGameButton\nwait 0.6\nwait 0.7");
        // The component lookup below needs the main scene, so a continue that did not get there
        // stops the test here.
        ASSERT_EQ(again.game->engine.sceneName(), Game::kMainScene);
        drivingLicense& licence = behaviour<drivingLicense>(again);
        EXPECT_EQ(licence.alreadyGenerated, 0);
        // Asked, the screen draws its price now.
        const int drawn = first == 700 ? 701 : 700;
        // Pushed once the load is over, so that loading cannot take it. The empty queue after the
        // press shows that the opening drew it.
        random->pushInt(drawn);
        again.play("press licenseButton");
        EXPECT_EQ(random->pendingInts(), 0u);
        EXPECT_EQ(licence.licenseCost, drawn);
        EXPECT_EQ(again.show("licenseCostText"), "<b>License Cost:</b> $" + std::to_string(drawn));
        again.play("press noLicensePopUP Back");
        // Finishing a day writes the record again, and the fresh save is then read back to see
        // that the key is gone.
        again.nextDay();
        auto saved = again.game->saves->load("player");
        ASSERT_EQ(saved.status, platform::LoadResult::Status::Ok);
        EXPECT_FALSE(saved.value.contains("licenseCost"));
    }
}

// The first life draws a price, so the mark is 1 before the new life starts. Finding 0 afterwards
// shows that neither the price nor the open panel was carried over.
TEST(DrivingLicence, ANewLifeDrawsNothingUntilThePlayerAsks) {
    Harness h;
    h.newGame();
    h.play("press licenseButton\npress noLicensePopUP Back\npress newGameLoad\npress "
           "confirmNewLife");
    h.newGame("Leo", "Costa", "maleButton");
    EXPECT_EQ(behaviour<drivingLicense>(h).alreadyGenerated, 0);
    EXPECT_EQ(h.show("noLicensePopUP"), "hidden");
}

}  // namespace
