#include "work/selfRules.h"

namespace work {

namespace {
// Done at 0, refused at 1: the jog's and the meditation's flag.
onceADay once(int doneToday) {
    if (doneToday == 0) return onceADay::done;
    if (doneToday == 1) return onceADay::alreadyToday;
    return onceADay::neither;
}
}  // namespace

onceADay askingAboutTheGym(int workedAtGym) {
    return once(workedAtGym);
}

gymWorkout workingOut(int bank, int gymCost, int workedAtGym) {
    if (bank < gymCost) return {gymAnswer::noMoney, 0, -5, -5, -5};
    if (workedAtGym != 0) return {gymAnswer::alreadyToday};
    return {gymAnswer::workedOut, gymCost, 5, 5, 5};
}

selfActivity jogging(int wentForJog) {
    const onceADay answer = once(wentForJog);
    if (answer != onceADay::done) return {answer};
    return {answer, 5, 0, 2};
}

selfActivity meditating(int meditated) {
    const onceADay answer = once(meditated);
    if (answer != onceADay::done) return {answer};
    return {answer, 5, 2, 0};
}

selfActivity reading(int wentToLibrary) {
    // Any mark at all means today's visit is done.
    if (wentToLibrary != 0) return {onceADay::alreadyToday};
    return {onceADay::done, 0, 5, 2};
}

}  // namespace work
