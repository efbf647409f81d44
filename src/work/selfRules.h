// The rules of the self panel, as plain functions: the gym's answer to a yes and what a
// workout does, and jogging, meditating and the library, each once a day. None of them looks
// at the hours. The behaviour (`self`) shows and logs; these decide.
#pragma once

namespace work {

// How a once-a-day activity is answered: done, refused because it was done today, or (for a
// flag that is neither 0 nor 1) neither.
enum class onceADay { done, alreadyToday, neither };

// The gym button: the question while today's workout is still to do (done), today's refusal
// once it is (alreadyToday).
onceADay askingAboutTheGym(int workedAtGym);

// A yes to the gym: the money is looked at first, so short of the price it is the no-money
// answer and its penalty, even after today's workout.
enum class gymAnswer { noMoney, alreadyToday, workedOut };
struct gymWorkout {
    gymAnswer answer = gymAnswer::workedOut;
    int cost = 0;  // taken off the bank
    float happiness = 0, health = 0, appearance = 0;
};
gymWorkout workingOut(int bank, int gymCost, int workedAtGym);

// Jogging, meditating and reading at the library: what each does when done.
struct selfActivity {
    onceADay answer = onceADay::done;
    float happiness = 0, intelligence = 0, popularity = 0;
};
selfActivity jogging(int wentForJog);
selfActivity meditating(int meditated);
selfActivity reading(int wentToLibrary);

}  // namespace work
