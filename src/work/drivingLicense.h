// The driving licence. The new-life reset clears its drawn offer; buying it joins with its
// screen.
#pragma once

#include "platform/Behaviour.h"

class drivingLicense : public platform::Behaviour {
public:
    int alreadyGenerated = 0;
};
