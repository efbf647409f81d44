// The steady partner: dates, arguments, break-ups and the exes. The day press clears the
// argument candidates' flag and the new-life reset empties them; the partner screens build
// on this class.
#pragma once

#include <string>
#include <vector>

#include "platform/Behaviour.h"

struct relationshipArgumentList {
    std::string argumentName;
    std::string outcome;
    float health = 0;
    float happiness = 0;
    float appearance = 0;
    float socialLife = 0;
    float intelligence = 0;
    float relationship = 0;
    const std::string& GetArgumentName() const { return argumentName; }
    const std::string& GetOutcome() const { return outcome; }
    float GetRelationShipStrength() const { return relationship; }
};

class relationships : public platform::Behaviour {
public:
    int listGenerated = 0;
    std::vector<::relationshipArgumentList> relationshipArgumentList;

    // The partner screens fill these in; until then nobody can have a partner to leave.
    void BreakUp() {}
    void onExesButtonClicked() {}
    // Dating an ex again is not offered.
    void dateEx() {}
};
