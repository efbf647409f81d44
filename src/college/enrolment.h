// The rules of enrolment, as plain functions: the courses a character of a given
// intelligence is offered, and the colleges that teach a course's stream. The behaviour
// (`collegeLife`) draws one of each and says where the character was enrolled.
#pragma once

#include <string>
#include <vector>

#include "state/tables.h"

// A course on offer to the character being enrolled.
struct chooseCourse {
    std::string courseName;
    std::string type;
    std::string stream;
    float minIntelligence = 0;
    float maxIntelligence = 0;
    const std::string& GetName() const { return courseName; }
    const std::string& GetStream() const { return stream; }
    float GetMinIntelligence() const { return minIntelligence; }
    float GetMaxIntelligence() const { return maxIntelligence; }
};

// A college that teaches the drawn course's stream.
struct chooseCollegeNameList {
    std::string nameCollege;
    std::string stream;
    const std::string& GetName() const { return nameCollege; }
    const std::string& returnstream() const { return stream; }
};

namespace college {

// The courses whose range holds `intelligence`, both ends included, in table order (their
// type left empty). The content covers every intelligence a character starts with; for one
// outside every range (an edited save) the nearest courses are offered and `nearest` is set.
std::vector<chooseCourse> offeredCourses(const std::vector<curriculumNames::name>& rows,
                                         float intelligence, bool& nearest);

// The colleges whose stream is exactly `stream`, in table order. Checked at start-up; should
// a stream still have no college, every college is offered.
std::vector<chooseCollegeNameList> teachingColleges(const std::vector<universityName::name>& rows,
                                                    const std::string& stream);

}  // namespace college
