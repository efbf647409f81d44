// Self-improvement: the gym, jogging, the library and meditation, each once a day. The
// day press clears the flags here; the activities themselves join with their screen.
#pragma once

#include "platform/Behaviour.h"

class self : public platform::Behaviour {
public:
    int workedAtGym = 0;
    int wentForJog = 0;
    int meditated = 0;
    int wentToLibrary = 0;
    int pickedGym = 0;
};
