// The rules of the self panel, the club, the lottery and the licence without a game: each
// answer in the order it is looked at, and what each answer changes.
#include <gtest/gtest.h>

#include "work/clubRules.h"
#include "work/licenceRules.h"
#include "work/lotteryRules.h"
#include "work/selfRules.h"

namespace {

using work::onceADay;

// The two refusals differ in price: being short of money costs 5 on the three stats, a repeat
// workout costs nothing. The row 9 for 10 after one workout fixes the order, since looking at the
// workout first would turn its penalty into a free refusal.
TEST(SelfRules, TheGymLooksAtTheMoneyBeforeTodaysWorkout) {
    using work::gymAnswer;
    const struct {
        // The marks tried for worked are 0, 1 and 3. Both 1 and 3 refuse once the price is
        // covered, so a comparison with exactly 1 would let the last row pay again.
        int bank, cost, worked;
        gymAnswer answer;
        int paid;
        float change;  // on happiness, health and appearance alike
    } cases[] = {
        {10, 10, 0, gymAnswer::workedOut, 10, 5},  // the bank exactly the price
        {50, 7, 0, gymAnswer::workedOut, 7, 5},
        {9, 10, 0, gymAnswer::noMoney, 0, -5},
        {-20, 7, 0, gymAnswer::noMoney, 0, -5},
        {9, 10, 1, gymAnswer::noMoney, 0, -5},  // short of the price even after a workout
        {10, 10, 1, gymAnswer::alreadyToday, 0, 0},
        {500, 10, 3, gymAnswer::alreadyToday, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bank << " for " << c.cost << ", worked " << c.worked);
        const work::gymWorkout w = work::workingOut(c.bank, c.cost, c.worked);
        EXPECT_EQ(w.answer, c.answer);
        EXPECT_EQ(w.cost, c.paid);
        EXPECT_EQ(w.happiness, c.change);
        EXPECT_EQ(w.health, c.change);
        EXPECT_EQ(w.appearance, c.change);
    }
    // Opening the question reads the mark more strictly than answering it: 2 gives neither here,
    // while workingOut above refuses a mark of 3 as alreadyToday.
    EXPECT_EQ(work::askingAboutTheGym(0), onceADay::done);
    EXPECT_EQ(work::askingAboutTheGym(1), onceADay::alreadyToday);
    EXPECT_EQ(work::askingAboutTheGym(2), onceADay::neither);
}

// One loop covers three rules of the same shape. A mark of 0 must give the row's effect, and a
// mark of 1 or 2 must leave the three stats alone, whichever refusal comes back.
TEST(SelfRules, JoggingMeditatingAndTheLibraryOnceADayEach) {
    struct Effect {
        float happiness, intelligence, popularity;
    };
    const struct {
        const char* name;
        // A plain function pointer, so a rule fits this table as long as it takes the day's mark
        // as an int and returns a selfActivity.
        work::selfActivity (*rule)(int);
        Effect done;
        onceADay atTwo;  // a mark neither 0 nor 1
    } cases[] = {
        {"jog", work::jogging, {5, 0, 2}, onceADay::neither},
        {"meditate", work::meditating, {5, 2, 0}, onceADay::neither},
        {"library", work::reading, {0, 5, 2}, onceADay::alreadyToday},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const work::selfActivity first = c.rule(0);
        EXPECT_EQ(first.answer, onceADay::done);
        EXPECT_EQ(first.happiness, c.done.happiness);
        EXPECT_EQ(first.intelligence, c.done.intelligence);
        EXPECT_EQ(first.popularity, c.done.popularity);
        for (int mark : {1, 2}) {
            const work::selfActivity again = c.rule(mark);
            // Mark 1 is alreadyToday for the three rules. Mark 2 separates them: reading still
            // says alreadyToday, jogging and meditating say neither.
            EXPECT_EQ(again.answer, mark == 1 ? onceADay::alreadyToday : c.atTwo) << mark;
            EXPECT_EQ(again.happiness, 0);
            EXPECT_EQ(again.intelligence, 0);
            EXPECT_EQ(again.popularity, 0);
        }
    }
}

// Time is checked first, then money, and one hour left is enough to get in. Having no time costs
// nothing, having no money costs 5 on both stats.
TEST(ClubRules, AnHourAndThePriceGetYouInForThreeHours) {
    using work::clubAnswer;
    const struct {
        int hoursLeft, bank, cost;
        clubAnswer answer;
        int paid;
        float happiness, popularity;
        // A signed change to the hours, not the hours left over. The rule does not cut it to what
        // remains: with 1 hour left it still returns -3, so whoever applies it has to stop at
        // zero.
        int hours;
    } cases[] = {
        {5, 20, 20, clubAnswer::wentIn, 20, 10, 10, -3},  // the bank exactly the price
        {1, 100, 15, clubAnswer::wentIn, 15, 10, 10, -3},
        {5, 19, 20, clubAnswer::noMoney, 0, -5, -5, 0},
        {0, 100, 15, clubAnswer::noTime, 0, 0, 0, 0},
        {-2, 0, 15, clubAnswer::noTime, 0, 0, 0, 0},  // time is looked at before money
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.hoursLeft << " hours, " << c.bank << " for " << c.cost);
        const work::nightOut n = work::goingClubbing(c.hoursLeft, c.bank, c.cost);
        EXPECT_EQ(n.answer, c.answer);
        EXPECT_EQ(n.cost, c.paid);
        EXPECT_EQ(n.happiness, c.happiness);
        EXPECT_EQ(n.popularity, c.popularity);
        EXPECT_EQ(n.hours, c.hours);
    }
}

TEST(LotteryRules, TheJackpotTheWinningDrawAndWhatTheDrawsDo) {
    // Rounding goes down to a whole hundred thousand, never to the nearest one: 5550000 becomes
    // 5500000, and 2099999 loses 99999.
    const struct {
        int drawn, prize;
    } jackpots[] = {{2000000, 2000000}, {2099999, 2000000}, {9999999, 9900000}, {5550000, 5500000}};
    for (const auto& j : jackpots) EXPECT_EQ(work::jackpotOf(j.drawn), j.prize) << j.drawn;

    // The limit belongs to the winning side: 0.005f wins, and 0.0051f is the lowest pick here that
    // loses.
    for (float pick : {0.0f, 0.004f, 0.005f}) EXPECT_TRUE(work::wins(pick)) << pick;
    for (float pick : {0.0051f, 1.0f, 100.0f}) EXPECT_FALSE(work::wins(pick)) << pick;

    // A purchase is all or nothing. Twenty tickets at 5 need 100, so a bank of 95 pays 0 and loses
    // 5 happiness instead of buying nineteen.
    const struct {
        int bank, tickets, price;
        bool paid;
        int cost;
        float happiness;
    } purchases[] = {
        {5, 1, 5, true, 5, 0},  // the bank exactly the price
        {4, 1, 5, false, 0, -5},   {100, 20, 5, true, 100, 0},
        {95, 20, 5, false, 0, -5},  // nineteen prices buy one ticket, not twenty
        {95, 1, 5, true, 5, 0},
    };
    for (const auto& p : purchases) {
        SCOPED_TRACE(testing::Message() << p.tickets << " at " << p.price << " with " << p.bank);
        const work::ticketPurchase t = work::buyingTickets(p.bank, p.tickets, p.price);
        EXPECT_EQ(t.paid, p.paid);
        EXPECT_EQ(t.cost, p.cost);
        EXPECT_EQ(t.happiness, p.happiness);
    }

    // The number of tickets matters to a loss alone: one costs 5 happiness and twenty cost 10 in
    // total. A win pays the jackpot passed in once, for one ticket or twenty.
    const struct {
        int tickets;
        bool won;
        int prize;
        float happiness;
    } draws[] = {
        {1, true, 3000000, 99}, {20, true, 3000000, 99}, {1, false, 0, -5}, {20, false, 0, -10}};
    for (const auto& d : draws) {
        SCOPED_TRACE(testing::Message() << d.tickets << (d.won ? " won" : " lost"));
        const work::lotteryDraws r = work::afterTheDraws(d.tickets, d.won, 3000000);
        EXPECT_EQ(r.prize, d.prize);
        EXPECT_EQ(r.happiness, d.happiness);
    }
}

TEST(LicenceRules, ThePriceIsDrawnOnceAndOnlyMoreThanItBuysTheLicenceOnce) {
    using work::licenceQuestion;
    // The arguments here are held, then drawn, while buyingTheLicence below takes drawn, then
    // held. Both are ints, so the compiler will not notice a swap.
    EXPECT_EQ(work::askingAboutTheLicence(0, 0), licenceQuestion::drawThePrice);
    EXPECT_EQ(work::askingAboutTheLicence(0, 1), licenceQuestion::showThePrice);
    EXPECT_EQ(work::askingAboutTheLicence(1, 0), licenceQuestion::alreadyHeld);
    EXPECT_EQ(work::askingAboutTheLicence(1, 1), licenceQuestion::alreadyHeld);

    using work::licenceAnswer;
    // The rows follow the order of the checks: a missing price first, then a licence already held,
    // then the money. The bank must exceed the price, so 801 buys at 800 and 800 does not.
    const struct {
        int drawn, held, price, bank;
        licenceAnswer answer;
        int cost;
        float happiness;
    } cases[] = {
        {1, 0, 800, 801, licenceAnswer::bought, 800, 10},
        {1, 0, 800, 800, licenceAnswer::tooExpensive, 0, -10},  // exactly the price is not enough
        {1, 0, 800, 20, licenceAnswer::tooExpensive, 0, -10},
        {1, 1, 800, 5000, licenceAnswer::alreadyHeld, 0, 0},
        {0, 0, 0, 5000, licenceAnswer::noPriceYet, 0, 0},
        {0, 1, 0, 5000, licenceAnswer::noPriceYet, 0, 0},  // no price: it asks, held or not
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "drawn " << c.drawn << ", held " << c.held << ", "
                                        << c.bank << " for " << c.price);
        const work::licencePurchase p = work::buyingTheLicence(c.drawn, c.held, c.price, c.bank);
        EXPECT_EQ(p.answer, c.answer);
        EXPECT_EQ(p.cost, c.cost);
        EXPECT_EQ(p.happiness, c.happiness);
    }
}

}  // namespace
